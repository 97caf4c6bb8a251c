/*
 * Checks a progress bar by its numbers and by the pixels it draws. Parts of a single colour are
 * laid out at known places, so a row of pixels read back shows which part is visible at each point
 * and how far the bar is filled. The bar comes in two forms: nine-patch layers cut by a scissor,
 * which drain one after another, and a sprite whose texture rectangle is narrowed. Other checks
 * cover how value, minimum and maximum act on each other, when changes are announced, and handlers
 * that release the bar while it is at work.
 */
#include "ui/lists/qz_progress_bar.h"

#include "engine/core/director.h"
#include "engine/scene/color_node.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using Pixel = std::array<int, 4>;
using support::readPixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Counts the value-changed events of a bar, and what the value and layer were at each.
struct Announcements {
    // The handler keeps a pointer to this object, so the object must stay in place as long as the
    // bar may announce changes. The bar is its own target and also arrives as the sender.
    void listen(QZProgressBar* bar) {
        bar->addTargetWithActionForControlEvents(
            bar,
            [this](eng::Ref* sender, int) {
                auto* changed = dynamic_cast<QZProgressBar*>(sender);
                values.push_back(changed->getValue());
                layers.push_back(changed->getProgressIndexLua());
            },
            eng::Control::kValueChanged);
    }
    std::vector<float> values;
    std::vector<int> layers;
};

class ProgressBar : public support::SceneDrawing {
protected:
    // A patch of one colour at the size.
    static eng::NinePatch* patch(const Pixel& colour, eng::Size size) {
        // Nine equal texels form a 3x3 image. Its middle texel is the part that stretches, so the
        // patch can take a size such as 24x8 and stay one colour.
        std::vector<std::uint8_t> texels;
        for (int texel = 0; texel < 9; ++texel) {
            texels.insert(texels.end(), colour.begin(), colour.end());
        }
        eng::NinePatch* made = eng::NinePatch::createWithTexture(textureFromBottomRow(3, 3, texels).get(),
                                                                 {{0, 0}, {3, 3}}, {{1, 1}, {1, 1}});
        made->setContentSize(size);
        return made;
    }
    // Unlike a patch, the sprite takes its size from the image, so the texture is made as large as
    // the sprite should be.
    static eng::Sprite* sprite(const Pixel& colour, int wide, int high) {
        std::vector<std::uint8_t> texels;
        for (int texel = 0; texel < wide * high; ++texel) {
            texels.insert(texels.end(), colour.begin(), colour.end());
        }
        return eng::Sprite::createWithTexture(textureFromBottomRow(wide, high, texels).get());
    }
    // A track of 24x8 from (0, 0) and a bar of 20x4 from (2, 2), at the world's origin.
    static eng::RefPtr<QZProgressBar> ninePatchBar(bool trackOnTop = false) {
        eng::RefPtr<QZProgressBar> bar = QZProgressBar::create(patch(kRed, {24, 8}), patch(kGreen, {20, 4}),
                                                               {{0, 0}, {20, 4}}, trackOnTop);
        placed(bar.get());
        return bar;
    }
    static eng::RefPtr<QZProgressBar> layeredBar() {
        // Layers are listed in the order they drain: green, then blue, then white.
        eng::RefPtr<QZProgressBar> bar = QZProgressBar::create(
            patch(kRed, {24, 8}), {patch(kGreen, {20, 4}), patch(kBlue, {20, 4}), patch(kWhite, {20, 4})},
            {{0, 0}, {20, 4}}, false);
        placed(bar.get());
        return bar;
    }
    static void placed(QZProgressBar* bar) {
        // A failed ASSERT in a helper leaves the helper alone, not the test that called it.
        ASSERT_NE(bar, nullptr);
        // With the anchor in the lower left corner, the bar's own coordinates equal those of the
        // pixels read.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(0, 0);
    }
    // The colours along the bar's middle row, from its left end for 22 points.
    std::vector<Pixel> row(QZProgressBar* bar) {
        // Clears first, since pixels of an earlier drawing would otherwise show where this one
        // leaves gaps.
        glClear(GL_COLOR_BUFFER_BIT);
        draw({bar});
        std::vector<Pixel> found;
        for (int x = 0; x < 22; ++x) {
            // Height 3 lies within both the track, 0 to 8, and the bar, 2 to 6. The 22 points are
            // 2 of track followed by the bar's 20.
            found.push_back(readPixel(x, 3));
        }
        return found;
    }
    // The row of a bar from 2 to 22 whose first `filled` points are of one colour and the rest of the other.
    static std::vector<Pixel> expected(int filled, const Pixel& fill, const Pixel& rest,
                                       bool fromRight = false) {
        // The two points left of the bar show the red track.
        std::vector<Pixel> pixels{kRed, kRed};
        for (int x = 0; x < 20; ++x) {
            // From the right, 5 filled points are those with 20 - x <= 5, that is x from 15 to 19.
            pixels.push_back((fromRight ? 20 - x <= filled : x < filled) ? fill : rest);
        }
        return pixels;
    }
};

TEST_F(ProgressBar, ANinePatchBarFillsTheFractionOfItsValueRoundedUpToWholePoints) {
    const eng::RefPtr<QZProgressBar> bar = ninePatchBar();
    EXPECT_EQ(bar->getContentSize(), (eng::Size{24, 8}));
    EXPECT_EQ(bar->getValue(), 100); // a new one is full
    EXPECT_EQ(row(bar.get()), expected(20, kGreen, kRed));
    struct Case {
        float maximum;
        float value;
        int filled;
    };
    // 0.1 of 100 is 0.02 of a point and still shows as 1; 250 of 100 fills no more than the 20
    // points there are; 10 of 40 is a quarter, 5 points.
    for (const Case& shown : {Case{100, 50, 10}, Case{100, 0.1F, 1}, Case{100, 0, 0}, Case{100, 250, 20},
                              Case{40, 10, 5}, Case{0, 0, 20}}) {
        // The maximum goes first, because the value is held against the maximum in force when it
        // is set.
        bar->setMaxValue(shown.maximum);
        bar->setValue(shown.value);
        EXPECT_EQ(row(bar.get()), expected(shown.filled, kGreen, kRed))
            << shown.value << " of " << shown.maximum;
    }
    // At a maximum of 0 the bar is full, and says so.
    EXPECT_EQ(bar->getProgress(), 1);

    // With the track on top, the track hides the bar.
    const eng::RefPtr<QZProgressBar> under = ninePatchBar(true);
    under->setValue(50);
    // The whole row is the track's red, although the bar is half full.
    EXPECT_EQ(row(under.get()), expected(0, kGreen, kRed));
}

TEST_F(ProgressBar, InAScaledStageTheClipFollowsTheScale) {
    // A parent at half scale: the track takes (0, 0) to (12, 4) and the bar (1, 1) to (11, 3). The
    // content scale factor changes nothing that is drawn.
    struct Stage {
        float scale;
        float contentScaleFactor;
        bool mirrored;
        std::vector<Pixel> row; // y = 2, x from 0
    };
    // Short names keep each expected row on one line; `n` is the untouched background beyond the
    // track.
    const Pixel r = kRed;
    const Pixel g = kGreen;
    const Pixel n{0, 0, 0, 0};
    eng::Director* director = eng::Director::getInstance();
    // Half of the scaled bar is 5 pixels: 1 to 5 when filled from the left, 6 to 10 when mirrored.
    // Pixel 12 lies past the track's end.
    for (const Stage& stage : {Stage{0.5F, 1, false, {r, g, g, g, g, g, r, r, r, r, r, r, n}},
                               Stage{0.5F, 1, true, {r, r, r, r, r, r, g, g, g, g, g, r, n}},
                               Stage{0.5F, 2, false, {r, g, g, g, g, g, r, r, r, r, r, r, n}}}) {
        // Set before the parts are made, so that they are created under the factor being checked.
        director->setContentScaleFactor(stage.contentScaleFactor);
        const eng::RefPtr<eng::Node> stageNode(eng::Node::create());
        stageNode->setScale(stage.scale);
        const eng::RefPtr<QZProgressBar> bar = ninePatchBar();
        bar->setFlix(stage.mirrored);
        stageNode->addChild(bar.get());
        bar->setValue(50);
        glClear(GL_COLOR_BUFFER_BIT);
        draw({stageNode.get()});
        std::vector<Pixel> found;
        for (int x = 0; x < 13; ++x) {
            found.push_back(readPixel(x, 2));
        }
        EXPECT_EQ(found, stage.row) << "scale " << stage.scale << ", factor " << stage.contentScaleFactor
                                    << (stage.mirrored ? ", mirrored" : "");
    }
    // The director is shared with other tests, so the factor is put back.
    director->setContentScaleFactor(1);
}

TEST_F(ProgressBar, AMirroredBarFillsFromItsRightEndForGood) {
    const eng::RefPtr<QZProgressBar> bar = ninePatchBar();
    bar->setFlix(true);
    bar->setValue(25);
    // A quarter of 20 points, counted from the right end.
    EXPECT_EQ(row(bar.get()), expected(5, kGreen, kRed, true));
    // Turning the mirroring off has no effect once it is on: the half-full bar below still fills
    // from the right.
    bar->setFlix(false);
    bar->setValue(50);
    EXPECT_EQ(row(bar.get()), expected(10, kGreen, kRed, true));

    // Mirrored before it has its parts, as a bar made by new from a script may be.
    const auto early = eng::makeRef<QZProgressBar>();
    // The request is kept until the parts arrive and then applies to them.
    early->setFlix(true);
    ASSERT_TRUE(
        early->initWithSprites(patch(kRed, {24, 8}), patch(kGreen, {20, 4}), {{0, 0}, {20, 4}}, false));
    placed(early.get());
    early->setValue(25);
    EXPECT_EQ(row(early.get()), expected(5, kGreen, kRed, true));
}

TEST_F(ProgressBar, ASpriteBarStartsEmptyAndCutsItsTextureToTheFilledWidth) {
    const eng::RefPtr<QZProgressBar> bar = QZProgressBar::create(sprite(kRed, 24, 8), sprite(kGreen, 20, 4));
    placed(bar.get());
    // A nine-patch bar starts full, a sprite bar at 0.
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getProgressWidth(), 20);
    bar->setValue(25);
    // The filled part is cut from the texture itself: a quarter of 20 is 5. The effect's position
    // follows the end of the fill.
    EXPECT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 5);
    EXPECT_EQ(bar->getEffectSkinPos().x, 5);
    // The sprite bar begins at x 0 rather than 2, so the row is put together here instead of by
    // `expected`.
    std::vector<Pixel> pixels(22, kRed);
    std::fill_n(pixels.begin(), 5, kGreen);
    EXPECT_EQ(row(bar.get()), pixels);
    bar->setBarSkinPosition(2, 4);
    EXPECT_EQ(bar->getBarSkinPosition(), (eng::Point{2, 4}));
    bar->setTrackSkinPosition(13, 4);
    EXPECT_EQ(bar->getTrackSkinPosition(), (eng::Point{13, 4}));
    // An image that makes no sprite leaves the bar as it was.
    bar->setBarSkin("Image/no-such-file.png");
    // The old sprite must still be a child, not merely remembered.
    EXPECT_EQ(bar->getProgressSprite()->getParent(), bar.get());
}

TEST_F(ProgressBar, LayersDrainOneAfterAnotherAndEachStartsFull) {
    const eng::RefPtr<QZProgressBar> bar = layeredBar();
    // Declared after the bar and filled by it, so the vectors list each announcement in order.
    Announcements heard;
    heard.listen(bar.get());
    EXPECT_EQ(bar->getProgressIndexLua(), 1);
    bar->setValue(50);
    EXPECT_EQ(row(bar.get()), expected(10, kGreen, kBlue)); // the next layer lies beneath

    // Emptying a layer that has a successor refills the bar: the value reads 100 again, and the
    // next layer is active.
    bar->setValue(0);
    EXPECT_EQ(bar->getValue(), 100);
    EXPECT_EQ(bar->getProgressIndexLua(), 2);
    // Both announcements come after the refill, and tell the new layer.
    EXPECT_EQ(heard.values, (std::vector<float>{50, 100, 100}));
    EXPECT_EQ(heard.layers, (std::vector<int>{1, 2, 2}));
    bar->setValue(50);
    EXPECT_EQ(row(bar.get()), expected(10, kBlue, kWhite));
    // Placing the bar where it is moves the layers beneath, and leaves the active one in its clip.
    bar->setBarSkinPosition(2, 4);
    EXPECT_EQ(row(bar.get()), expected(10, kBlue, kWhite));

    // Drains the second layer. The third is the last, so emptying that one leaves the value at 0
    // and the index where it is.
    bar->setValue(0);
    EXPECT_EQ(bar->getProgressIndexLua(), 3);
    bar->setValue(0);
    EXPECT_EQ(bar->getProgressIndexLua(), 3);
    EXPECT_EQ(bar->getValue(), 0);
    // With the last layer empty nothing lies beneath, and the track shows along the whole length.
    EXPECT_EQ(row(bar.get()), expected(0, kWhite, kRed));
    EXPECT_EQ(bar->getProgressVector().size(), 3U); // drained layers stay listed

    // New layers start again from the first, full.
    bar->setProgressVector({patch(kBlue, {20, 4}), patch(kGreen, {20, 4})});
    EXPECT_EQ(bar->getProgressIndexLua(), 1);
    // A quarter of the first new layer, with the second visible behind it.
    bar->setValue(25);
    EXPECT_EQ(row(bar.get()), expected(5, kBlue, kGreen));
}

TEST_F(ProgressBar, BadLayersAndIndexesAreRefusedAndALayerOfNoWidthGivesWay) {
    // An empty list, a null among the layers, a missing track and a missing bar each yield no bar
    // at all.
    EXPECT_EQ(QZProgressBar::create(patch(kRed, {24, 8}), QZProgressBar::Layers{}, {}, false), nullptr);
    EXPECT_EQ(QZProgressBar::create(patch(kRed, {24, 8}), {patch(kGreen, {20, 4}), nullptr}, {}, false),
              nullptr);
    EXPECT_EQ(QZProgressBar::create(nullptr, patch(kGreen, {20, 4}), {}, false), nullptr);
    EXPECT_EQ(QZProgressBar::create(sprite(kRed, 2, 2), nullptr), nullptr);

    const eng::RefPtr<QZProgressBar> bar = layeredBar();
    // A refused list leaves the three layers in place.
    bar->setProgressVector({});
    bar->setProgressVector({nullptr});
    EXPECT_EQ(bar->getProgressVector().size(), 3U);
    // An index below the first is raised to 0.
    bar->setProgressIndex(-2);
    EXPECT_EQ(bar->getProgressIndex(), 0);
    bar->setProgressIndex(7); // past the last layer: the bar empties and stays so
    bar->setValue(0);
    EXPECT_EQ(bar->getValue(), 0);

    // A layer of no width drains at once, and the one after it takes over.
    bar->setProgressVector({patch(kGreen, {20, 4}), patch(kBlue, {0, 4}), patch(kWhite, {20, 4})});
    // Draining the first layer makes the second active; being 0 wide it gives way within the same
    // call, so the index goes from 1 to 3.
    bar->setValue(0);
    EXPECT_EQ(bar->getProgressIndexLua(), 3);
    EXPECT_EQ(bar->getValue(), 100);
    // Here the first layer gives way as soon as the list is set. The second has no successor and
    // stays, which keeps this from running on past the end.
    bar->setProgressVector({patch(kGreen, {0, 4}), patch(kBlue, {0, 4})});
    EXPECT_EQ(bar->getProgressIndexLua(), 2);
}

TEST_F(ProgressBar, TheScissorStaysUsableWhenItLeavesTheBar) {
    const eng::RefPtr<QZProgressBar> bar = ninePatchBar();
    QZScissor* scissor = bar->getScissor();
    // The bar holds its own reference to the scissor, so taking it out of the tree does not
    // destroy it.
    scissor->removeFromParent();
    bar->setValue(30);
    // 30 of 100 over a width of 20 is 6.
    EXPECT_EQ(scissor->getViewSize().width, 6);
    bar->setScissor(nullptr);
    bar->setValue(40); // lays nothing out
    // The value is kept even with no scissor to size.
    EXPECT_EQ(bar->getValue(), 40);
}

TEST_F(ProgressBar, AHandlerThatLetsTheBarGoEndsWhatWasUnderWay) {
    // The bar's one holder lets it go when a value is announced, in the middle of each of these.
    const std::vector<std::function<void(QZProgressBar*)>> calls{
        [](QZProgressBar* bar) {
            // Setting new layers announces a value, so the handler below runs before this call has
            // finished.
            bar->setProgressVector({patch(kBlue, {20, 4}), patch(kWhite, {20, 4})});
        },
        [](QZProgressBar* bar) {
            bar->initWithSprites(patch(kRed, {24, 8}), {patch(kBlue, {20, 4}), patch(kWhite, {20, 4})},
                                 {{0, 0}, {20, 4}}, false);
        },
    };
    for (const auto& call : calls) {
        const eng::RefPtr<eng::Node> holder(eng::Node::create());
        // The temporary reference ends with this statement, so the pointer depends on the
        // autorelease pool until the holder takes the bar.
        QZProgressBar* bar = layeredBar().get();
        holder->addChild(bar);
        // Empties the pool so that the holder is the bar's one owner; otherwise the handler's
        // removal would not release it.
        eng::drainAutoreleasePool();
        bar->addTargetWithActionForControlEvents(
            bar, [](eng::Ref* sender, int) { dynamic_cast<eng::Node*>(sender)->removeFromParent(); },
            eng::Control::kValueChanged);
        // `bar` must not be used after this call, as the handler may have let it go.
        call(bar);
        eng::drainAutoreleasePool();
        EXPECT_TRUE(holder->getChildren().empty());
    }
}

TEST_F(ProgressBar, EveryLayoutResetsTheMinimumAndTheLimitsKeepApart) {
    const eng::RefPtr<QZProgressBar> bar = ninePatchBar();
    Announcements heard;
    heard.listen(bar.get());
    // Places the value below the coming minimum, so that the minimum has to lift it to 10.
    bar->setValue(5);
    bar->setMinimumValue(10);
    EXPECT_EQ(bar->getValue(), 10);
    // The layout that follows the change sets the minimum back to 0, while the allowed minimum
    // keeps the 10.
    EXPECT_EQ(bar->getMinimumValue(), 0);
    EXPECT_EQ(bar->getMinimumAllowedValue(), 10);
    // A minimum at or above the maximum pushes the maximum to one above it, 150 + 1.
    bar->setMinimumValue(150);
    EXPECT_EQ(bar->getMaximumValue(), 151);

    bar->setMaximumValue(100);
    // Forgets the announcements so far, so that what follows counts setMaxAndValue alone.
    heard.values.clear();
    // Neither number changes, so nothing is announced; changing both in the next call makes one
    // announcement, not two.
    bar->setMaxAndValue(100, 100);
    EXPECT_TRUE(heard.values.empty());
    bar->setMaxAndValue(200, 150);
    EXPECT_EQ(heard.values, (std::vector<float>{150}));
    EXPECT_EQ(bar->getMaximumAllowedValue(), 200);
    // A fraction of the range: 0.25 of 0 to 200 is 50.
    bar->setProcess(0.25F);
    EXPECT_EQ(bar->getValue(), 50);
    EXPECT_EQ(bar->getProgress(), 0.25F);

    // With no range left the value is 0, yet the fraction is given as 1 and the bar is drawn full,
    // as there is nothing to divide by.
    bar->setMaximumValue(0);
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getProgress(), 1);
    EXPECT_EQ(row(bar.get()), expected(20, kGreen, kRed));
}

TEST_F(ProgressBar, ScriptsReachTheBarAndItsLayers) {
    // The first layer drains at value 0, giving two announcements that both already read 100. 20
    // of 50 is 0.4, which clips the 20-wide layer to 8. A list with one wrong entry is refused as
    // a whole, so the two layers stay. The change handler raises an error, so the script would
    // fail if setting the value ever ran it.
    EXPECT_EQ(support::runLua(R"(
        local function part(width)
            local patch = eng.NinePatch:new()
            patch:setContentSize({width = width, height = 4})
            return patch
        end
        local bar = QZProgressBar:create(part(24), {part(20), part(20)}, {x = 0, y = 0, width = 20, height = 4}, false)
        local heard = {}
        bar:registerControlEventHandler(function() heard[#heard + 1] = bar:getValue() end, 256)
        bar:setValue(0)
        assert(bar:getProgressIndexLua() == 2 and #bar:getProgressVector() == 2, "the second layer")
        assert(#heard == 2 and heard[1] == 100, "two announcements")
        bar:setMaxAndValue(50, 20)
        assert(bar:getMaxValue() == 50 and math.abs(bar:getProgress() - 0.4) < 1e-6, "max and value")
        assert(bar:getScissor():getViewSize().width == 8, "clipped")
        bar:setProgressVector({part(20), "no layer"})
        assert(#bar:getProgressVector() == 2, "a bad list is refused")
        assert(QZProgressBar:create(part(24), {}, {x = 0, y = 0, width = 1, height = 1}, false) == nil)
        local sprites = QZProgressBar:create(eng.Sprite:new(), eng.Sprite:new())
        assert(sprites:getValue() == 0, "a sprite bar starts empty")
        bar:registerChangeScriptFunc(function() error("never called") end)
        bar:setValue(10)
        local point = bar:getEffectSkinAnchorPoint()
        return point.x == 0 and point.y == 0
    )"),
              "true");
}

TEST_F(ProgressBar, OneMadeByNewIsSafeToCall) {
    // Without parts no layout takes place, so the minimum of 5 stays in force, and with a maximum
    // of 60 the fraction 0.5 gives 5 + 0.5 * 55 = 32.5. The later calls leave that value alone. It
    // is read before initWithSprites, which sets the bar to 100.
    EXPECT_EQ(support::runLua(R"(
        local bar = QZProgressBar:new()
        bar:setValue(30)
        bar:setMinimumValue(5)
        bar:setMaximumValue(50)
        bar:setMaxAndValue(60, 10)
        bar:setProcess(0.5)
        bar:needLayout(0)
        bar:setFlix(true)
        bar:setBarSkinPosition(1, 2)
        bar:setTrackSkinPosition(1, 2)
        bar:setBarSkin("Image/none.png")
        bar:setTrackSkin("Image/none.png")
        bar:setProgressVector({eng.NinePatch:new()})
        bar:setProgressIndex(3)
        assert(bar:getBarSkinPosition().x == 0 and bar:getTrackSkinPosition().x == 0)
        assert(bar:getScissor() == nil and #bar:getProgressVector() == 0)
        local value = bar:getValue()
        local track = eng.NinePatch:new()
        track:setContentSize({width = 24, height = 8})
        assert(bar:initWithSprites(track, {eng.NinePatch:new()}, {x = 0, y = 0, width = 1, height = 1}, false))
        assert(bar:getValue() == 100 and bar:getScissor() ~= nil, "made whole afterwards")
        return value
    )"),
              "32.5");
}

} // namespace
