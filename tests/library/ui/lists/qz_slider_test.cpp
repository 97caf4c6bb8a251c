#include "ui/lists/qz_slider.h"

#include "engine/core/ref.h"
#include "engine/render/texture_2d.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using support::runLua;

// An autoreleased white sprite of the size.
eng::Sprite* plainSprite(int width, int height) {
    support::useGLContext();
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width * height * 4), 255);
    auto texture = eng::makeRef<eng::Texture2D>();
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, width, height,
                          {static_cast<float>(width), static_cast<float>(height)});
    return eng::Sprite::createWithTexture(texture.get());
}

// Sliders at (100, 100), their lower left corner, known to Lua as `slider`, whose four handlers append
// "change ", "drag ", "press " and "release " to `calls`.
class Slider : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("slider = nil calls = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // A track of 220 x 20, a filled part of 200 x 10 and a thumb of 20 x 30: the track runs from x 100
    // to 320 at y 105 to 125, and the filled part's 200 points give the value from x 100.
    QZSlider* ninePatchSlider() {
        return place(QZSlider::create(support::plainSkin({220, 20}), support::plainSkin({200, 10}),
                                      support::plainSkin({20, 30}), {}));
    }
    // A track of 200 x 20, from x 100 to 300.
    QZSlider* spriteSlider() {
        return place(QZSlider::create(plainSprite(200, 20), plainSprite(200, 10), plainSprite(20, 30)));
    }
    QZSlider* place(QZSlider* slider) {
        EXPECT_NE(slider, nullptr);
        slider->setAnchorPoint({0, 0});
        slider->setPosition(100, 100);
        slider->setTag(7);
        director->getRunningScene()->addChild(slider);
        runLua(R"(
            calls = ''
            slider = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(7), 'QZSlider')
            local function note(what) return function(map)
                assert(map.self == slider)
                calls = calls .. what .. ' '
            end end
            slider:registerChangeScriptFunc(note('change'))
            slider:registerThumbDragScriptFunc(note('drag'))
            slider:registerThumbPressScriptFunc(note('press'))
            slider:registerThumbReleaseScriptFunc(note('release')))");
        return slider;
    }
    static void down(float x, float y = 115) { touch(&GLView::handleTouchesBegin, 0, x, y); }
    static void move(float x, float y = 115) { touch(&GLView::handleTouchesMove, 0, x, y); }
    static void up(float x, float y = 115) { touch(&GLView::handleTouchesEnd, 0, x, y); }
    static std::string calls() { return runLua("return calls"); }
};

TEST_F(Slider, TouchesOnTheSpriteFormSetTheShareOfTheTrackAndCutTheFilledPart) {
    QZSlider* slider = spriteSlider();
    EXPECT_EQ(slider->getContentSize(), (eng::Size{200, 30}));
    down(150);
    EXPECT_EQ(slider->getValue(), 25);
    EXPECT_EQ(slider->getThumbSprite()->getPosition().x, 50);
    EXPECT_EQ(slider->getProgressSprite()->getTextureRect().size.width, 50);
    EXPECT_TRUE(slider->isSelected());
    move(90);
    EXPECT_EQ(slider->getValue(), 0);
    move(360);
    EXPECT_EQ(slider->getValue(), 100);
    up(360);
    EXPECT_FALSE(slider->isSelected());
    // No press or release handler in the sprite form; the change handler at release only.
    EXPECT_EQ(calls(), "drag drag change ");

    // Touches stop at the allowed maximum, scripts do not.
    slider->setMaximumAllowedValue(80);
    down(290);
    EXPECT_EQ(slider->getValue(), 80);
    up(290);
    slider->setValue(95);
    EXPECT_EQ(slider->getValue(), 95);

    // A disabled slider refuses the touch, and shows its thumb dimmed.
    slider->setEnabled(false);
    EXPECT_EQ(slider->getThumbSprite()->getOpacity(), 128);
    down(150);
    up(150);
    EXPECT_EQ(slider->getValue(), 95);
}

TEST_F(Slider, SnappingAddsOrTakesOffTheRemainderAsScriptsExpect) {
    QZSlider* slider = ninePatchSlider();
    struct Case {
        float current;
        float pressedAt;
        float expected;
    };
    // Interval 10: a remainder above 5 at a press is added when the value grows, else taken off; one at or
    // below 5 leaves the value.
    for (const Case& press : {Case{20, 37, 44}, Case{20, 33, 20}, Case{60, 37, 30}, Case{20, 35, 20}}) {
        slider->setSnapInterval(0);
        slider->setValue(press.current);
        slider->setSnapInterval(10);
        down(100 + press.pressedAt * 2);
        EXPECT_EQ(slider->getValue(), press.expected) << press.current << " pressed at " << press.pressedAt;
        touch(&GLView::handleTouchesCancel, 0, 0, 0);
        slider->setSelected(false);
    }

    // While dragging the remainder must pass two thirds of the interval; the drag handler runs anyway.
    slider->setSnapInterval(0);
    slider->setValue(50);
    slider->setSnapInterval(10);
    runLua("calls = ''");
    down(200);
    move(172);
    EXPECT_EQ(slider->getValue(), 50);
    move(174);
    EXPECT_EQ(slider->getValue(), 30);
    // The press at 50 lay on the thumb.
    EXPECT_EQ(calls(), "press drag drag ");
    touch(&GLView::handleTouchesCancel, 0, 0, 0);

    // At the release the thumb's place is snapped again with the press threshold.
    for (const Case& release : {Case{0, 37, 30}, Case{0, 33, 33}}) {
        slider->setSnapInterval(0);
        down(100 + release.pressedAt * 2);
        EXPECT_EQ(slider->getValue(), release.pressedAt);
        slider->setSnapInterval(10);
        up(100 + release.pressedAt * 2);
        EXPECT_EQ(slider->getValue(), release.expected) << "released at " << release.pressedAt;
    }
}

TEST_F(Slider, OnlyATouchThatBeganOnTheThumbCallsThePressAndReleaseHandlers) {
    QZSlider* slider = ninePatchSlider();
    // The thumb lies over the track's left end, from x 90 to 110.
    down(250);
    EXPECT_EQ(slider->getValue(), 75);
    EXPECT_EQ(slider->getThumbScale9Sprite()->getPosition().x, 150);
    EXPECT_EQ(slider->getScrollView()->getViewSize(), (eng::Size{150, 10}));
    EXPECT_EQ(slider->getThumbScale9Sprite()->getColor(), (eng::Color3B{166, 166, 166}));
    move(260);
    up(260);
    EXPECT_EQ(slider->getThumbScale9Sprite()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(calls(), "drag change ");

    slider->setValue(0);
    runLua("calls = '' slider:setLiveDragging(true)");
    down(104);
    move(140);
    move(180);
    up(180);
    EXPECT_EQ(calls(), "press drag change drag change release change ");
    EXPECT_EQ(slider->getValue(), 40);
    // Refused touches never leave the thumb marked: a press on the thumb of a disabled slider and then
    // one on the track call no press handler.
    slider->setValue(0);
    runLua("calls = ''");
    slider->setEnabled(false);
    down(100);
    up(100);
    slider->setEnabled(true);
    down(250);
    up(250);
    EXPECT_EQ(calls(), "change ");
}

TEST_F(Slider, RangesKeepTheirOrderAndAnEmptyOneLaysOutAtTheStart) {
    QZSlider* slider = spriteSlider();
    slider->setMinimumValue(100);
    EXPECT_EQ(slider->getMaximumValue(), 101);
    EXPECT_EQ(slider->getValue(), 100);
    slider->setMaximumValue(50);
    EXPECT_EQ(slider->getMinimumValue(), 49);
    EXPECT_EQ(slider->getValue(), 50);
    // So large that adding one changes nothing: the range is empty, and the thumb stays at the start.
    slider->setMinimumValue(1e9F);
    EXPECT_EQ(slider->getMaximumValue(), slider->getMinimumValue());
    EXPECT_EQ(slider->getThumbSprite()->getPosition().x, 0);
    EXPECT_EQ(slider->getProgressSprite()->getTextureRect().size.width, 0);
    EXPECT_EQ(slider->valueForLocation({120, 0}), 1e9F);
}

TEST_F(Slider, KeepsThePartsItIsGivenAndReplacesNinePatchesInPlace) {
    QZSlider* slider = ninePatchSlider();
    eng::NinePatch* old = slider->getThumbScale9Sprite();
    const eng::Point place = old->getPosition();
    slider->setThumbScale9Sprite(support::plainSkin({4, 4}));
    slider->setThumbSprite(plainSprite(3, 3));
    slider->setProgressLayer(eng::Layer::create());
    eng::drainAutoreleasePool();
    eng::NinePatch* thumb = slider->getThumbScale9Sprite();
    EXPECT_EQ(thumb->getParent(), slider);
    EXPECT_EQ(thumb->getPosition(), place);
    EXPECT_EQ(thumb->getContentSize(), (eng::Size{20, 30}));
    EXPECT_EQ(slider->getThumbSprite()->getContentSize(), (eng::Size{3, 3}));
    EXPECT_NE(slider->getProgressLayer()->getParent(), slider);
    slider->setValue(50);
    EXPECT_EQ(thumb->getPosition().x, 100);
}

TEST_F(Slider, IsSafeToUseFromLuaWithoutInit) {
    EXPECT_EQ(runLua(R"(
        local slider = QZSlider:new()
        -- Its range is 0 to 0 until a bound is set.
        slider:setValue(30)
        slider:setMinimumValue(10)
        slider:needLayout()
        slider:setThumbOffset({ x = 3, y = 4 })
        slider:setProgressOffset({ x = 3, y = 4 })
        slider:setBackgroundScale9Sprite(nil)
        slider:setEnabled(false)
        slider:executeScriptFunc(5)
        slider:registerChangeScriptFunc(function() end)
        slider:unregisterChangeScriptFunc()
        return slider:getValue() .. ' ' .. slider:getMaximumValue() .. ' ' .. slider:getThumbOffset().x)"),
              "10 11 3");
}

} // namespace
