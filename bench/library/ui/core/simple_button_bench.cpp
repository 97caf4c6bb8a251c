/*
 * Checks that many simple buttons stay cheap, both to draw and to touch. One benchmark draws 200
 * buttons of a shared texture and reports the batches; the other holds a finger on one button and
 * compares the time of a move among 10,000 buttons with that among 100. Touches enter through the
 * GL view, so the whole dispatch is timed, and a count kept by the button's listener shows that
 * the moves arrived.
 */
#include "bench/support/measure.h"
#include "bench/support/running_scene.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/render/gl_view.h"
#include "engine/render/program_names.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/gl_context.h"
#include "ui/core/qz_simple_button.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

using bench::kDesign;
using bench::runningScene;

// Buttons of one sprite each, all of one texture, in a grid of the design area.
std::vector<eng::RefPtr<QZSimpleButton>> buttonsOf(eng::Texture2D* texture, int count, eng::Node* parent) {
    std::vector<eng::RefPtr<QZSimpleButton>> buttons;
    for (int index = 0; index < count; ++index) {
        eng::RefPtr<QZSimpleButton> button(QZSimpleButton::create(eng::Sprite::createWithTexture(texture)));
        // Rows of 100 at a pitch of 9, which leaves a gap of 1 between sprites 8 wide: button 250
        // is in column 50 of row 2, at (454, 22).
        const int column = index % 100;
        const int row = index / 100;
        button->setPosition(static_cast<float>(column * 9 + 4), static_cast<float>(row * 9 + 4));
        parent->addChild(button.get());
        buttons.push_back(button);
    }
    return buttons;
}

eng::RefPtr<eng::Texture2D> whiteTexture() {
    const std::uint8_t texels[64 * 4] = {255};
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels, sizeof texels, eng::PixelFormat::RGBA8888, 8, 8, {8, 8});
    return texture;
}

// Goal: "drawCalls" 1 for 200 buttons of one texture.
void TwoHundredButtonsOfOneTexture(benchmark::State& state) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    runningScene();
    const auto texture = whiteTexture();
    const auto root = eng::makeRef<eng::Node>();
    const auto buttons = buttonsOf(texture.get(), 200, root.get());
    eng::Renderer renderer;
    renderer.setProjection(eng::Renderer::orthographic(kDesign));
    glViewport(0, 0, 1, 1);
    for (auto _ : state) {
        root->visit(renderer, eng::AffineTransform::identity(), true);
        renderer.render();
        glFinish();
    }
    state.counters["drawCalls"] = static_cast<double>(renderer.getDrawnBatches());
    eng::GLProgramCache::getInstance()->purge();
}
BENCHMARK(TwoHundredButtonsOfOneTexture);

// One finger pressed on one button among `count`, each with its own listener, moved within it.
class PressedAmong {
public:
    explicit PressedAmong(int count, eng::Texture2D* texture) : _root(eng::makeRef<eng::Node>()) {
        eng::Director::getInstance()->getRunningScene()->addChild(_root.get());
        _buttons = buttonsOf(texture, count, _root.get());
        // The listener captures this, so the object has to stay where it was built for as long as
        // the button can report a drag.
        _buttons.front()->addTargetWithActionForControlEvents(
            _buttons.front().get(), [this](eng::Control*, int) { ++moves; }, eng::Control::kDragInside);
        press(&eng::GLView::handleTouchesBegin, 4);
    }
    ~PressedAmong() {
        // The touch is cancelled while the buttons are still in the scene, and frees id 0 for the
        // next instance.
        press(&eng::GLView::handleTouchesCancel, 4);
        _root->removeFromParent();
    }
    // The x cycles through 3, 4 and 5, all inside the first button. It advances with the
    // listener's count, so it stands still if no move is heard.
    void move() { press(&eng::GLView::handleTouchesMove, static_cast<float>(3 + moves % 3)); }

    long moves = 0;

private:
    static void press(void (eng::GLView::*phase)(std::span<const eng::GLView::TouchPoint>), float x) {
        // Touch heights run down from the top and node positions up from the bottom, so this lands
        // on y 4, the middle of the first button.
        const eng::GLView::TouchPoint point{0, {x, kDesign.height - 4}};
        (eng::GLView::getInstance()->*phase)({&point, 1});
    }

    eng::RefPtr<eng::Node> _root;
    std::vector<eng::RefPtr<QZSimpleButton>> _buttons;
};

// The best time of 1,000 moves.
double thousandMoves(PressedAmong& pressed) {
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        // The minimum of 20 rounds drops those slowed by other work on the machine.
        best = std::min(best, bench::secondsOf([&] {
                            for (int move = 0; move < 1000; ++move) {
                                pressed.move();
                            }
                        }));
    }
    return best;
}

// Goal: "ratio" about 1, a move among 10,000 buttons over one among 100.
void TouchMoveAmongButtons(benchmark::State& state) {
    runningScene();
    const auto texture = whiteTexture();
    double few = 0;
    {
        // The block ends the first press and takes its 100 buttons off the scene before the 10,000
        // are added; both instances use touch 0.
        PressedAmong pressed(100, texture.get());
        few = thousandMoves(pressed);
        if (pressed.moves == 0) {
            state.SkipWithError("the pressed button heard no move");
        }
    }
    PressedAmong pressed(10'000, texture.get());
    for (auto _ : state) {
        pressed.move();
    }
    // Both sides of the ratio come from the same best-of-20 measurement, apart from the timed loop
    // above.
    state.counters["ratio"] = thousandMoves(pressed) / few;
    if (pressed.moves == 0) {
        state.SkipWithError("the pressed button heard no move");
    }
}
BENCHMARK(TouchMoveAmongButtons);

} // namespace
