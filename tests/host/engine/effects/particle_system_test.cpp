/*
 * Checks a particle system from its JSON text to the drawn pixels. The fixture writes a text into
 * a temporary package folder and loads a system from it; the test then moves time on by hand with
 * update(), so the counts follow from rate, life and step. The file utilities and the texture
 * cache are shared by the process, so the fixture points the former at its folder first and clears
 * both afterwards.
 */
#include "engine/effects/particle_system.h"

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

class Particles : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
    }
    void TearDown() override {
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    // Overwrites the same p.json, so one test can load many texts in turn; null if the text is
    // refused.
    eng::RefPtr<eng::ParticleSystem> load(const std::string& text) {
        folder.write("p.json", text);
        return eng::RefPtr<eng::ParticleSystem>(eng::ParticleSystem::create("p.json"));
    }

    support::TemporaryFolder folder;
};

TEST_F(Particles, AFileThatCannotBeReadMakesNoSystem) {
    EXPECT_EQ(eng::ParticleSystem::create("missing.json"), nullptr);
    // 1e300 and -1e39 are valid JSON numbers, but lie outside the range of a float, which ends
    // near 3.4e38.
    for (const char* text :
         {"", "[1, 2]", "{\"life\": \"long\"}", "{\"gravity\": [1]}", "{\"maxParticles\": 0}",
          "{\"maxParticles\": 1e9}", "{\"startColor\": [1, 1, 1]}", "{\"additive\": 1}",
          "{\"texture\": \"none.png\"}", "{\"life\": 0}", "{\"emissionRate\": -1}", "{\"speed\": 1e300}",
          "{\"duration\": -1e39}"}) {
        EXPECT_EQ(load(text), nullptr) << text;
    }
    // Nesting deep enough to exhaust any stack if read recursively, and one level past the bound.
    const auto nested = [](std::size_t depth) {
        // The outer object is a level too: 63 arrays make 64 levels and load, 64 arrays make 65
        // and do not.
        return "{\"extra\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_EQ(load(nested(1'000'000)), nullptr);
    EXPECT_EQ(load(nested(64)), nullptr);
    ASSERT_NE(load(nested(63)), nullptr);
    const auto system = load(R"({"maxParticles": 5, "gravity": [0, -10], "additive": true, "texture": ""})");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSettings().maxParticles, 5);
    EXPECT_TRUE(system->getSettings().additive);
    EXPECT_EQ(system->getGravity(), (eng::Point{0, -10}));
    EXPECT_NE(system->getTexture(), nullptr);
}

TEST_F(Particles, EmitsAtItsRateUpToItsLimitAndStopsAndResets) {
    const auto system = load(R"({"maxParticles": 8, "emissionRate": 10, "life": 1, "speed": 0})");
    ASSERT_NE(system, nullptr);
    // At 10 a second, 0.25 s is worth 2.5 particles, so 2, and 0.75 s is worth 7.5, so 7. By 0.95
    // s it would be 9, but the limit holds the count at 8.
    system->update(0.25F);
    EXPECT_EQ(system->getParticleCount(), 2);
    system->update(0.5F);
    EXPECT_EQ(system->getParticleCount(), 7);
    system->update(0.2F);
    EXPECT_EQ(system->getParticleCount(), 8);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // 1.05 s have passed since the first update ended, so its two particles have outlived their
    // life of 1 s; the other six remain.
    system->update(0.35F);
    EXPECT_EQ(system->getParticleCount(), 6);
    system->update(1);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->update(0.1F);
    EXPECT_EQ(system->getParticleCount(), 1);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(Particles, ADurationEndsTheEmission) {
    const auto system = load(R"({"emissionRate": 8, "duration": 0.5, "life": 5})");
    ASSERT_NE(system, nullptr);
    // Eight steps make 1 s, but the emission ends at 0.5 s: 8 × 0.5 = 4. A step of 0.125 is exact
    // in binary, so rounding cannot shift the count.
    for (int step = 0; step < 8; ++step) {
        system->update(0.125F);
    }
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 4);
}

TEST_F(Particles, GravityBendsTheirPathAndAGravityThatIsNotFiniteIsRefused) {
    const auto system = load(R"({"emissionRate": 1000, "maxParticles": 1, "life": 10, "speed": 0,
        "gravity": [0, -100], "startSize": 2, "endSize": 2, "startColor": [1, 1, 1, 1],
        "endColor": [1, 1, 1, 1]})");
    ASSERT_NE(system, nullptr);
    system->setPosition({16, 30});
    system->update(0.01F);
    for (int step = 0; step < 10; ++step) {
        system->update(0.05F);
    }
    // Ten steps of 0.05 s at 100 points per second squared: 13.75 points down.
    draw({system.get()});
    // The fall from 30 ends at 16.25, and a size of 2 covers about 15.25 to 17.25, which includes
    // row 16.
    EXPECT_EQ(support::readPixel(16, 29)[3], 0);
    EXPECT_GT(support::readPixel(16, 16)[3], 0);

    system->setGravity({std::numeric_limits<float>::infinity(), 0});
    system->setGravity({0, std::nanf("")});
    EXPECT_EQ(system->getGravity(), (eng::Point{0, -100}));
}

TEST_F(Particles, AllParticlesDrawInOneCall) {
    const auto system = load(R"({"emissionRate": 1000, "maxParticles": 50, "angleVariance": 180})");
    ASSERT_NE(system, nullptr);
    system->setPosition({16, 16});
    // 0.1 s asks for 100 particles, twice the limit, so one update fills the system.
    system->update(0.1F);
    ASSERT_EQ(system->getParticleCount(), 50);
    draw({system.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
}

} // namespace
