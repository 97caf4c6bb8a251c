/*
 * Reads particle settings from JSON, simulates the particles on the CPU and hands them to the
 * renderer as one batch of quads. Creation checks the settings, finds a texture, schedules
 * update() and resets the emitter. Each update() then ages, removes and moves the live particles
 * before it emits new ones, and draw() rebuilds the quads from what is left. Positions are world
 * coordinates from the moment of emission. The particle list never outgrows the maxParticles
 * setting.
 */
#include "engine/effects/particle_system.h"

#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "engine/files/json_document.h"
#include "engine/render/program_names.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// More would not fit one quad batch.
constexpr int kMostParticles = 10000;
constexpr const char* kDotKey = "/eng/particle-dot";
constexpr int kDotSide = 16;

// A white disc whose edge fades out, premultiplied.
Texture2D* softDot() {
    TextureCache* cache = TextureCache::getInstance();
    // The dot is built once and shared through the texture cache under a key of its own; a later
    // call builds it again only if the cache no longer has it.
    if (Texture2D* known = cache->getTextureForKey(kDotKey)) {
        return known;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kDotSide) * kDotSide * 4);
    // The centre lies between pixels, at 7.5 for a side of 16. A pixel next to it is about 0.09 of
    // the radius away and gets alpha 232; a corner is farther than 1 and is clamped to 0.
    const float middle = (kDotSide - 1) / 2.0F;
    for (int row = 0; row < kDotSide; ++row) {
        for (int column = 0; column < kDotSide; ++column) {
            const float distance = std::hypot(column - middle, row - middle) / (kDotSide / 2.0F);
            const auto alpha = static_cast<unsigned char>(std::clamp(1.0F - distance, 0.0F, 1.0F) * 255);
            // All four bytes take the alpha, which is what white multiplied by its alpha comes to.
            std::fill_n(pixels.begin() + static_cast<long>(row * kDotSide + column) * 4, 4, alpha);
        }
    }
    auto texture = makeRef<Texture2D>();
    if (!texture->initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, kDotSide, kDotSide,
                               {kDotSide, kDotSide})) {
        return nullptr;
    }
    texture->setPremultipliedAlpha(true);
    return cache->addTexture(texture.get(), kDotKey);
}

// Null when the key is absent.
const rapidjson::Value* find(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// Each reader leaves the value alone when the key is absent, and fails for one of another kind.
bool readNumber(const rapidjson::Value& object, const char* key, float& value) {
    const rapidjson::Value* member = find(object, key);
    if (!member) {
        return true;
    }
    // The comparison is negated so that a NaN fails too. A double beyond the range of float, such
    // as 1e39, is refused before the cast.
    if (!member->IsNumber() || !(std::abs(member->GetDouble()) <= FLT_MAX)) {
        return false;
    }
    value = static_cast<float>(member->GetDouble());
    return true;
}

bool readPoint(const rapidjson::Value& object, const char* key, Point& value) {
    const rapidjson::Value* member = find(object, key);
    if (!member) {
        return true;
    }
    const rapidjson::Value& array = *member;
    if (!array.IsArray() || array.Size() != 2 || !array[0].IsNumber() || !array[1].IsNumber()) {
        return false;
    }
    value = {static_cast<float>(array[0].GetDouble()), static_cast<float>(array[1].GetDouble())};
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool readTint(const rapidjson::Value& object, const char* key, ParticleSystem::Tint& value) {
    const rapidjson::Value* member = find(object, key);
    if (!member) {
        return true;
    }
    const rapidjson::Value& array = *member;
    if (!array.IsArray() || array.Size() != 4) {
        return false;
    }
    float channels[4] = {};
    for (rapidjson::SizeType index = 0; index < 4; ++index) {
        if (!array[index].IsNumber()) {
            return false;
        }
        // A channel out of range is clamped, not refused: [2, 0.5, -1, 1] is read as 1, 0.5, 0, 1.
        channels[index] = std::clamp(static_cast<float>(array[index].GetDouble()), 0.0F, 1.0F);
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Overwrites the defaults in `settings` key by key. After a failure some keys may already have
// been taken over, so the caller has to drop the whole object, as create() does.
bool readSettings(const std::string& text, ParticleSystem::Settings& settings) {
    rapidjson::Document document;
    if (!parseJsonDocument(document, text) || !document.IsObject()) {
        return false;
    }
    // The count goes through a float to share readNumber(). It is checked before the cast cuts off
    // the fraction: 0.5 is refused, while 1.9 becomes 1.
    float most = static_cast<float>(settings.maxParticles);
    bool read = readNumber(document, "maxParticles", most) &&
                readNumber(document, "emissionRate", settings.emissionRate) &&
                readNumber(document, "duration", settings.duration) &&
                readNumber(document, "life", settings.life) &&
                readNumber(document, "lifeVariance", settings.lifeVariance) &&
                readNumber(document, "speed", settings.speed) &&
                readNumber(document, "speedVariance", settings.speedVariance) &&
                readNumber(document, "angle", settings.angle) &&
                readNumber(document, "angleVariance", settings.angleVariance) &&
                readPoint(document, "gravity", settings.gravity) &&
                readNumber(document, "startSize", settings.startSize) &&
                readNumber(document, "endSize", settings.endSize) &&
                readTint(document, "startColor", settings.startColor) &&
                readTint(document, "endColor", settings.endColor);
    // Tested first because `most` and the other values mean nothing after a failed read.
    if (!read || most < 1 || most > kMostParticles || settings.emissionRate < 0 || settings.life <= 0) {
        return false;
    }
    settings.maxParticles = static_cast<int>(most);
    if (const rapidjson::Value* additive = find(document, "additive")) {
        if (!additive->IsBool()) {
            return false;
        }
        settings.additive = additive->GetBool();
    }
    if (const rapidjson::Value* texture = find(document, "texture")) {
        if (!texture->IsString()) {
            return false;
        }
        settings.texture = texture->GetString();
    }
    return true;
}

// Linear: a share of 0 gives `from`, 1 gives `to`, and 8 to 4 at 0.25 gives 7.
float mix(float from, float to, float share) {
    return from + (to - from) * share;
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    const std::optional<std::string> text = FileUtils::getInstance()->getFileData(file);
    Settings settings;
    if (!text || !readSettings(*text, settings)) {
        return nullptr;
    }
    return createWithSettings(settings);
}

ParticleSystem* ParticleSystem::createWithSettings(const Settings& settings) {
    auto system = makeRef<ParticleSystem>();
    // When the setup fails, the local reference is the last one and the system goes away with it.
    return system->initWithSettings(settings) ? autoreleased(system) : nullptr;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithSettings(const Settings& settings) {
    // Repeated here because settings passed to createWithSettings() have not been through
    // readSettings(). This check and the texture come before any member is changed, so a failed
    // call leaves the system as it was.
    if (settings.maxParticles < 1 || settings.maxParticles > kMostParticles || settings.life <= 0) {
        return false;
    }
    Texture2D* texture =
        settings.texture.empty() ? softDot() : TextureCache::getInstance()->addImage(settings.texture);
    if (!texture) {
        return false;
    }
    _settings = settings;
    _texture = texture;
    // Room for the most particles at once, so emitting does not reallocate the list.
    _particles.reserve(static_cast<std::size_t>(settings.maxParticles));
    // Outside a running scene the update is registered but paused, so no particles build up before
    // the node is shown.
    Scheduler::getInstance()->schedule(this, &ParticleSystem::update, {.paused = !isRunning()});
    resetSystem();
    return true;
}

void ParticleSystem::onEnter() {
    Scheduler* scheduler = Scheduler::getInstance();
    // The update is usually registered since initWithSettings(); it is added only where something
    // has unscheduled it, so that it is not registered twice.
    if (!scheduler->isScheduled(this, &ParticleSystem::update)) {
        scheduler->schedule(this, &ParticleSystem::update);
    }
    Node::onEnter();
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _active = true;
    _elapsed = 0;
    // Drops any fraction of a particle left over from before. The random generator is not
    // reseeded, so a second run differs from the first.
    _owed = 0;
}

void ParticleSystem::stopSystem() {
    _active = false;
}

void ParticleSystem::setGravity(const Point& gravity) {
    // A NaN or infinity would pass into the velocity and position of every live particle at the
    // next update and stay there.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y)) {
        _settings.gravity = gravity;
    }
}

float ParticleSystem::vary(float value, float variance) {
    // Spreads evenly to both sides: 90 with a variance of 10 gives 80 to 100. A number is drawn
    // even when the variance is 0, so the later draws stay the same.
    return value + variance * std::uniform_real_distribution<float>(-1, 1)(_random);
}

void ParticleSystem::emit(const Point& origin) {
    // Degrees to radians: 90 becomes half of pi, whose cosine is about 0 and sine 1, so the
    // particle flies straight up.
    const float angle = vary(_settings.angle, _settings.angleVariance) * std::numbers::pi_v<float> / 180;
    const float speed = vary(_settings.speed, _settings.speedVariance);
    _particles.push_back({origin,
                          {std::cos(angle) * speed, std::sin(angle) * speed},
                          0,
                          std::max(vary(_settings.life, _settings.lifeVariance), 0.01F)});
}

void ParticleSystem::update(float elapsed) {
    // Written so that a NaN is turned away together with zero and negative steps.
    if (!(elapsed > 0)) {
        return;
    }
    // What stays has an age below its life, so the share in draw() stays below 1. With a life of
    // 1, an age of 0.98 and a step of 0.05 reach 1.03 and the particle goes.
    std::erase_if(_particles, [elapsed](Particle& particle) {
        particle.age += elapsed;
        return particle.age >= particle.life;
    });
    const Point gravity = _settings.gravity;
    for (Particle& particle : _particles) {
        // Velocity changes first and the new velocity moves the particle: at 50 up with gravity
        // -100, a step of 0.1 gives 40 and a move of 4.
        particle.velocity.x += gravity.x * elapsed;
        particle.velocity.y += gravity.y * elapsed;
        particle.position.x += particle.velocity.x * elapsed;
        particle.position.y += particle.velocity.y * elapsed;
    }
    if (!_active) {
        return;
    }
    _elapsed += elapsed;
    // The step that passes the end emits nothing. With a duration of 1 and steps of 0.4, the first
    // two emit and the third, at 1.2, stops. A duration of 0 stops at the first update.
    if (_settings.duration >= 0 && _elapsed > _settings.duration) {
        stopSystem();
        return;
    }
    // Fractions carry over between steps: 20 a second for 0.125 seconds is 2.5, so two leave now
    // and 0.5 waits. The cap bounds what piles up while the list is full, and so the burst when
    // room appears.
    _owed = std::min(_owed + _settings.emissionRate * elapsed, static_cast<float>(_settings.maxParticles));
    // Taken once, so all particles of one step start from the same world point. They are added
    // after the move above and begin at age 0.
    const Point origin = convertToWorldSpace({0, 0});
    while (_owed >= 1 && std::ssize(_particles) < _settings.maxParticles) {
        emit(origin);
        _owed -= 1;
    }
}

// The node's transform is ignored because the positions are already in world space; applying it
// would shift the particles twice.
void ParticleSystem::draw(Renderer& renderer, const AffineTransform&, bool) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(program_names::kTextureColor);
    if (_particles.empty() || !program || !_texture || _texture->getName() == 0) {
        return;
    }
    _quads.resize(_particles.size());
    const float opacity = getDisplayedOpacity() / 255.0F;
    const Color3B tint = getDisplayedColor();
    for (std::size_t index = 0; index < _particles.size(); ++index) {
        const Particle& particle = _particles[index];
        const float share = particle.age / particle.life;
        // A size that runs below zero is held at 0, since a negative one would turn the quad over.
        const float half = std::max(mix(_settings.startSize, _settings.endSize, share), 0.0F) / 2;
        const float alpha = mix(_settings.startColor.a, _settings.endColor.a, share) * opacity;
        const auto channel = [&](float from, float to, std::uint8_t node) {
            // Premultiplied, as the texture is.
            return static_cast<std::uint8_t>(std::clamp(mix(from, to, share) * alpha * node, 0.0F, 255.0F));
        };
        const Color4B color{channel(_settings.startColor.r, _settings.endColor.r, tint.r),
                            channel(_settings.startColor.g, _settings.endColor.g, tint.g),
                            channel(_settings.startColor.b, _settings.endColor.b, tint.b),
                            static_cast<std::uint8_t>(std::clamp(alpha * 255, 0.0F, 255.0F))};
        const Point at = particle.position;
        const auto corner = [&](float dx, float dy, float u, float v) {
            return V3F_C4B_T2F{at.x + dx, at.y + dy, 0, color, u, v};
        };
        // Upper left, lower left, upper right, lower right. The v coordinate is 0 at the upper
        // edge, where y is larger.
        _quads[index] = {corner(-half, half, 0, 0), corner(-half, -half, 0, 1), corner(half, half, 1, 0),
                         corner(half, -half, 1, 1)};
    }
    // Alpha is already multiplied into the channels, so adding needs no source alpha factor and
    // both modes share the same quads.
    const BlendFunc blend = _settings.additive ? BlendFunc{GL_ONE, GL_ONE} : kBlendAlphaPremultiplied;
    _command.init(getGlobalZOrder(), _texture->getName(), program, blend, _quads.data(), _quads.size());
    renderer.addCommand(&_command, {this, _texture.get(), program});
}

} // namespace eng
