/*
 * Resolves sound names to full paths and hands music and effects to the installed backend, with
 * values clamped on the way. Callers know an effect by an id, which _effects maps to the backend's
 * voice until the effect is stopped or unloaded or its voice is used again. Reasons for silence
 * are bits, kept apart for music and effects, and while any is set the sounds it covers are held
 * paused. Pauses the caller asks for are tracked separately, so the end of a silence does not undo
 * them.
 */
#include "engine/audio/audio_engine.h"

#include "engine/core/hooks.h"
#include "engine/files/file_utils.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kLowestPitch = 0.5F;
constexpr float kHighestPitch = 2;
constexpr std::string_view kMusicFolder = "Music/";

// What plays when the host has installed no backend.
class SilentBackend final : public AudioBackend {
public:
    bool loadMusic(const std::string&) override { return false; }
    bool playMusic(const std::string&, bool) override { return false; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    bool loadEffect(const std::string&) override { return false; }
    void unloadEffect(const std::string&) override {}
    int playEffect(const std::string&, const EffectSound&) override { return -1; }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void setEffectVolume(int, float) override {}
};

// Never destroyed: the static destructors at exit must not stop the mixer under a running game.
std::unique_ptr<AudioBackend>& installed() {
    static auto* const backend = new std::unique_ptr<AudioBackend>(std::make_unique<SilentBackend>());
    return *backend;
}

AudioBackend& backend() {
    return *installed();
}

constinit Singleton<AudioEngine> instance;

// NaN gives the fallback.
float clamped(float value, float low, float high, float fallback) {
    // NaN is tested first because std::clamp would let it through.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// Sets or clears the reason's bit; true if that changes whether any holds.
bool changeSilence(unsigned int& silence, AudioEngine::Silence reason, bool silenced) {
    // Reasons overlap: with one bit set, setting a second returns false, and so does clearing one
    // of the two. Only the first to come and the last to go return true, so callers pause and
    // resume once.
    const bool before = silence != 0;
    if (silenced) {
        silence |= static_cast<unsigned int>(reason);
    } else {
        silence &= ~static_cast<unsigned int>(reason);
    }
    return before != (silence != 0);
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    return instance.get();
}

void AudioEngine::end() {
    if (AudioEngine* engine = instance.existing()) {
        // The backend outlives the engine and would go on playing, so its sounds are stopped
        // before the instance goes.
        engine->stopAllEffects();
        engine->stopBackgroundMusic(true);
        instance.destroy();
    }
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> replacement) {
    // Null installs the silent backend, so backend() has an object to refer to at all times. The
    // replaced one is destroyed here.
    installed() = replacement ? std::move(replacement) : std::make_unique<SilentBackend>();
}

std::optional<std::string> AudioEngine::findSound(const std::string& name, bool report) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    // The backend is promised paths of files that exist, so a resolved path alone is not enough.
    if (!path.empty() && files->isFileExist(path)) {
        return path;
    }
    // The host is told the name from the music folder on: "a/Music/b.mp3" is reported as
    // "Music/b.mp3". A name without that folder is not reported, nor is a missing file when
    // preloading or unloading.
    if (const std::size_t folder = name.find(kMusicFolder);
        report && folder != std::string::npos && hooks.missingSound) {
        hooks.missingSound(name.substr(folder));
    }
    return std::nullopt;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    if (const auto path = findSound(name, false)) {
        backend().loadMusic(*path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    const auto path = findSound(name, true);
    if (!path) {
        // A missing track still ends the one before it, and clearing the hold keeps the end of a
        // silence from bringing that one back.
        _musicHeld = false;
        backend().stopMusic(false);
        return;
    }
    _musicPath = *path;
    _musicLoop = loop;
    startMusic();
}

void AudioEngine::startMusic() {
    _musicHeld = false;
    // Under a silence the music is started and then paused at once, so that it is ready to resume
    // when the silence ends. A start that fails is not marked as held.
    if (backend().playMusic(_musicPath, _musicLoop) && isMusicSilenced()) {
        backend().pauseMusic();
        _musicHeld = true;
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _musicHeld = false;
    backend().stopMusic(releaseData);
    if (releaseData) {
        // Without a path, rewinding does nothing until music is played again. A stop that keeps
        // the data keeps the path, so rewinding can restart it.
        _musicPath.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    // Dropping the hold makes this pause outlast a silence.
    _musicHeld = false;
    backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (isMusicSilenced()) {
        // The wish to resume is only noted; holdMusic carries it out when the last reason goes.
        _musicHeld = true;
    } else {
        backend().resumeMusic();
    }
}

void AudioEngine::rewindBackgroundMusic() {
    if (!_musicPath.empty()) {
        startMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clamped(volume, 0, 1, _musicVolume);
    backend().setMusicVolume(_musicVolume);
}

// Returns an id for the later calls, or 0 when the file is missing or the backend gives no voice.
unsigned int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    const auto path = findSound(name, true);
    if (!path) {
        return 0;
    }
    gain = clamped(gain, 0, 1, 1);
    // The backend gets the product of both volumes: a gain of 0.5 at an effects volume of 0.4
    // plays at 0.2.
    const EffectSound sound{loop, clamped(pitch, kLowestPitch, kHighestPitch, 1), clamped(pan, -1, 1, 0),
                            gain * _effectsVolume};
    const int voice = backend().playEffect(*path, sound);
    if (voice < 0) {
        return 0;
    }
    if (areEffectsSilenced()) {
        // Only the voice is paused. The entry below still says not paused, so holdEffects resumes
        // it when the silence ends.
        backend().pauseEffect(voice);
    }
    // The voice was free, so whatever it played before has ended.
    forgetVoice(voice);
    // 0 means that nothing plays, so the counter skips it when it wraps round.
    if (++_lastId == 0) {
        ++_lastId;
    }
    // The gain is stored without the effects volume, which setEffectsVolume multiplies in afresh.
    _effects[_lastId] = {*path, voice, gain, false};
    return _lastId;
}

// Null for an unknown id. The pointer is good only until its entry is erased.
AudioEngine::Effect* AudioEngine::findEffect(unsigned int id) {
    const auto found = _effects.find(id);
    return found == _effects.end() ? nullptr : &found->second;
}

// Entries of effects that ended by themselves stay until their voice is handed out again. Removing
// them then keeps an old id from controlling the new sound.
void AudioEngine::forgetVoice(int voice) {
    std::erase_if(_effects, [voice](const auto& entry) { return entry.second.voice == voice; });
}

// The caller's wish is recorded even during a silence. A resume then reaches the backend later,
// through holdEffects.
void AudioEngine::setPaused(Effect& effect, bool paused) {
    effect.paused = paused;
    if (paused) {
        backend().pauseEffect(effect.voice);
    } else if (!areEffectsSilenced()) {
        backend().resumeEffect(effect.voice);
    }
}

void AudioEngine::pauseEffect(unsigned int id) {
    if (Effect* effect = findEffect(id)) {
        setPaused(*effect, true);
    }
}

void AudioEngine::resumeEffect(unsigned int id) {
    if (Effect* effect = findEffect(id)) {
        setPaused(*effect, false);
    }
}

void AudioEngine::stopEffect(unsigned int id) {
    if (const Effect* effect = findEffect(id)) {
        // The voice is read before the erase, which ends the entry that effect points to.
        backend().stopEffect(effect->voice);
        _effects.erase(id);
    }
}

void AudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : _effects) {
        setPaused(effect, true);
    }
}

void AudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : _effects) {
        setPaused(effect, false);
    }
}

void AudioEngine::stopAllEffects() {
    for (const auto& [id, effect] : _effects) {
        backend().stopEffect(effect.voice);
    }
    _effects.clear();
}

void AudioEngine::preloadEffect(const std::string& name) {
    if (const auto path = findSound(name, false)) {
        backend().loadEffect(*path);
    }
}

void AudioEngine::unloadEffect(const std::string& name) {
    if (const auto path = findSound(name, false)) {
        backend().unloadEffect(*path);
        // The backend stops the voices of this file itself, so only their entries are left to
        // drop.
        std::erase_if(_effects, [&](const auto& entry) { return entry.second.path == *path; });
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clamped(volume, 0, 1, _effectsVolume);
    for (const auto& [id, effect] : _effects) {
        backend().setEffectVolume(effect.voice, effect.gain * _effectsVolume);
    }
}

void AudioEngine::setSilenced(Silence reason, bool silenced, Sounds sounds) {
    const auto covers = [sounds](Sounds part) {
        return (static_cast<unsigned int>(sounds) & static_cast<unsigned int>(part)) != 0;
    };
    // The check of what is covered comes first, so the bits of a part left out stay untouched.
    if (covers(Sounds::Music) && changeSilence(_musicSilence, reason, silenced)) {
        holdMusic(isMusicSilenced());
    }
    if (covers(Sounds::Effects) && changeSilence(_effectsSilence, reason, silenced)) {
        holdEffects(areEffectsSilenced());
    }
}

void AudioEngine::holdMusic(bool hold) {
    // Only music that is playing gets marked as held, so music the caller had paused stays paused
    // afterwards.
    if (hold && backend().isMusicPlaying()) {
        backend().pauseMusic();
        _musicHeld = true;
    } else if (!hold && std::exchange(_musicHeld, false)) {
        backend().resumeMusic();
    }
}

void AudioEngine::holdEffects(bool hold) {
    for (const auto& [id, effect] : _effects) {
        // Effects the caller paused are already quiet, and must stay so when the silence ends.
        if (!effect.paused) {
            hold ? backend().pauseEffect(effect.voice) : backend().resumeEffect(effect.voice);
        }
    }
}

void AudioEngine::onAudioFocusChange(int change) {
    // Losses are negative and gains positive, as in Android's audio focus constants; 0 changes
    // nothing. A gain clears this reason alone, so sounds stay held while another is set.
    if (change != 0) {
        setSilenced(Silence::NoFocus, change < 0);
    }
}

} // namespace eng
