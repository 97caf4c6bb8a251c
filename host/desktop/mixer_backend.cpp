/*
 * Plays music and effects through SDL_mixer. The factory opens the audio device and hands out the
 * backend, whose destructor stops the sound, frees what was loaded and closes the device. Effects
 * are cached by path and played on a free mixer channel, whose number the caller uses to pause,
 * stop or change that sound; a pitch other than 1 goes through a second cache of resampled copies.
 * One current piece of music is kept apart from those loaded ahead.
 */
#include "desktop/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace desktop {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kFirstVoices = 16;
constexpr int kMostVoices = 64;
// Pitched copies of an effect are cached in steps of this.
constexpr float kPitchSteps = 1000;

struct FreeMusic {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using MusicPtr = std::unique_ptr<Mix_Music, FreeMusic>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The mixer takes a negative volume as a
// question and leaves the setting alone.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

void reportFailure(const std::string& path) {
    std::fprintf(stderr, "quazel: cannot play %s (%s)\n", path.c_str(), Mix_GetError());
}

// The samples resampled by linear interpolation, so that they play `pitch` times as fast; owned by the
// mixer's allocator, which Mix_FreeChunk uses. Null for samples that are not 16-bit.
Mix_Chunk* pitched(const Mix_Chunk& recorded, float pitch) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Loaded chunks hold samples in the format the mixer was opened with, so that format, not the
    // file's, says how to read them.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        return nullptr;
    }
    const auto* source = reinterpret_cast<const Sint16*>(recorded.abuf);
    const std::size_t frames = recorded.alen / sizeof(Sint16) / static_cast<std::size_t>(channels);
    if (frames == 0) {
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
    // Both blocks come from SDL_malloc because Mix_FreeChunk frees them; the 1 stored first in the
    // chunk below marks the samples as its to free.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* samples =
        static_cast<Sint16*>(SDL_malloc(std::max<std::size_t>(length, 1) * channels * sizeof(Sint16)));
    if (!chunk || !samples) {
        SDL_free(chunk);
        SDL_free(samples);
        return nullptr;
    }
    // With pitch 1.5, three frames give a length of 2, and output frame 1 sits at position 1.5:
    // halfway between source frames 1 and 2. Past the last frame both neighbours are that frame,
    // so its value is held.
    for (std::size_t frame = 0; frame < length; ++frame) {
        const double position = static_cast<double>(frame) * pitch;
        const auto before = std::min(static_cast<std::size_t>(position), frames - 1);
        const std::size_t after = std::min(before + 1, frames - 1);
        const double weight = position - static_cast<double>(before);
        for (int channel = 0; channel < channels; ++channel) {
            const double first = source[before * channels + channel];
            const double second = source[after * channels + channel];
            samples[frame * channels + channel] =
                static_cast<Sint16>(std::lround(first + (second - first) * weight));
        }
    }
    *chunk = {1, reinterpret_cast<Uint8*>(samples), static_cast<Uint32>(length * channels * sizeof(Sint16)),
              recorded.volume};
    return chunk;
}

class MixerBackend final : public eng::AudioBackend {
public:
    MixerBackend() { Mix_AllocateChannels(kFirstVoices); }

    ~MixerBackend() override {
        // Chunks and music go before Mix_CloseAudio; left to the members' own destructors, they
        // would be freed only after the mixer had closed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        _pitched.clear();
        _effects.clear();
        _music.reset();
        _loadedMusic.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool loadMusic(const std::string& path) override {
        // The current music is no longer in _loadedMusic, so its path is checked too; otherwise it
        // would be loaded a second time.
        if (path == _musicPath || _loadedMusic.contains(path)) {
            return true;
        }
        MusicPtr music(Mix_LoadMUS(path.c_str()));
        if (!music) {
            reportFailure(path);
            return false;
        }
        _loadedMusic[path] = std::move(music);
        return true;
    }

    bool playMusic(const std::string& path, bool loop) override {
        // The old music stops even when the new one then fails to load; it stays in _music and can
        // be played again.
        Mix_HaltMusic();
        if (path != _musicPath) {
            if (!loadMusic(path)) {
                return false;
            }
            // Extracting hands over the music without freeing it, and the assignment frees the
            // previous one. Going back to an earlier piece reads its file again, unless loadMusic
            // has done so since.
            _music = std::move(_loadedMusic.extract(path).mapped());
            _musicPath = path;
        }
        if (Mix_PlayMusic(_music.get(), loop ? -1 : 0) != 0) {
            reportFailure(path);
            return false;
        }
        return true;
    }

    // Without release the current music stays loaded, and playMusic with the same path needs no
    // file. With release the pieces loaded ahead go too.
    void stopMusic(bool release) override {
        Mix_HaltMusic();
        if (release) {
            _music.reset();
            _musicPath.clear();
            _loadedMusic.clear();
        }
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // The mixer counts paused music as playing, hence the second test.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    bool loadEffect(const std::string& path) override { return chunk(path) != nullptr; }

    void unloadEffect(const std::string& path) override {
        // Freeing a chunk halts the voices that play it.
        std::erase_if(_pitched, [&](const auto& entry) { return entry.first.first == path; });
        _effects.erase(path);
    }

    int playEffect(const std::string& path, const eng::EffectSound& sound) override {
        Mix_Chunk* played = chunk(path);
        if (played && sound.pitch != 1) {
            played = pitchedChunk(path, *played, sound.pitch);
        }
        const int voice = played ? freeVoice() : -1;
        if (voice < 0) {
            return -1;
        }
        // Volume stays with a channel after its sound ends, so each play sets it anew. As for
        // panning, 0.5 gives left 255 * 0.5, rounded to 128, and right 255: only the far side gets
        // quieter.
        Mix_Volume(voice, mixerVolume(sound.volume));
        // Equal sides take the panning off the voice again.
        Mix_SetPanning(voice, static_cast<Uint8>(std::lround(255 * std::min(1.0F, 1 - sound.pan))),
                       static_cast<Uint8>(std::lround(255 * std::min(1.0F, 1 + sound.pan))));
        if (Mix_PlayChannel(voice, played, sound.loop ? -1 : 0) < 0) {
            reportFailure(path);
            return -1;
        }
        return voice;
    }

    // The -1 of a failed playEffect does nothing here and in the methods below.
    void pauseEffect(int voice) override {
        if (isVoice(voice)) {
            Mix_Pause(voice);
        }
    }
    void resumeEffect(int voice) override {
        if (isVoice(voice)) {
            Mix_Resume(voice);
        }
    }
    void stopEffect(int voice) override {
        if (isVoice(voice)) {
            Mix_HaltChannel(voice);
        }
    }
    void setEffectVolume(int voice, float volume) override {
        if (isVoice(voice)) {
            Mix_Volume(voice, mixerVolume(volume));
        }
    }

private:
    // A negative number means all voices to the mixer.
    static bool isVoice(int voice) { return voice >= 0 && voice < Mix_AllocateChannels(-1); }

    Mix_Chunk* chunk(const std::string& path) {
        if (const auto found = _effects.find(path); found != _effects.end()) {
            return found->second.get();
        }
        ChunkPtr loaded(Mix_LoadWAV(path.c_str()));
        if (!loaded) {
            reportFailure(path);
            return nullptr;
        }
        return (_effects[path] = std::move(loaded)).get();
    }

    // The recorded chunk when it cannot be resampled.
    Mix_Chunk* pitchedChunk(const std::string& path, Mix_Chunk& recorded, float pitch) {
        // Pitches 1.2001 and 1.2004 both round to 1200 and share one copy, which is made at 1.2
        // whichever came first.
        const std::pair key(path, static_cast<int>(std::lround(pitch * kPitchSteps)));
        if (const auto found = _pitched.find(key); found != _pitched.end()) {
            return found->second.get();
        }
        ChunkPtr made(pitched(recorded, static_cast<float>(key.second) / kPitchSteps));
        // The fallback is not stored, since _effects owns the recording and a second owner would
        // free it twice.
        return made ? (_pitched[key] = std::move(made)).get() : &recorded;
    }

    // A voice that plays nothing, paused or not; more voices while there are fewer than the most.
    static int freeVoice() {
        const int voices = Mix_AllocateChannels(-1);
        for (int voice = 0; voice < voices; ++voice) {
            if (Mix_Playing(voice) == 0) {
                return voice;
            }
        }
        // With 16 voices busy this asks for 32 and returns 16, the first new one. With 64 busy it
        // gives -1.
        return voices < kMostVoices && Mix_AllocateChannels(std::min(voices * 2, kMostVoices)) > voices
                   ? voices
                   : -1;
    }

    // The current music, with its path below; the path is empty while there is none.
    MusicPtr _music;
    std::string _musicPath;
    std::map<std::string, MusicPtr> _loadedMusic;
    std::map<std::string, ChunkPtr> _effects;
    std::map<std::pair<std::string, int>, ChunkPtr> _pitched;
};

} // namespace

std::unique_ptr<eng::AudioBackend> makeMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "quazel: no sound (%s); the game stays silent\n", SDL_GetError());
        return nullptr;
    }
    // The 16-bit format asked for here is the one that pitched() can resample.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        std::fprintf(stderr, "quazel: no sound (%s); the game stays silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>();
}

} // namespace desktop
