/*
 * These tests check which touches the layer claims: onTouchBegan answers true outside the view of
 * its tile list and false within it. They go on asking the layer after the list has left the
 * scene, and also try a layer that was given no list.
 */
#include "ui/lists/touch_layer.h"

#include "engine/core/array.h"
#include "engine/input/touch.h"
#include "tests/support/touch_scene.h"
#include "ui/lists/qz_page_tile_list.h"

#include <gtest/gtest.h>

namespace {

using TouchLayerTest = support::TouchScene;

eng::RefPtr<eng::Touch> at(float x, float y) {
    auto touch = eng::makeRef<eng::Touch>(1);
    touch->setStartLocation({x, y});
    return touch;
}

TEST_F(TouchLayerTest, ItClaimsOnlyWhatFallsOutsideTheListsView) {
    eng::RefPtr<TouchLayer> layer;
    {
        QZPageTileList* list = QZPageTileList::create(eng::Array::create(), {200, 100}, 3, 1, 2, 0, false);
        list->setPosition(eng::Point{100, 100});
        director->getRunningScene()->addChild(list);
        layer = eng::RefPtr<TouchLayer>(TouchLayer::create({480, 320}, list));
        director->getRunningScene()->addChild(layer.get());
    }
    // The list's view starts at (100, 100) and is 200 by 100, so it reaches to x 300 and y 200:
    // (150, 150) and (299, 199) fall inside, (50, 50) outside.
    EXPECT_FALSE(layer->onTouchBegan(at(150, 150).get(), nullptr));
    EXPECT_TRUE(layer->onTouchBegan(at(50, 50).get(), nullptr));
    EXPECT_TRUE(layer->isTouchInside(at(299, 199).get()));
    // The list it serves may leave the scene before it does.
    layer->getPageTileList()->removeFromParent();
    // Draining the pool drops the autoreleased references, so the calls after it can't lean on the
    // pool or the scene to keep the list alive.
    eng::drainAutoreleasePool();
    EXPECT_FALSE(layer->onTouchBegan(at(150, 150).get(), nullptr));
    layer->onTouchMoved(at(10, 10).get(), nullptr);
    layer->onTouchEnded(at(10, 10).get(), nullptr);
}

TEST_F(TouchLayerTest, WithoutAListItIsNeverInside) {
    const auto bare = eng::makeRef<TouchLayer>();
    EXPECT_FALSE(bare->isTouchInside(at(1, 1).get()));
    EXPECT_EQ(bare->getPageTileList(), nullptr);
}

} // namespace
