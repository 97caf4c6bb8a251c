/*
 * Checks the renderer's queue and what it draws: the order of commands, the joining of quads into
 * batches, scissors, groups, primitives and drawing into a texture. Commands are queued by address
 * with addCommand and run by render, which empties the queue, so commands and the quads they point
 * to must live until then. Tests of pure order use custom commands that append a digit to a string
 * and need no GL. The others use a fixture with a small target and read single pixels back, where
 * untouched ones are opaque black.
 */
#include "engine/render/renderer.h"

#include "engine/core/director.h"

#include <gmock/gmock.h>

namespace {

TEST(Renderer, DrawsByGlobalOrderThenInTheOrderOfAddingAndStartsEachFrameEmpty) {
    std::string drawn;
    std::vector<eng::CustomCommand> commands(5);
    const float orders[] = {0, -1, 0, 2, -1};
    for (std::size_t index = 0; index < commands.size(); ++index) {
        commands[index].globalZOrder = orders[index];
        // The index is copied into each function because the loop variable is gone when render
        // calls it; the string is shared by reference.
        commands[index].function = [&drawn, index](eng::Renderer&) { drawn += std::to_string(index); };
    }
    eng::Renderer renderer;
    for (auto& command : commands) {
        renderer.addCommand(&command);
    }
    renderer.render();
    // Sorted by order the commands give -1 (1 and 4), 0 (0 and 2) and 2 (3). Equal orders must
    // keep the order of adding, so the sort has to be stable.
    EXPECT_EQ(drawn, "14023");
    EXPECT_EQ(renderer.countQueued(), 0U);
    renderer.render();
    // The string would have grown if the first render had left anything in the queue.
    EXPECT_EQ(drawn, "14023");

    // The same commands again take the last order without sorting; a changed order sorts again.
    auto frame = [&] {
        drawn.clear();
        for (auto& command : commands) {
            renderer.addCommand(&command);
        }
        renderer.render();
        return drawn;
    };
    EXPECT_EQ(frame(), "14023");
    // Three renders so far, one of them empty, but one sort: neither the empty frame nor the
    // repeated one adds to the count.
    EXPECT_EQ(renderer.getSortCount(), 1);
    commands[3].globalZOrder = -2;
    // With its order now -2, command 3 comes before 1 and 4, and the rest keep their places.
    EXPECT_EQ(frame(), "31402");
    EXPECT_EQ(frame(), "31402");
    EXPECT_EQ(renderer.getSortCount(), 2);
}

} // namespace

#include "engine/render/program_names.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "tests/support/gl_context.h"

#include <limits>
#include <utility>

namespace {

using eng::Color4B;
using eng::Rect;
using testing::ElementsAre;

constexpr int kSide = 32;

// Quads and commands over a 32x32 target of one pixel to a point, from a 1x1 white texture.
class Drawing : public support::WithGLPrograms<testing::Test> {
protected:
    void SetUp() override {
        const std::uint8_t white[] = {255, 255, 255, 255};
        texture = eng::makeRef<eng::Texture2D>();
        ASSERT_TRUE(texture->initWithData(white, 4, eng::PixelFormat::RGBA8888, 1, 1, {1, 1}));
        // The second texture has the same content and differs only in its GL name, which is enough
        // to make it another material.
        other = eng::makeRef<eng::Texture2D>();
        ASSERT_TRUE(other->initWithData(white, 4, eng::PixelFormat::RGBA8888, 1, 1, {1, 1}));
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.setProjection(eng::Renderer::orthographic({kSide, kSide}));
    }

    // Corners go top left, bottom left, top right, bottom right, each as x, y, z, colour, u, v.
    // The v coordinate is 1 at the top edge, so the first row of texture data lies at the bottom
    // of the quad.
    static eng::V3F_C4B_T2F_Quad quad(Rect rect, Color4B color) {
        const float left = rect.origin.x;
        const float bottom = rect.origin.y;
        const float right = left + rect.size.width;
        const float top = bottom + rect.size.height;
        return {{left, top, 0, color, 0, 1},
                {left, bottom, 0, color, 0, 0},
                {right, top, 0, color, 1, 1},
                {right, bottom, 0, color, 1, 0}};
    }

    static eng::GLProgram* program(const char* name) {
        return eng::GLProgramCache::getInstance()->getGLProgram(name);
    }

    eng::RefPtr<eng::Texture2D> texture;
    eng::RefPtr<eng::Texture2D> other;
    eng::Renderer renderer;
};

// Sets the white program's rate when the renderer asks for the uniforms. Commands are given its
// address, so it has to outlive the render.
struct WhiteRate final : eng::UniformSetter {
    explicit WhiteRate(float rate_) : rate(rate_) {}
    void setUniformLocationExtend(eng::GLProgram* program) override {
        program->setUniform("a_white_rate", rate);
    }
    float rate;
};

TEST_F(Drawing, BatchesConsecutiveQuadsOfOneMaterialWithTheFirstOnesUniforms) {
    // Quads of red textures side by side; the white program brightens them by the rate of the batch's
    // first.
    const std::uint8_t redTexel[] = {255, 0, 0, 255};
    // The textures are filled again before the commands are made, because the commands take the GL
    // name as it is at that moment.
    ASSERT_TRUE(texture->initWithData(redTexel, 4, eng::PixelFormat::RGBA8888, 1, 1, {1, 1}));
    ASSERT_TRUE(other->initWithData(redTexel, 4, eng::PixelFormat::RGBA8888, 1, 1, {1, 1}));
    const Color4B red{255, 255, 255, 255};
    // The commands hold addresses into this vector, so it must be complete before the first of
    // them is set up; a later push_back could move the quads.
    std::vector<eng::V3F_C4B_T2F_Quad> quads;
    for (int index = 0; index < 6; ++index) {
        quads.push_back(quad({{index * 5.0F, 0}, {5, 5}}, red));
    }
    WhiteRate none(0);
    WhiteRate half(0.5F);
    std::vector<eng::QuadCommand> commands(6);
    eng::GLProgram* white = program(eng::program_names::kWhite);
    // Same material for 0 and 1 (other rates), a texture change at 2, a blend change at 4.
    commands[0].init(0, texture->getName(), white, eng::kBlendAlphaPremultiplied, &quads[0], 1, &none);
    commands[1].init(0, texture->getName(), white, eng::kBlendAlphaPremultiplied, &quads[1], 1, &half);
    commands[2].init(0, other->getName(), white, eng::kBlendAlphaPremultiplied, &quads[2], 1, &half);
    commands[3].init(0, other->getName(), white, eng::kBlendAlphaPremultiplied, &quads[3], 1, &none);
    commands[4].init(0, other->getName(), white, eng::kBlendAlphaNonPremultiplied, &quads[4], 1, &none);
    commands[5].init(0, other->getName(), white, eng::kBlendAlphaNonPremultiplied, &quads[5], 1, &half);
    for (auto& command : commands) {
        renderer.addCommand(&command);
    }
    renderer.render();
    EXPECT_EQ(renderer.getDrawnBatches(), 3);
    std::vector<int> greens;
    for (int index = 0; index < 6; ++index) {
        greens.push_back(support::readPixel(index * 5 + 2, 2)[1]);
    }
    // Each batch shows the rate of its first command: 0 for commands 0 and 1, 0.5 for 2 and 3, 0
    // for 4 and 5. Command 1 asks for 0.5 and still gets 0, while command 3 asks for 0 and gets
    // 0.5. The texel has no green, so a rate of 0.5 lifts it to half of 255, read as 128.
    EXPECT_THAT(greens, ElementsAre(0, 0, 128, 128, 0, 0));

    // A command of another kind in between ends the batch; many quads of one command stay one batch.
    std::vector<eng::V3F_C4B_T2F_Quad> many(20000, quad({{0, 0}, {1, 1}}, red));
    eng::QuadCommand big;
    big.init(0, texture->getName(), white, eng::kBlendAlphaPremultiplied, many.data(), many.size(), &none);
    // It has no function set; its place in the queue is all that is needed to end the batch.
    eng::CustomCommand custom;
    renderer.addCommand(&commands[0]);
    renderer.addCommand(&custom);
    renderer.addCommand(&commands[1]);
    renderer.addCommand(&big);
    renderer.render();
    // 20,001 quads are more than 16-bit indices reach in one call.
    EXPECT_EQ(renderer.getDrawnBatches(), 3);
}

TEST_F(Drawing, ScissorsCutToTheEnclosingOneUntilPopped) {
    const auto full = quad({{0, 0}, {kSide, kSide}}, {255, 255, 255, 255});
    eng::QuadCommand first;
    eng::QuadCommand second;
    eng::QuadCommand third;
    first.init(0, texture->getName(), program(eng::program_names::kTextureColor), eng::kBlendDisable, &full,
               1);
    // Copies share program, texture and blending; only the quads they point to are changed further
    // down.
    second = first;
    third = first;
    eng::ScissorPushCommand outer;
    outer.rect = {{4, 4}, {16, 16}};
    eng::ScissorPushCommand inner;
    inner.rect = {{12, 12}, {20, 20}};
    eng::ScissorPopCommand popInner;
    eng::ScissorPopCommand popOuter;
    // The outer cut draws 4..20; the inner one only 12..20; after both pops nothing is cut.
    const auto blue = quad({{0, 0}, {kSide, kSide}}, {0, 0, 255, 255});
    second.quads = &blue;
    const auto green = quad({{0, 0}, {2, 2}}, {0, 255, 0, 255});
    third.quads = &green;
    // All seven have the same global order, so they run as listed. That matters here, as a push or
    // pop acts on whatever comes after it.
    for (eng::RenderCommand* command : std::initializer_list<eng::RenderCommand*>{
             &outer, &first, &inner, &second, &popInner, &popOuter, &third}) {
        renderer.addCommand(command);
    }
    renderer.render();
    EXPECT_THAT(support::readPixel(3, 10), ElementsAre(0, 0, 0, 255));
    EXPECT_THAT(support::readPixel(5, 10), ElementsAre(255, 255, 255, 255));
    EXPECT_THAT(support::readPixel(15, 15), ElementsAre(0, 0, 255, 255));
    // This pixel lies inside the inner rectangle, which spans 12 to 32, but outside the outer one,
    // which ends at 20. It stays black only if the inner scissor is cut to the outer.
    EXPECT_THAT(support::readPixel(21, 21), ElementsAre(0, 0, 0, 255));
    EXPECT_THAT(support::readPixel(1, 1), ElementsAre(0, 255, 0, 255));
    // glClear obeys the scissor test too, so leaving it on would also cut the next clear.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(Drawing, AScissorFarPastTheSurfaceCutsNothingOnItAndOneOfNoNumberCutsAll) {
    const auto full = quad({{0, 0}, {kSide, kSide}}, {255, 255, 255, 255});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first width, 3e9, is more than an int holds although both edges lie at 1.5e9 from zero,
    // so the edges have to be limited to the surface before they become whole numbers. The second
    // rectangle ends at x = 0 and leaves no column to draw. An infinite width reaches the right
    // edge like any large one.
    for (const auto& [rect, shown] : std::initializer_list<std::pair<eng::Rect, bool>>{
             {{{-1.5e9F, -1.5e9F}, {3e9F, 3e9F}}, true},
             {{{-3e38F, 0}, {3e38F, 3e38F}}, false},
             {{{0, 0}, {std::numeric_limits<float>::infinity(), kSide}}, true},
             {{{nan, 0}, {kSide, kSide}}, false},
             {{{0, 0}, {nan, kSide}}, false}}) {
        // Each case needs a black target of its own, or the white of the one before would still be
        // there when nothing is drawn.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        eng::QuadCommand drawn;
        drawn.init(0, texture->getName(), program(eng::program_names::kTextureColor), eng::kBlendDisable,
                   &full, 1);
        eng::ScissorPushCommand push;
        push.rect = rect;
        eng::ScissorPopCommand pop;
        for (eng::RenderCommand* command : std::initializer_list<eng::RenderCommand*>{&push, &drawn, &pop}) {
            renderer.addCommand(command);
        }
        renderer.render();
        const int lit = shown ? 255 : 0;
        EXPECT_THAT(support::readPixel(kSide / 2, kSide / 2), ElementsAre(lit, lit, lit, 255))
            << rect.origin.x << ", " << rect.origin.y << " " << rect.size.width << " x " << rect.size.height;
    }
}

TEST_F(Drawing, GroupsDrawInTheirOwnOrderWhereTheyLie) {
    std::string drawn;
    eng::GroupCommand group;
    group.globalZOrder = 1;
    std::vector<eng::CustomCommand> commands(4);
    for (std::size_t index = 0; index < commands.size(); ++index) {
        commands[index].function = [&drawn, index](eng::Renderer&) { drawn += std::to_string(index); };
    }
    commands[2].globalZOrder = -5;
    renderer.addCommand(&commands[0]);
    renderer.addCommand(&group);
    // Adding the group gives it a place in the queue; pushing it sends the commands added from
    // here on into the group until it is popped. Both steps are needed.
    renderer.pushGroup(&group);
    renderer.addCommand(&commands[1]);
    renderer.addCommand(&commands[2]);
    renderer.popGroup(&group);
    renderer.addCommand(&commands[3]);
    // Order -5 puts command 2 first only inside the group. In the main queue it would have come
    // before command 0.
    renderer.render();
    // The group sorts its own: 2 before 1, and the group after 3 for its order of 1.
    EXPECT_EQ(drawn, "0321");
}

TEST(Renderer, AGroupPoppedUnderAnotherLeavesTheOtherOpen) {
    std::string drawn;
    eng::CustomCommand first;
    first.function = [&drawn](eng::Renderer&) { drawn += "1"; };
    eng::CustomCommand second;
    second.function = [&drawn](eng::Renderer&) { drawn += "2"; };
    second.globalZOrder = 0.5F;
    eng::GroupCommand outer;
    eng::GroupCommand inner;
    inner.globalZOrder = 1;
    eng::Renderer renderer;
    renderer.addCommand(&outer);
    renderer.addCommand(&inner);
    renderer.pushGroup(&outer);
    renderer.pushGroup(&inner);
    // The outer group is popped while the inner one is on top. Only the outer may close: the first
    // command then goes to the inner group, which has order 1 and draws after the second command
    // at 0.5. If this closed the inner group as well or instead, the first command would draw at
    // order 0 and the result would be "12".
    renderer.popGroup(&outer);
    renderer.addCommand(&first);
    renderer.popGroup(&inner);
    renderer.addCommand(&second);
    renderer.render();
    EXPECT_EQ(drawn, "21");
}

TEST(Renderer, KeepsWhatAQueuedCommandUsesUntilTheFrameIsDrawn) {
    struct Used : eng::Ref {
        explicit Used(bool& flag) : gone(flag) {}
        ~Used() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    // Starts as true so that the test also fails if the command's function never runs.
    bool goneWhenDrawn = true;
    eng::CustomCommand command;
    command.function = [&](eng::Renderer&) { goneWhenDrawn = gone; };
    eng::Renderer renderer;
    {
        const auto used = eng::makeRef<Used>(gone);
        // The list names the objects to keep for this command, and a null entry in it is allowed.
        // After the block ends, the renderer's reference is the last one.
        renderer.addCommand(&command, {used.get(), nullptr});
    }
    EXPECT_FALSE(gone);
    renderer.render();
    EXPECT_FALSE(goneWhenDrawn);
    EXPECT_TRUE(gone);
}

TEST_F(Drawing, PrimitivesDrawInTheWorld) {
    eng::PrimitiveCommand triangle;
    triangle.points = {{0, 0}, {16, 0}, {0, 16}};
    triangle.color = {0, 255, 0, 255};
    eng::PrimitiveCommand line;
    line.kind = eng::PrimitiveCommand::Kind::Lines;
    // Height 20.5 is the centre of pixel row 20, so it is clear which row the line colours.
    line.points = {{0, 20.5F}, {32, 20.5F}};
    line.color = {255, 0, 0, 255};
    eng::PrimitiveCommand point;
    point.kind = eng::PrimitiveCommand::Kind::Points;
    point.points = {{28, 28}};
    point.size = 4;
    point.color = {0, 0, 255, 255};

    for (eng::RenderCommand* command : std::initializer_list<eng::RenderCommand*>{&triangle, &line, &point}) {
        renderer.addCommand(command);
    }
    renderer.render();
    EXPECT_THAT(support::readPixel(2, 2), ElementsAre(0, 255, 0, 255));
    // The slanted edge runs where x + y = 16, so (2, 2) is inside the triangle and (14, 14) is
    // beyond it.
    EXPECT_THAT(support::readPixel(14, 14), ElementsAre(0, 0, 0, 255));
    EXPECT_THAT(support::readPixel(10, 20), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(support::readPixel(28, 28), ElementsAre(0, 0, 255, 255));
    EXPECT_EQ(renderer.getDrawnBatches(), 3);
}

TEST_F(Drawing, ARenderTextureIsCompleteWhenEndReturns) {
    // The render texture works with the director's renderer, so the commands for it are queued
    // there and not in the fixture's own.
    eng::Renderer& frame = *eng::Director::getInstance()->getRenderer();
    const auto target = eng::RenderTexture::create(8, 4);
    ASSERT_NE(target, nullptr);
    const auto red = quad({{2, 0}, {2, 4}}, {255, 0, 0, 255});
    eng::QuadCommand command;
    command.init(0, texture->getName(), program(eng::program_names::kTextureColor), eng::kBlendDisable, &red,
                 1);
    eng::CustomCommand before;
    frame.addCommand(&before);
    target->beginWithClear(0, 0, 1, 1);
    frame.addCommand(&command);
    target->end();
    // The frame keeps its own command, not the texture's.
    EXPECT_EQ(frame.countQueued(), 1U);
    // Empties the shared renderer while the local command still exists; otherwise its address
    // would stay in the queue after the test.
    frame.render();
    const std::vector<std::uint8_t> pixels = target->readPixels();
    ASSERT_EQ(pixels.size(), 8U * 4 * 4);
    std::vector<int> reds;
    for (std::size_t x = 0; x < 8; ++x) {
        // Takes the red byte of each pixel in the second row: 8 pixels to a row, 4 bytes to a
        // pixel. The quad covers columns 2 and 3.
        reds.push_back(pixels[(8 + x) * 4]);
    }
    EXPECT_THAT(reds, ElementsAre(0, 0, 255, 255, 0, 0, 0, 0));
    // The third byte is the blue of the first pixel, which only the clear colour has touched.
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(eng::RenderTexture::create(0, 4), nullptr);
    // The main frame buffer is bound again.
    EXPECT_THAT(support::readPixel(0, 0), ElementsAre(0, 0, 0, 255));
}

} // namespace
