#pragma once

#include "engine/core/export.h"

#include <string>

namespace eng {

// How one effect is to sound. Values are in range: the audio engine clamps them first.
struct EffectSound {
    bool loop = false;
    // A rate, 1 as recorded, from 0.5 to 2.
    float pitch = 1;
    // From -1 (left only) through 0 (both alike) to 1 (right only).
    float pan = 0;
    // From 0 to 1.
    float volume = 1;
};

// What really plays sounds: the platform's mixer, which the program that hosts the engine installs. Paths
// are full paths of files that exist; volumes run from 0 to 1. Main thread.
class ENG_EXPORT AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // The background music is one stream. Loading keeps the decoded file for a later play. Both give
    // false for a file that cannot be decoded.
    virtual bool loadMusic(const std::string& path) = 0;
    // From the start, in place of what played before, which stops even when this fails.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // Releases the loaded music too, when asked.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not paused, and not at its end.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects play on voices: numbers from 0 that the backend may hand out again once a voice is free.
    // What it is asked to do with a voice that is free does nothing.
    virtual bool loadEffect(const std::string& path) = 0;
    // Stops the voices that play it.
    virtual void unloadEffect(const std::string& path) = 0;
    // The voice, or -1 when the file cannot be decoded or no voice is free.
    virtual int playEffect(const std::string& path, const EffectSound& sound) = 0;
    virtual void pauseEffect(int voice) = 0;
    virtual void resumeEffect(int voice) = 0;
    virtual void stopEffect(int voice) = 0;
    virtual void setEffectVolume(int voice, float volume) = 0;
};

} // namespace eng
