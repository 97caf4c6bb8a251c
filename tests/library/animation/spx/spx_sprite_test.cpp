/*
 * Drives a sprite node step by step and checks which frame of an action plays, which frame scripts
 * run on the way and which tiles are then shown. NextFrame moves the sequence by hand and Update
 * moves it by the clock, while the tiles follow at the next Render. The cases with handlers run as
 * Lua chunks, since a handler may change, replay or even destroy the node that is calling it, and
 * their results come back as one string.
 */
#include "animation/spx/spx_sprite.h"

#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_manager.h"
#include "engine/core/director.h"
#include "tests/library/animation/spx/spx_fixture.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;

class SpxSpriteTest : public spx_test::SpxFiles {
protected:
    eng::RefPtr<SPX_Sprite> hero() {
        eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
        // EXPECT is used because an ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(node);
        return node;
    }

    // The sequence index after each of `steps` NextFrame calls, and "|" where play-end turned on.
    static std::string play(SPX_Sprite& node, int steps) {
        std::string shown;
        for (int step = 0; step < steps; ++step) {
            node.NextFrame();
            shown += std::to_string(node.GetSequenceIndex()) + (node.IsPlayEnd() ? "|" : "") + ' ';
        }
        return shown;
    }
};

TEST_F(SpxSpriteTest, LoopsCountPassesAndZeroAndOneBothPlayOnce) {
    struct Case {
        int loops;
        const char* shown;
    };
    // The action walk has frames 0 to 3. With 2 loops the first pass wraps to 0 and marks an end,
    // while the second stays on 3 and stops, so every further step repeats 3 with the mark. With
    // -1 each pass wraps and the node never stops.
    for (const Case& expected : {Case{2, "1 2 3 0| 1 2 3 3| 3| "}, Case{1, "1 2 3 3| 3| 3| 3| 3| 3| "},
                                 Case{0, "1 2 3 3| 3| 3| 3| 3| 3| "}, Case{-1, "1 2 3 0| 1 2 3 0| 1 "}}) {
        const auto node = hero();
        // Going through idle makes the next call a real change of action, whatever action the node
        // began with.
        node->SetAction("idle");
        node->SetAction("walk", 0, expected.loops);
        EXPECT_EQ(play(*node, 9), expected.shown) << "loops " << expected.loops;
        EXPECT_EQ(node->isStopped(), expected.loops >= 0);
    }
}

TEST_F(SpxSpriteTest, TicksMoveOneFrameAtMostAndDelaysScale) {
    const auto node = hero();
    node->SetDelay(100);
    node->SetAction("walk", 0, -1, 1.5F);
    // The delay of 100 is multiplied by the scale of 1.5. The ticks below are placed around the
    // resulting 150: 149 is just too early.
    EXPECT_EQ(node->GetSequenceFrameDelay(), 150U);
    const std::uint32_t start = eng::Director::getInstance()->getFrameTime();
    node->Update(start + 149);
    EXPECT_EQ(node->GetSequenceIndex(), 0);
    node->Update(start + 10'000);
    EXPECT_EQ(node->GetSequenceIndex(), 1) << "a long pause still moves one frame";
    // Only 100 have passed since the last move, less than 150. The time left over from the long
    // pause is not saved up, or this tick would move another frame.
    node->Update(start + 10'100);
    EXPECT_EQ(node->GetSequenceIndex(), 1);

    // The product would be -200. It has to be held at 0, because as an unsigned delay it would
    // become a huge number and the frame would hardly ever move.
    node->SetAction("walk", 0, -1, -2.0F);
    EXPECT_EQ(node->GetSequenceFrameDelay(), 0U) << "a negative scale lasts no time";
}

TEST_F(SpxSpriteTest, GotoAndPlayOnlyWhenStoppedAndGotoAndStopOnlyWhenPlaying) {
    const auto node = hero();
    // A new node is already playing, so this first call is ignored. The targets differ from call
    // to call, so the index shows which calls took effect.
    node->gotoAndPlay(2);
    EXPECT_EQ(node->GetSequenceIndex(), 0) << "playing already";
    node->gotoAndStop(2);
    EXPECT_EQ(node->GetSequenceIndex(), 2);
    node->gotoAndStop(1);
    EXPECT_EQ(node->GetSequenceIndex(), 2) << "stopped already";
    node->gotoAndPlay(3);
    EXPECT_EQ(node->GetSequenceIndex(), 3);
    EXPECT_FALSE(node->isStopped());
}

TEST_F(SpxSpriteTest, FrameScriptsFireOnceWithTheirResultAndChangingTheActionNotifies) {
    // A script is added with a frame and a number of finished passes. The ones for frame 3, for -1
    // and for 7, which is past the end, all run at the fourth step, when the first pass ends; the
    // one for frame 0 after 2 passes runs at the eighth. Handlers run inside NextFrame, so their
    // entries come before the index of that step. The result is 0 for a script that came due and
    // -1 for one cut off by a change of action.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
        node:SetAction("walk")
        log = {}
        node:addFrameScript(function(t) log[#log + 1] = "two:" .. t.result end, "", 0, 2)
        node:addFrameScript(function(t) log[#log + 1] = "wrap" end, "", -1, 0)
        node:addFrameScripts(function(t) log[#log + 1] = "each" end, "", {3, 7}, 0)
        for i = 1, 8 do node:NextFrame() log[#log + 1] = node:GetSequenceIndex() end
        node:addFrameScript(function(t) log[#log + 1] = "cut:" .. t.result end, "", 2, 0)
        node:SetAction("idle")
        return table.concat(log, " ")
    )"),
              "1 2 3 wrap each each 0 1 2 3 two:0 0 cut:-1");
}

TEST_F(SpxSpriteTest, AHandlerMayChangeTheActionAddScriptsOrDestroyTheNode) {
    // The first NextFrame runs `again`, which adds itself back, and then the script of frame 1,
    // which switches to idle. That change calls the added script a second time, hence 2idle0. In
    // the second half the handler removes the node from the scene and drops Lua's hold on it while
    // NextFrame is still running, so the step must not use the node freely afterwards.
    EXPECT_EQ(runLua(R"(
        local scene = eng.Node:create()
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
        scene:addChild(node)
        node:SetAction("walk")
        local calls = 0
        local function again(t)
            calls = calls + 1
            node:addFrameScript(again, "", 0, 0)
        end
        node:addFrameScript(again, "", 0, 0)
        node:addFrameScript(function() node:SetAction("idle") end, "", 1, 0)
        node:NextFrame()
        local first = calls .. node:GetActionName(-1) .. node:GetSequenceIndex()
        node:SetAction("walk")
        node:addFrameScript(function() node:removeFromParent() node = nil collectgarbage() end, "", 0, 0)
        scene:getChildren()[1]:NextFrame()
        return first .. " " .. scene:getChildrenCount()
    )"),
              "2idle0 0")
        << "the script added back is told of the change of action, and comes due no sooner";
}

TEST_F(SpxSpriteTest, AHandlerAtTheEndOfAPassMayPlayTheSameActionAgain) {
    // With one loop the fourth step would normally give 3 with the end mark. The script due after
    // one pass starts walk again during that step, so the step shows 0 without a mark and the
    // fifth goes on to 1.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
        node:SetAction("walk", 0, 1)
        node:addFrameScript(function() node:SetAction("walk", 0, 1) end, "", 0, 1)
        local log = {}
        for i = 1, 5 do
            node:NextFrame()
            log[#log + 1] = node:GetSequenceIndex() .. (node:IsPlayEnd() and "|" or "")
        end
        return table.concat(log, " ")
    )"),
              "1 2 3 0 1")
        << "the pass that the script began is not ended by the step that called it";
}

TEST_F(SpxSpriteTest, HidingAMissingActionShowsTheSameActionAgainLater) {
    const auto node = hero();
    node->SetAction("walk");
    node->Render();
    SPX_FrameNode* frames = node->getFrameNode();
    ASSERT_EQ(frames->getTiles().size(), 1U);
    EXPECT_TRUE(frames->getTiles()[0]->isVisible());

    // The last argument asks for the node to be hidden when the action does not exist; the
    // sequence index is then -1.
    node->SetAction("missing", 0, -1, 1.0F, true);
    node->Render();
    EXPECT_FALSE(frames->getTiles()[0]->isVisible());
    EXPECT_EQ(node->GetSequenceIndex(), -1);

    node->gotoAndPlay(-1);
    // This is the same frame that was drawn before the hiding. If the node still remembered it as
    // shown, Render would take it as unchanged and leave its tile hidden.
    node->SetAction("walk");
    node->Render();
    EXPECT_TRUE(frames->getTiles()[0]->isVisible()) << "the shown frame was forgotten with the hiding";
}

TEST_F(SpxSpriteTest, TilesAreReusedAndElementsOutsideTheirListsShowNothing) {
    const auto node = hero();
    node->SetAction("row");
    node->Render();
    SPX_FrameNode* frames = node->getFrameNode();
    ASSERT_EQ(frames->getTiles().size(), 8U);
    node->NextFrame();
    node->Render();
    int visible = 0;
    // The second frame of the row needs 5 tiles, so the other 3 of the 8 sprites stay in the list
    // but are hidden.
    for (const auto& tile : frames->getTiles()) {
        visible += tile->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 5);
    node->NextFrame();
    node->Render();
    node->Render();
    EXPECT_EQ(frames->getSpritesMade(), 8) << "children are kept for later frames";

    node->SetAction("idle");
    node->Render();
    const auto& tiles = frames->getTiles();
    EXPECT_TRUE(tiles[0]->isVisible());
    EXPECT_FALSE(tiles[1]->isVisible()) << "an element of no tile set is hidden";
    EXPECT_TRUE(tiles[2]->isVisible());
    EXPECT_TRUE(tiles[2]->getSPXTexFilterMode());

    node->SetAction("broken");
    node->Render();
    EXPECT_TRUE(tiles[0]->isVisible());
    // The second step of this action names a frame that does not exist. Its tiles are hidden
    // without stopping the sequence, so the third step shows a tile again.
    node->NextFrame();
    EXPECT_EQ(node->getCurrentFrame(), nullptr);
    node->Render();
    EXPECT_FALSE(tiles[0]->isVisible()) << "a frame index past the frames shows no frame";
    node->NextFrame();
    node->Render();
    EXPECT_TRUE(tiles[0]->isVisible());
}

TEST_F(SpxSpriteTest, TransformCodesTurnAndPlaceTiles) {
    SPX_TileElement element;
    element.x = 4;
    element.y = 6;
    const auto made = eng::makeRef<eng::Sprite>();
    eng::Sprite& tile = *made;
    const eng::Rect rect{{0, 0}, {20, 10}};
    // Code 5 turns the 20 by 10 tile by 90 degrees, so it covers 10 by 20. Its centre is then x =
    // 4 + 10 / 2 = 9 and y = -(6 + 20 / 2) = -16, negative because file y runs down.
    SPX_FrameNode::placeTile(tile, element, rect, SPX_GetTileTurn(5, 0), false, false);
    EXPECT_EQ(tile.getRotation(), 90);
    EXPECT_EQ(tile.getPosition(), (eng::Point{9, -16}));
    EXPECT_FALSE(tile.isFlippedX());

    std::string flipped;
    // One digit for each code from 0 to 8: codes 1, 2, 4 and 7 flip the tile and the others do
    // not.
    for (int code = 0; code < 9; ++code) {
        flipped += SPX_GetTileTurn(code, 0).flip ? '1' : '0';
    }
    EXPECT_EQ(flipped, "011010010");
    // Without a turn the centre is at 4 + 20 / 2 = 14 and -(6 + 10 / 2) = -11. The mirroring
    // negates x to -14 and leaves y alone.
    SPX_FrameNode::placeTile(tile, element, rect, SPX_GetTileTurn(0, 2), true, false);
    EXPECT_TRUE(tile.isFlippedX()) << "an owner of transform 2 flips every tile";
    EXPECT_EQ(tile.getPosition(), (eng::Point{-14, -11}));
}

TEST_F(SpxSpriteTest, AFlipOrGreyShowsAtTheNextRenderOfTheSameFrame) {
    const auto node = hero();
    node->SetAction("idle");
    // The node is held on one frame, so whatever changes below comes from the flip or the grey and
    // not from a new frame.
    node->gotoAndStop(0);
    const eng::RefPtr<eng::Sprite> right = node->getFrameNode()->getTiles()[2];
    EXPECT_EQ(right->getPosition().x, 3);
    node->setFlipX(true);
    node->Render();
    EXPECT_TRUE(right->isFlippedX());
    // The tile's centre moves from 3 to -3, because the whole frame is mirrored about the node's
    // origin and each tile is not just flipped in place.
    EXPECT_EQ(right->getPosition().x, -3);
    const long rebuilds = node->getFrameNode()->getRebuilds();
    node->setFlipX(true);
    node->Render();
    EXPECT_EQ(node->getFrameNode()->getRebuilds(), rebuilds) << "an unchanged flip rebuilds nothing";
    node->setDiscolored(true);
    node->Render();
    EXPECT_TRUE(right->isGray());
}

TEST_F(SpxSpriteTest, TapsHitTheCollisionRectanglesMirroredByTransformTwo) {
    const auto node = hero();
    auto parent = eng::makeRef<eng::Node>();
    parent->addChild(node.get());
    // The parent is neither moved nor scaled, so a touch at (101, 99) lies 1 to the right of the
    // origin and 1 below it. Transform 2 mirrors the rectangle about x = 100, which brings in 99
    // and leaves out 101.
    node->setPosition({100, 100});
    node->SetAction("walk");
    node->updateFrameScript(0);
    const auto inside = [&](float x, float y) {
        const auto touch = eng::makeRef<eng::Touch>();
        touch->setStartLocation({x, y});
        return node->isTouchInside(touch.get());
    };
    EXPECT_TRUE(inside(101, 99));
    EXPECT_FALSE(inside(101, 101)) << "the frame lies below the origin: file y runs down";
    EXPECT_FALSE(inside(99, 99));
    node->setTransform(2);
    EXPECT_TRUE(inside(99, 99));
    EXPECT_FALSE(inside(101, 99));
}

TEST_F(SpxSpriteTest, PointsAndGeometry) {
    const auto node = hero();
    node->SetAction("walk");
    const SPX_Point* hand = node->getCustomPointByKey("hand", nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->x, 3);
    EXPECT_EQ(node->getCustomPointByKey("hand", "idle"), nullptr);
    // Lua gets a point and a found flag, where C++ gets a pointer or null. The string reads as 3
    // and 4 for the hand, true, x 0 and false for the missing foot, then a frame width and a
    // greatest height of 2 each.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
        local p, found = node:getCustomPointByKey("hand")
        local q, missing = SPX_Manager:getCustomPointByNameAndKey("Image/Model/hero/hero.sprite", "foot")
        local size = node:getFrameContentSize()
        return p.x .. p.y .. tostring(found) .. q.x .. tostring(missing) .. size.width .. node:getMaxFrameHeight(true)
    )"),
              "34true0false22");
}

TEST_F(SpxSpriteTest, ShortLuaFormsTakeTheirDefaults) {
    // Leaves out the trailing arguments wherever a binding has defaults. The string ends with 2
    // children for the frame node made for idle and 1 for the one made without a name.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite")
        SPX_Manager:setSpriteDataNoRelease("Image/Model/hero/hero.sprite")
        node:SetAction("walk")
        node:addFrameScript(function() end, "", 2, 0)
        local registered = node:isRegistFrameScript(2)
        node:removeFrameScript(2)
        node:clearFrameScript()
        node:gotoAndStop()
        node:gotoAndPlay()
        return node:GetActionName() .. " " .. tostring(registered) .. tostring(node:isRegistFrameScript(2)) ..
            " " .. node:getSpxFrameNode("idle"):getChildrenCount() .. node:getSpxFrameNode():getChildrenCount()
    )"),
              "walk truefalse 21");
}

TEST_F(SpxSpriteTest, NodesFromNewAreSafeToCall) {
    // Nodes made with new have no sprite data, and each call must cope with that. The result reads
    // as nil for the action name, 0 actions, an empty source, nil for the frame node, true for
    // both frame nodes built with an owner argument, and nil because SPX_Manager offers no new.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Sprite:new()
        node:SetAction("walk") node:NextFrame() node:PrevFrame() node:gotoAndStop(1) node:gotoAndPlay(1)
        node:setSource("Image/Model/hero/hero.sprite") node:updateFrameScript(0) node:spxUpdate(0.1)
        node:addFrameScript(function() end, "walk", 1, 0) node:clearFrameScript(true, 3)
        local frames = SPX_FrameNode:new()
        frames:SetFrameNotVisible() frames:setShaderEnabled(true, 1) frames:setShaderWhiteRate(0.5)
        local owned = SPX_FrameNode:new(node)
        local unowned = SPX_FrameNode:new(nil)
        unowned:setSpriteX(node)
        local plain = eng.Sprite:new()
        plain:setSPXTexFilterMode(true)
        assert(plain:getSPXTexFilterMode())
        return tostring(node:GetActionName(0)) .. node:GetActionCount() .. node:getSource() ..
            tostring(node:getSpxFrameNode(nil, 0)) .. tostring(owned ~= nil and unowned ~= nil) ..
            tostring(SPX_Manager.new)
    )"),
              "nil0niltruenil");
}

} // namespace
