/*
 * Works out where the items of paged lists lie, and makes their page dots, timed actions and entry
 * animation. calculateCellSize has to run once the view size, counts, gap and padding are set, as
 * cellOrigin and indexAt rely on the cell size it leaves. layOutPage turns item indexes into
 * positions, and indexAt turns a point back into an index, so the two must keep the same order of
 * rows. PageEntry works on items already laid out: start shifts them aside and step brings them
 * back one by one.
 */
#include "ui/lists/page_grid.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// addPageDots and showPageDot must agree on this, as the tag is the only link from a page to its
// dot.
constexpr int kDotTagBase = 100;
// Seconds an item of the entry animation takes to come in.
constexpr float kEntrySeconds = 1;

} // namespace

void PageGrid::calculateCellSize() {
    // An early return leaves the earlier cell size as it was. The count checks also keep the
    // divisions below from dividing by zero.
    if (viewSize == eng::Size{} || !validCount(rows) || !validCount(columns)) {
        return;
    }
    // A view 330 wide with 3 columns, padding 10 and gap 5 gives cells (330 - 20 - 10) / 3 = 100
    // wide.
    cellSize = {
        (viewSize.width - 2.0F * static_cast<float>(paddingX) - static_cast<float>(columns - 1) * itemGap) /
            static_cast<float>(columns),
        (viewSize.height - 2.0F * static_cast<float>(paddingY) - static_cast<float>(rows - 1) * itemGap) /
            static_cast<float>(rows)};
}

// With those numbers, column 2 of page 1 starts at 330 + 105 * 2 + 10 = 550.
eng::Point PageGrid::cellOrigin(int page, int row, int column) const {
    return {static_cast<float>(page) * viewSize.width +
                (cellSize.width + itemGap) * static_cast<float>(column) + static_cast<float>(paddingX),
            (cellSize.height + itemGap) * static_cast<float>(row) + static_cast<float>(paddingY)};
}

// It does not know how many items there are, so an empty cell of the last page still gives an
// index, which may lie past the end of the data.
int PageGrid::indexAt(const eng::Point& content, int page) const {
    const float strideX = cellSize.width + itemGap;
    const float strideY = cellSize.height + itemGap;
    // Written as a negation so that a stride that is not a number is refused along with zero and
    // negative ones.
    if (!validCount(rows) || !validCount(columns) || !(strideX > 0) || !(strideY > 0)) {
        return -1;
    }
    const float x = content.x - static_cast<float>(page) * viewSize.width - static_cast<float>(paddingX);
    const float y = content.y - static_cast<float>(paddingY);
    // The padding, and what lies past the last column or row, holds no cell.
    if (x < 0 || y < 0 || std::fmod(x, strideX) >= cellSize.width ||
        std::fmod(y, strideY) >= cellSize.height) {
        return -1;
    }
    // Nor does a point too far for a count.
    const int column = eng::wholeUpTo(std::floor(static_cast<double>(x) / strideX) + 1, columns) - 1;
    const int row = eng::wholeUpTo(std::floor(static_cast<double>(y) / strideY) + 1, rows) - 1;
    // Rows count from the bottom but items fill from the top, so the row is turned over. With 3
    // rows and 4 columns, row 2, column 1 of page 1 gives (3 + 3 - 1 - 2) * 4 + 1 = 13. The sum is
    // done in long long so that it can be compared with the int limit before it is narrowed.
    const long long index = (static_cast<long long>(rows) * page + rows - 1 - row) * columns + column;
    if (column < 0 || row < 0 || index > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(index);
}

void PageGrid::layOutPage(eng::Node* layer, const eng::Array* data, int page, long first,
                          std::vector<eng::RefPtr<eng::Node>>* placed) const {
    if (!layer || !data || !validCount(rows) || !validCount(columns) || first < 0) {
        return;
    }
    long index = first;
    // With 10 items and 6 to a page, a first index of 6 ends at 10 and leaves two cells empty.
    const long end = std::min(data->count(), first + perPage());
    for (int row = rows - 1; row >= 0 && index < end; --row) {
        for (int column = 0; column < columns && index < end; ++column, ++index) {
            auto* node = dynamic_cast<eng::Node*>(data->objectAtIndex(index));
            // An item that holds the grid stays where it is, and its place empty.
            if (!node || !node->canMoveUnder(layer)) {
                // Column and index still both advance, so the later items keep the cells that
                // indexAt works out for them.
                continue;
            }
            if (placed) {
                placed->emplace_back(node);
            }
            node->setAnchorPoint({0, 0});
            node->setPosition(cellOrigin(page, row, column));
            // An item still under an earlier parent moves here.
            if (node->getParent() != layer) {
                // False, as the node is only moving and should not be cleaned up.
                node->removeFromParent(false);
                layer->addChild(node);
            }
        }
    }
}

bool isPageTap(const eng::Point& press, const eng::Point& release, std::uint32_t pressTime,
               std::uint32_t releaseTime) {
    constexpr std::uint32_t kTapMilliseconds = 799;
    constexpr float kTapDistance = 10;
    // Unsigned subtraction carries over the clock's wrap: a press at 4294967000 and a release at
    // 200 are 496 ms apart.
    return releaseTime - pressTime <= kTapMilliseconds && std::abs(press.x - release.x) < kTapDistance &&
           std::abs(press.y - release.y) < kTapDistance;
}

int settleTarget(int current, float dx, float distance) {
    // A release exactly at the distance stays on the page. The result may be -1 or one past the
    // last page, so the caller has to clamp it.
    if (dx < -distance) {
        return current + 1;
    }
    return dx > distance ? current - 1 : current;
}

// The sender is read for its tag and so must not be null.
void callPageChange(const eng::ScriptHandler& handler, eng::Node* sender, int page, int last) {
    QZMap::call(
        handler,
        {{"self", sender}, {"currentPage", page + 1}, {"lastPage", last + 1}, {"tag", sender->getTag()}});
}

// The action owns the step, so whatever the step points to must live until the action has run or
// been dropped.
eng::Action* afterDelay(float seconds, std::function<void()> step) {
    return eng::Sequence::create({eng::RefPtr<eng::FiniteTimeAction>(eng::DelayTime::create(seconds)),
                                  eng::RefPtr<eng::FiniteTimeAction>(eng::CallFunc::create(
                                      [step = std::move(step)](eng::Node*) { step(); }))});
}

eng::Action* thenPause(std::function<void()> step, float seconds) {
    return eng::Sequence::create({eng::RefPtr<eng::FiniteTimeAction>(eng::CallFunc::create(
                                      [step = std::move(step)](eng::Node*) { step(); })),
                                  eng::RefPtr<eng::FiniteTimeAction>(eng::DelayTime::create(seconds))});
}

void removeAllChildrenOf(eng::Node* node) {
    // The list is read afresh each round, so a removal that takes other children with it does no
    // harm.
    while (node->getChildrenCount() > 0) {
        node->removeChild(node->getChildren().back().get(), true);
    }
}

float pageChangeDistance(float viewWidth) {
    constexpr float kDistance = 85;
    // A view of exactly 85 still counts as narrow and turns at 21.25 points.
    return viewWidth > kDistance ? kDistance : 0.25F * viewWidth;
}

eng::Point pageDotPosition(int page, int pages, int gap, float viewWidth, int tabHeight) {
    // In floats: a script's gap times a page count may pass int.
    const auto spacing = static_cast<float>(gap);
    // Three pages 20 apart in a view 320 wide start at (320 - 40) / 2 = 140, so the dots stand at
    // 140, 160 and 180.
    return {static_cast<float>(page) * spacing +
                (viewWidth - spacing * (static_cast<float>(pages) - 1)) * 0.5F,
            std::trunc(static_cast<float>(tabHeight) / 2)};
}

void addPageDots(eng::Node* owner, const std::string& image, int pages, int gap, float viewWidth,
                 int tabHeight) {
    for (int page = 0; page < pages; ++page) {
        eng::Sprite* dot = eng::Sprite::create(image);
        if (!dot) {
            // The other dots keep their places, since each position comes from the page number and
            // not from the dots made so far.
            continue;
        }
        dot->setTag(page + kDotTagBase);
        dot->setPosition(pageDotPosition(page, pages, gap, viewWidth, tabHeight));
        owner->addChild(dot);
    }
}

void showPageDot(eng::Node* owner, int page, const std::string& frame) {
    // A script's page may lie past every tag of a dot.
    if (page < 0 || page > std::numeric_limits<int>::max() - kDotTagBase) {
        return;
    }
    auto* dot = dynamic_cast<eng::Sprite*>(owner->getChildByTag(page + kDotTagBase));
    // The name must have been put in the cache first, as registerDotFrame does; an unknown one
    // leaves the dot's look unchanged.
    eng::SpriteFrame* shown = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (dot && shown) {
        dot->setSpriteFrame(shown);
    }
}

void registerDotFrame(const std::string& name, const std::string& image, const eng::Rect& rect) {
    if (eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(image)) {
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, rect), name);
    }
}

void PageEntry::start(const eng::Array* data, int perPage, float viewWidth) {
    counter = 0;
    if (!data) {
        return;
    }
    for (long index = 0; index < std::min<long>(perPage, data->count()); ++index) {
        if (auto* node = dynamic_cast<eng::Node*>(data->objectAtIndex(index))) {
            // The shift starts from where the item stands, so the page has to be laid out before
            // this.
            const eng::Point at = node->getPosition();
            node->setPosition({at.x + viewWidth, at.y});
        }
    }
}

bool PageEntry::step(const eng::Array* data, int perPage, float viewWidth) {
    // Three items take three calls that return false and a fourth that returns true. That last
    // call also resets the counter, so a further one would start again from the first item.
    if (counter >= perPage || !data || counter >= data->count()) {
        counter = 0;
        return true;
    }
    if (auto* node = dynamic_cast<eng::Node*>(data->objectAtIndex(counter))) {
        using Eased = eng::Ease<eng::Curve::ExponentialInOut>;
        // The move is relative and undoes exactly the shift made by start, so both need the same
        // view width. Any skew the item has is straightened on the way.
        node->runAction(eng::Spawn::create(
            {eng::RefPtr<eng::FiniteTimeAction>(
                 Eased::create(eng::MoveBy::create(kEntrySeconds, {-viewWidth, 0}))),
             eng::RefPtr<eng::FiniteTimeAction>(eng::SkewTo::create(kEntrySeconds, 0, 0))}));
    }
    // A missing item is passed over, so that the rest still come in.
    ++counter;
    return false;
}
