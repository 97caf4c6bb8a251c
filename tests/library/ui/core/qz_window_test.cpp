/*
 * Checks the window's layout, its content node, the touches it claims and its close handler, from
 * C++ and from Lua. The fixture puts one window into the running scene and binds it to a Lua
 * global, so both sides act on the same object. Close handlers append to a second global, which
 * the tests read back to see what ran and in which order. Taps are given in scene points and rely
 * on the window standing at the origin unless a test moves it.
 */
#include "ui/core/qz_window.h"

#include "engine/controls/color_layer.h"
#include "engine/core/ref.h"
#include "engine/script/lua_engine.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_button.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using support::runLua;

QZButton* closeButton() {
    return QZButton::create(nullptr, support::plainSkin({40, 40}));
}

eng::Node* titleLabel() {
    eng::Node* node = eng::Node::create();
    node->setContentSize({100, 30});
    return node;
}

// Holds the scene and the two Lua globals that the tests share. SetUp makes the GL context current
// before the scene is built, and TearDown clears the globals and collects them while the scene
// still stands, so that no script reference to a window outlives its test.
class Window : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("window = nil closes = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Known to Lua as `window`, whose close handler appends "index,tag " to `closes`.
    QZWindow* place(QZWindow* window) {
        // The script finds the window by this tag, so only one placed window may be in the scene
        // at a time. The same 5 comes back as map.tag in the close handler.
        window->setTag(5);
        director->getRunningScene()->addChild(window);
        runLua(R"(
            closes = ''
            window = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(5), 'QZWindow'))");
        return window;
    }
};

TEST_F(Window, LaysItsPartsOutAndTheTitleOnePointHigherOnEntering) {
    QZWindow* window =
        QZWindow::create({400, 300}, support::plainSkin({4, 4}), titleLabel(), closeButton(), false, nullptr);
    // The title is anchored at the middle of its top edge, so x 200 is half of 400, and its y is
    // the height of its upper edge. Entering the scene raises it from 279 to 280.
    EXPECT_EQ(window->getTitleLabel()->getPosition(), (eng::Point{200, 279}));
    EXPECT_EQ(window->getTitleLabel()->getAnchorPoint(), (eng::Point{0.5F, 1}));
    EXPECT_EQ(window->getCloseButton()->getPosition(), (eng::Point{396, 285}));
    EXPECT_EQ(window->getBackground()->getPosition(), (eng::Point{200, 150}));
    EXPECT_EQ(window->getBackground()->getContentSize(), (eng::Size{400, 300}));
    EXPECT_EQ(window->getCloseButton()->getParent(), window);
    place(window);
    EXPECT_EQ(window->getTitleLabel()->getPosition(), (eng::Point{200, 280}));
    // With the adapting off, a new layout must leave the title where the caller put it.
    window->setAdaptTitlePosition(false);
    window->getTitleLabel()->setPosition(1, 1);
    window->updataLayout();
    EXPECT_EQ(window->getTitleLabel()->getPosition(), (eng::Point{1, 1}));
    // A close button without a background is not added.
    const eng::RefPtr<QZWindow> bare =
        QZWindow::create({400, 300}, nullptr, nullptr, closeButton(), false, nullptr);
    EXPECT_EQ(bare->getCloseButton()->getParent(), nullptr);
}

TEST_F(Window, ChildrenAddedToTheWindowGoToItsContentHalfAWindowOff) {
    QZWindow* window =
        place(QZWindow::create({400, 300}, support::plainSkin({4, 4}), nullptr, nullptr, false, nullptr));
    // The background is there already but is not counted: the count covers the content's children
    // only.
    EXPECT_EQ(window->getChildrenCount(), 0);
    eng::Node* child = eng::Node::create();
    window->addChild(child, 3, 9);
    EXPECT_EQ(window->getChildrenCount(), 1);
    EXPECT_EQ(window->getChildByTag(9), child);
    EXPECT_NE(child->getParent(), window);
    // The content node lies at minus half of 400x300, so a child's own position is not measured
    // from the window's lower left corner.
    EXPECT_EQ(child->getParent()->getPosition(), (eng::Point{-200, -150}));
    EXPECT_EQ(
        runLua(
            "window:addChild(eng.Node:create()) return window:getChildrenCount() .. #window:getChildren()"),
        "22");
    window->removeChildByTag(9);
    EXPECT_EQ(child->getParent(), nullptr);
    runLua("window:removeAllChildren()");
    EXPECT_EQ(window->getChildrenCount(), 0);
    // Its own parts stay, and one taken out leaves the window itself.
    window->getBackground()->removeFromParent();
    EXPECT_EQ(window->getBackground()->getParent(), nullptr);
    // A resize must also work with the background out of the window, although getBackground still
    // returns it.
    window->setContentSize({100, 80});
    EXPECT_EQ(window->getChildren().size(), 0U);
}

TEST_F(Window, ItClaimsTouchesInItsContentOrEveryOneWithTheVeil) {
    QZWindow* window = place(QZWindow::create({200, 100}, nullptr, nullptr, nullptr, false, nullptr));
    window->setPosition(240, 160);
    // The content spans 140..340 across and 110..210 up.
    EXPECT_FALSE(window->getMaskLayer());
    int reached = 0;
    // Stands in for whatever lies under the window: it counts only the touches that the window
    // lets through. The tap at x 150 is inside 140..340 and is kept, the one at 360 is outside and
    // is counted.
    auto below = eng::makeRef<eng::EventListenerTouchOneByOne>();
    below->onTouchBegan = [&reached](eng::Touch*, eng::EventTouch*) {
        ++reached;
        return true;
    };
    events->addEventListenerWithFixedPriority(below.get(), 100);
    tap(150, 120);
    EXPECT_EQ(reached, 0);
    tap(360, 120);
    EXPECT_EQ(reached, 1);
    // Its own listener has no cancelled callback: a cancelled touch reports nothing to code.
    std::string types;
    window->addTouchEventListener(window,
                                  [&types](QZUIComponent*, int type) { types += std::to_string(type); });
    touch(&GLView::handleTouchesBegin, 0, 150, 120);
    touch(&GLView::handleTouchesCancel, 0, 150, 120);
    // Only the begin, type 0, is reported; the cancel adds no digit.
    EXPECT_EQ(types, "0");

    // The first window has to go before the next one is placed, since both carry the tag 5 and
    // both would claim touches.
    window->removeFromParent();
    QZWindow* veiled = place(QZWindow::create({200, 100}, nullptr, nullptr, nullptr, true, nullptr));
    ASSERT_NE(veiled->getMaskLayer(), nullptr);
    // The veil runs from -480 to 960 across and from -320 to 640 up, far beyond the 200x100
    // window, so the tap at (470, 310) is claimed too and the count stays at 1.
    EXPECT_EQ(veiled->getMaskLayer()->getContentSize(), (eng::Size{1440, 960}));
    EXPECT_EQ(veiled->getMaskLayer()->getPosition(), (eng::Point{-480, -320}));
    EXPECT_EQ(veiled->getMaskLayer()->getOpacity(), 127);
    tap(470, 310);
    EXPECT_EQ(reached, 1);
}

TEST_F(Window, CloseCallsTheHandlerWhichTheCloseButtonSharesAndRemovesNothing) {
    QZWindow* window = place(
        QZWindow::create({400, 300}, support::plainSkin({4, 4}), nullptr, closeButton(), false, nullptr));
    runLua(R"(
        window:registerCloseScriptFunc(function(map)
            closes = closes .. tostring(map.index or tolua.type(map.self)) .. ',' .. tostring(map.tag) .. ' '
        end)
        window:close()
        window:setIndex(3)
        window:close())");
    EXPECT_EQ(runLua("return closes"), "-1,5 3,5 ");
    EXPECT_EQ(window->getParent(), director->getRunningScene());
    // The button's tap runs the same function with the button's table.
    tap(396, 285);
    EXPECT_EQ(runLua("return closes"), "-1,5 3,5 QZButton,nil ");
    runLua("window:registerCloseScriptFunc(function() closes = 'again' end)");
    // Past the double tap's 200 ms.
    director->mainLoop(std::chrono::milliseconds(300));
    tap(396, 285);
    // The new function assigns instead of appending, so the earlier text is gone: the button now
    // runs the new handler.
    EXPECT_EQ(runLua("return closes"), "again");
}

// Without a close button the handler was released but kept, and close called a function that was gone.
TEST_F(Window, WithoutACloseButtonTheHandlerIsDroppedAndCloseRunsNothing) {
    // Counted before the window exists, so a reference that the registration left behind would
    // make the last comparison fail.
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    place(QZWindow::create({400, 300}, support::plainSkin({4, 4}), nullptr, nullptr, false, nullptr));
    runLua("window:registerCloseScriptFunc(function() closes = 'called' end) window:close()");
    EXPECT_EQ(runLua("return closes"), "");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers);
}

TEST_F(Window, OneMadeByNewIsSafeToCall) {
    // The result is the parts joined together: 1 child, nil background, index 4294967295, veil
    // width 5, nil from the create without arguments, and policy 0. The index is -1 read as an
    // unsigned 32-bit number, while the close handler gets it as -1.
    EXPECT_EQ(runLua(R"(
        local bare = QZWindow:new()
        bare:addChild(eng.Node:create())
        bare:registerCloseScriptFunc(function() end)
        bare:close()
        bare:updataLayout()
        bare:setContentSize(10, 10)
        bare:showCloseButton(false)
        bare:setMaskLayer(eng.ColorLayer:create({r = 1, g = 2, b = 3, a = 4}, 5, 6))
        return bare:getChildrenCount() .. tostring(bare:getBackground()) .. bare:getIndex() ..
            bare:getMaskLayer():getContentSize().width .. tostring(QZScrollBox:create()) ..
            QZScrollBox:new():getHScrollPolicy())"),
              "1nil42949672955nil0");
}

} // namespace
