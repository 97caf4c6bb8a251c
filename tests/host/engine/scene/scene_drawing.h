#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace support {

// Nodes drawn over a 32x32 target of one pixel to a point, cleared to transparent black, with blending
// on as the director sets it.
class SceneDrawing : public testing::Test {
public:
    static constexpr int kSide = 32;

protected:
    static void SetUpTestSuite() {
        useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    }
    static void TearDownTestSuite() { eng::GLProgramCache::getInstance()->purge(); }

    // RGBA texels listed from the bottom row up, as y goes in the world, sampled at the nearest texel.
    // A texture takes its rows from the top of the image.
    static eng::RefPtr<eng::Texture2D> textureFromBottomRow(int wide, int high,
                                                            const std::vector<std::uint8_t>& rgba,
                                                            int appendType = eng::Texture2D::kPlain) {
        const auto stride = static_cast<std::size_t>(wide) * 4;
        std::vector<std::uint8_t> topFirst;
        for (std::size_t row = rgba.size() / stride; row-- > 0;) {
            topFirst.insert(topFirst.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * stride),
                            rgba.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride));
        }
        auto made = eng::makeRef<eng::Texture2D>();
        EXPECT_TRUE(made->initWithData(topFirst.data(), topFirst.size(), eng::PixelFormat::RGBA8888, wide,
                                       high, {static_cast<float>(wide), static_cast<float>(high)}));
        made->setAliasTexParameters();
        made->setAppendType(appendType);
        return made;
    }

    void SetUp() override {
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.setProjection(eng::Renderer::orthographic({kSide, kSide}));
    }

    void draw(std::initializer_list<eng::Node*> nodes) {
        for (eng::Node* node : nodes) {
            node->visit(renderer, {}, true);
        }
        renderer.render();
    }

    eng::Renderer renderer;
};

} // namespace support
