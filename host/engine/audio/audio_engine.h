#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"

#include <map>
#include <memory>
#include <optional>

namespace eng {

// The game's background music and sound effects. Names are found through the file utilities. It plays
// through the backend that the host installs, and is silent without one. One object serves the process.
// Main thread.
class ENG_EXPORT AudioEngine : public Ref {
public:
    // Why the app may not be heard. While any holds, what plays is paused and what starts, starts paused;
    // once none holds, all that was paused for it plays on. What a script paused stays paused throughout.
    enum class Silence : unsigned { Background = 1, NoFocus = 2 };
    // What a silence holds: the app going to the background holds the music and the effects one at a
    // time, with other steps between.
    enum class Sounds : unsigned { Music = 1, Effects = 2, All = 3 };

    static AudioEngine* getInstance();
    // Stops all sounds, releases the music, and destroys the object, if there is one.
    static void end();
    // Takes the backend, in place of the one before. Null leaves the game silent.
    static void setBackend(std::unique_ptr<AudioBackend> replacement);

    void preloadBackgroundMusic(const std::string& name);
    // In place of the music before, which stops even when the file is missing or cannot be decoded.
    void playBackgroundMusic(const std::string& name, bool loop);
    // With releaseData, forgets the music, which rewinding would play again.
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Plays the music played last again from its start, looping as it did.
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // From 0 to 1; 1 at first.
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // An id, never 0, by which the effect is known until its voice plays another; 0 when it does not
    // play. Pitch (0.5 to 2), pan (-1 to 1) and gain (0 to 1) are clamped; it sounds at its gain times
    // the effects volume.
    unsigned int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain);
    // What is done with an id that is unknown, or whose effect has ended, does nothing.
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& name);
    // Stops the effects that play it, too.
    void unloadEffect(const std::string& name);
    // From 0 to 1; 1 at first. A change reaches the effects that play.
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    void setSilenced(Silence reason, bool silenced, Sounds sounds = Sounds::All);
    bool isMusicSilenced() const { return _musicSilence != 0; }
    bool areEffectsSilenced() const { return _effectsSilence != 0; }
    // From the Java side: a positive change gains the audio focus, and a negative one loses it.
    void onAudioFocusChange(int change);

private:
    struct Effect {
        std::string path;
        int voice = -1;
        float gain = 1;
        // By a script.
        bool paused = false;
    };

    // The full path of a file that exists. For a missing one, reports a name under "Music/".
    static std::optional<std::string> findSound(const std::string& name, bool report);
    Effect* findEffect(unsigned int id);
    // Resumes only when the app may be heard.
    void setPaused(Effect& effect, bool paused);
    void forgetVoice(int voice);
    // Plays the music played last from its start, paused while the app is not heard.
    void startMusic();
    void holdMusic(bool hold);
    void holdEffects(bool hold);

    std::map<unsigned int, Effect> _effects;
    unsigned int _lastId = 0;
    float _effectsVolume = 1;
    // Played last; empty when released.
    std::string _musicPath;
    bool _musicLoop = false;
    // Paused for the silence, to be resumed at its end.
    bool _musicHeld = false;
    float _musicVolume = 1;
    // Bits of Silence.
    unsigned int _musicSilence = 0;
    unsigned int _effectsSilence = 0;
};

} // namespace eng
