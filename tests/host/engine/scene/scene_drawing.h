#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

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
