#pragma once

#include "engine/core/export.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

// A fountain of textured quads, read from a particle file (docs/particle-files.md). Particles leave the
// node's position into the world and stay where they were emitted, so a moving emitter leaves a trail.
// All live particles draw as one quad command. The node advances itself once a frame while it runs.
// Main (GL) thread.
class ENG_EXPORT ParticleSystem : public Node {
public:
    // What a particle file gives; the defaults of a key that it leaves out.
    // Channels from 0 to 1.
    struct Tint {
        float r = 1;
        float g = 1;
        float b = 1;
        float a = 1;
    };
    struct Settings {
        int maxParticles = 100;
        // Particles a second.
        float emissionRate = 20;
        // Seconds of emission after a reset; negative for ever.
        float duration = -1;
        float life = 1;
        float lifeVariance = 0;
        // Points a second, in the direction of `angle` (degrees, counter-clockwise from +x).
        float speed = 50;
        float speedVariance = 0;
        float angle = 90;
        float angleVariance = 0;
        // Points a second squared, added to each particle's velocity.
        Point gravity;
        // Points across.
        float startSize = 8;
        float endSize = 8;
        Tint startColor;
        Tint endColor{1, 1, 1, 0};
        bool additive = false;
        // An image file; empty for the engine's soft dot.
        std::string texture;
    };

    // Null when the file is missing, is no JSON object, or holds a value of the wrong kind.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithSettings(const Settings& settings);
    ~ParticleSystem() override;
    bool initWithSettings(const Settings& settings);

    // Forgets every particle and starts emitting again.
    void resetSystem();
    // Emits no more; the live particles run out their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }

    Point getGravity() const { return _settings.gravity; }
    // A gravity that is not finite is refused.
    void setGravity(const Point& gravity);
    const Settings& getSettings() const { return _settings; }
    Texture2D* getTexture() const { return _texture.get(); }

    // Moves the particles by `elapsed` seconds, and emits. It is the node's own update, scheduled from
    // the system's making on and again as it enters a scene: unscheduleUpdate() stops it till then.
    void update(float elapsed) override;
    void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) override;
    // Advances again after a cleanup.
    void onEnter() override;

private:
    struct Particle {
        Point position;
        Point velocity;
        float age = 0;
        float life = 1;
    };

    void emit(const Point& origin);
    float vary(float value, float variance);

    Settings _settings;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    QuadCommand _command;
    bool _active = false;
    float _elapsed = 0;
    float _owed = 0;
    std::minstd_rand _random{7};
};

} // namespace eng
