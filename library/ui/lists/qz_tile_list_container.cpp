/*
 * Lays out equal cells in lines inside a scroll view and keeps cells only for the lines in or near
 * the view. Scroll reports arrive at scrollViewDidScroll, which turns the offset into a range of
 * indexes, recycles used cells outside it and asks the data source for the missing ones. The used
 * cells, the set of their indexes and the free list describe one state and have to change
 * together. Nothing is laid out until initWithViewSize has run and a data source is set. A tap
 * goes the other way, from a point to an index and on to the tile delegate.
 */
#include "ui/lists/qz_tile_list_container.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/geometry.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "ui/core/qz_ui_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// No int is greater than this, so the test against the shown end in scrollViewDidScroll never
// passes with it; removeCellAtIndex compares with it explicitly.
constexpr int kNoItemCreateIndex = 2147483647;
// Points across the scroll axis that a touch must pass for the hide gesture.
constexpr float kHideDistance = 70;

// An index below 0 counts as 0.
unsigned int indexOf(const eng::TableViewCell* cell) {
    return cell->getIdx() < 0 ? 0U : static_cast<unsigned int>(cell->getIdx());
}

} // namespace

QZTileListContainer::QZTileListContainer() = default;

// The list made itself the scroll view's delegate in initWithViewSize; the base class must not
// keep that pointer while it is torn down.
QZTileListContainer::~QZTileListContainer() {
    ScrollView::setDelegate(nullptr);
}

// The data source goes in before the content size is worked out, because _updateContentSize does
// nothing without one. The caller gets an autoreleased list and has to retain it or add it to a
// parent.
QZTileListContainer* QZTileListContainer::create(QZTileListContainerDataSource* dataSource,
                                                 const eng::Size& viewSize, eng::Node* container) {
    auto list = eng::makeRef<QZTileListContainer>();
    list->initWithViewSize(viewSize, container);
    list->setDataSource(dataSource);
    list->_updateContentSize();
    return eng::autoreleased(list);
}

QZTileListContainer* QZTileListContainer::create(QZTileListContainerDataSource* dataSource,
                                                 const eng::Size& viewSize, eng::Node* container,
                                                 int direction) {
    auto list = eng::makeRef<QZTileListContainer>();
    list->initWithViewSize(viewSize, container, direction);
    list->setDataSource(dataSource);
    list->_updateContentSize();
    return eng::autoreleased(list);
}

// Creates the index set, without which layout, reload and cell updates return early. It also
// clears the tile delegate, so a delegate has to be set after this call.
bool QZTileListContainer::initWithViewSize(const eng::Size& viewSize, eng::Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) {
        return false;
    }
    setValid(true);
    setTouchMode(TouchMode::OneByOne);
    _indices = std::make_unique<IndexSet>();
    _tileDelegate = nullptr;
    setDirection(_scrollDirection == 0 ? Direction::Horizontal : Direction::Vertical);
    ScrollView::setDelegate(this);
    return true;
}

bool QZTileListContainer::initWithViewSize(const eng::Size& viewSize, eng::Node* container, int direction) {
    // Stored first, since the two-argument form reads it to choose the scroll view's own
    // direction.
    setScrollDirection(direction);
    return initWithViewSize(viewSize, container);
}

// Asks the data source for the layout figures afresh on each call, so a changed gap or count takes
// effect at the next layout. False means that the figures must not be used for arithmetic, even
// though some may have been filled in.
bool QZTileListContainer::grid(Grid& out) const {
    if (!_dataSource) {
        return false;
    }
    auto* self = const_cast<QZTileListContainer*>(this);
    out.count = _dataSource->rowOrcolCount(self);
    out.cell = _dataSource->cellSizeForTileList(self);
    out.gap = _dataSource->itemGap(self);
    // The distance from one line to the next: cells 100 high with a gap of 10 give a step of 110.
    out.step = _scrollDirection == 0 ? out.cell.width + out.gap.x : out.cell.height + out.gap.y;
    out.cells = _dataSource->numberOfCellsInTileList(self);
    // No line to lay out: the arithmetic below would divide by nothing.
    return out.count >= 1 && out.step >= 1 && (_scrollDirection == 0 || _scrollDirection == 1);
}

// While the list is not valid, onTouchEnded reports no tap, no hide gesture and no scroll end; it
// only passes the touch on to the base class.
void QZTileListContainer::setValid(bool valid) {
    _valid = valid;
    if (valid) {
        forgetTouches();
    }
}

void QZTileListContainer::setInsetRatio(float ratio) {
    ScrollView::setInsetRatio(ratio);
    // This also moves the list back to its start, as _updateContentSize sets the offset.
    _updateContentSize();
}

void QZTileListContainer::_updateContentSize() {
    if (!_dataSource || !getContainer()) {
        return;
    }
    setListContentSize(_dataSource->ContentSizeForTileList(this));
    if (_scrollDirection == 1) {
        setContentOffset({0, minContainerOffset().y});
    } else if (_scrollDirection == 0) {
        setContentOffset({maxContainerOffset().x, 0});
    } else {
        setContentOffset({0, 0});
    }
    _beginIndex = 0;
}

eng::Point QZTileListContainer::__offsetFromIndex(unsigned int index) const {
    Grid g;
    if (!grid(g)) {
        return {};
    }
    const eng::Size view = getViewSize();
    const unsigned int line = index / g.count;
    const unsigned int place = index % g.count;
    if (_scrollDirection == 1) {
        return {view.width * static_cast<float>(place) / static_cast<float>(g.count),
                g.step * static_cast<float>(line)};
    }
    // Places in a horizontal list count down from the top while y grows upwards, hence the
    // reversed place: with 3 a line, place 0 gets the share that starts at two thirds of the
    // height.
    return {g.step * static_cast<float>(line),
            view.height * static_cast<float>(g.count - 1 - place) / static_cast<float>(g.count)};
}

// The position of the cell's lower left corner in the container. Vertical distances run down from
// the top and are turned over here: with content 330 high and cells 100 high, a distance of 220
// becomes y = 330 - 220 - 100 = 10. Vertical positions therefore depend on the content height, and
// horizontal ones do not.
eng::Point QZTileListContainer::_offsetFromIndex(unsigned int index) const {
    eng::Point offset = __offsetFromIndex(index);
    if (_dataSource && getContainer() && _scrollDirection == 1) {
        offset.y = getContainer()->getContentSize().height - offset.y -
                   _dataSource->cellSizeForTileList(const_cast<QZTileListContainer*>(this)).height;
    }
    return offset;
}

// The exact inverse of the layout: along the scroll axis lines follow at the step, across it the view is
// shared out among the cells of a line, each of the cell's extent from the start of its share.
int QZTileListContainer::__indexFromOffset(const eng::Point& point) const {
    Grid g;
    if (!getContainer() || !grid(g)) {
        return _dataSource && getContainer() ? -1 : 0;
    }
    const eng::Size view = getViewSize();
    const bool vertical = _scrollDirection == 1;
    const float along = vertical ? getContainer()->getContentSize().height - point.y : point.x;
    const float across = vertical ? point.x : point.y;
    const float acrossView = vertical ? view.width : view.height;
    const float cellAlong = vertical ? g.cell.height : g.cell.width;
    const float cellAcross = vertical ? g.cell.width : g.cell.height;
    // A point that is no number, or further along than a line number reaches, lies on no cell.
    if (!(along >= 0) || !(across >= 0) || !(across < acrossView)) {
        return -1;
    }
    constexpr int kMostLines = std::numeric_limits<int>::max();
    const long line = eng::wholeUpTo(std::floor(static_cast<double>(along) / g.step) + 1, kMostLines) - 1;
    if (line < 0 || along - static_cast<float>(line) * g.step >= cellAlong) {
        return -1;
    }
    // Below the count, as the point lies inside the view.
    auto share = static_cast<long>(std::floor(static_cast<double>(across) * g.count / acrossView));
    share = std::min<long>(share, g.count - 1);
    if (across - acrossView * static_cast<float>(share) / static_cast<float>(g.count) >= cellAcross) {
        return -1;
    }
    // Horizontal lines fill from the top: the first cell has the top share.
    const long place = vertical ? share : static_cast<long>(g.count) - 1 - share;
    const long index = line * g.count + place;
    // The number of items is not checked here. A point on an empty place of the last line gives an
    // index past the end, for which _cellWithIndex answers null.
    return index > 2147483647L ? -1 : static_cast<int>(index);
}

int QZTileListContainer::__startIndexFromOffset(const eng::Point& point) const {
    Grid g;
    if (!getContainer() || !grid(g)) {
        return 0;
    }
    const eng::Size view = getViewSize();
    const float pos = _scrollDirection == 1
                          ? getContainer()->getContentSize().height - point.y - g.cell.height
                          : view.width + point.x - g.cell.width;
    const double v = std::ceil(static_cast<double>(pos) / g.step) * static_cast<double>(g.count);
    if (v <= 0) {
        return 0;
    }
    const double last = static_cast<double>(g.cells) - 1;
    // With no items the last index is -1, and the outer max still brings the answer to 0.
    return static_cast<int>(std::max(0.0, std::min(v, last)));
}

// Packs the range found by the latest scroll report into a point: x is the first index, y the end
// index, both 0-based.
eng::Point QZTileListContainer::getInShowCell() {
    _inShowPoint = {static_cast<float>(_inShowStart), static_cast<float>(_inShowEnd)};
    return _inShowPoint;
}

int QZTileListContainer::updateBeginIndex() {
    const eng::Point offset = getContentOffset();
    // The container's offset is the opposite of the content point at the view's lower left corner,
    // so negating it gives that point.
    _beginIndex = _indexFromOffset({-offset.x, -offset.y});
    return _beginIndex;
}

// Puts the lowest index at the front and the highest at the back. The trimming loops in
// scrollViewDidScroll and the shifting in insertCellAtIndex and removeCellAtIndex rely on this
// order.
void QZTileListContainer::sortCells() {
    if (_cellsDirty) {
        std::ranges::sort(_usedCells, {}, [](const auto& cell) { return cell->getIdx(); });
        _cellsDirty = false;
    }
}

// Needed after cells have been renumbered in place, since setting a cell's index does not touch
// the set.
void QZTileListContainer::rebuildIndexes() {
    if (!_indices) {
        return;
    }
    _indices->clear();
    for (const auto& cell : _usedCells) {
        _indices->insert(indexOf(cell.get()));
    }
}

// Used while wrapping is on. Cells without a size take the grid's cell size before they are tested
// against the view.
void QZTileListContainer::showCellsInView(const eng::Size& cellSize) {
    for (const auto& cell : _usedCells) {
        if (cell->getContentSize() == eng::Size{}) {
            cell->setContentSize(cellSize);
        }
        cell->setVisible(isNodeVisible(cell.get()));
    }
}

void QZTileListContainer::scrollViewDidScroll(eng::ScrollView*) {
    Grid g;
    const bool usable = grid(g);
    if (!_scrollUpdate || !_dataSource || !_indices || !getContainer()) {
        return;
    }
    if (!usable || g.cells == 0) {
        // Nothing to lay out: no cell stays.
        recycleAll();
        return;
    }
    // Script handlers and the data source are called below and may let go of the list; this
    // reference keeps it alive until the method returns.
    const eng::RefPtr<QZTileListContainer> self(this);
    sortCells();
    const eng::Size view = getViewSize();
    const eng::Node* node = getContainer();
    // The view's extent is divided by the container's scale to measure it in content units: a view
    // 300 high at scale 2 shows 150 of the content.
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    const eng::Point offset = getContentOffset();
    const eng::Point o{-offset.x, -offset.y};
    // In a vertical list this becomes the lower left corner of a cell flush with the view's top
    // edge. In a horizontal one the shift cancels the view and cell widths that
    // __startIndexFromOffset puts in.
    eng::Point first = o;
    if (_scrollDirection == 1) {
        first.y = o.y + view.height / scaleY - g.cell.height;
    } else {
        first.x = o.x - view.width / scaleX + g.cell.width;
    }
    const auto start = static_cast<unsigned int>(_startIndexFromOffset(first));
    // Rounds down to the start of a line, because the limit at the last index can land in the
    // middle of one: with 11 items, 3 a line, index 10 becomes 9.
    _inShowStart = static_cast<int>(start / g.count * g.count);
    // One more line is kept before the start, since the start skips a line that is only partly in
    // view: a start of 12 with 3 a line keeps cells from 9.
    const int keptFrom =
        _inShowStart >= static_cast<int>(g.count) ? _inShowStart - static_cast<int>(g.count) : _inShowStart;
    _inShowEnd = _startIndexFromOffset({first.x + view.width / scaleX, first.y - view.height / scaleY});
    const int lastIndex = static_cast<int>(g.cells) - 1;
    // The end index is normally the first item of the line beyond the view, so the range stops
    // just before it. When it is the last item, that item has to be included.
    const int keptTo = _inShowEnd == lastIndex ? lastIndex : _inShowEnd - 1;

    // Moving the offset reports a scroll and enters this method again; the flag stops that inner
    // pass from jumping once more.
    if (_unlimitedScroll && !_jumping) {
        bool jump = false;
        float u = 0;
        // The match has to be exact, and the kept range begins at the start of a line: with 3
        // items a line a head trigger of 3 can match, one of 4 cannot.
        if (keptFrom == _headTrigger) {
            u = _dataSource->IndexOffset(_headTarget, QZHAlignmentLeft, this);
            jump = true;
        } else if (keptTo == _tailTrigger) {
            u = _dataSource->IndexOffset(_tailTarget, QZHAlignmentLeft, this);
            jump = true;
        }
        if (jump) {
            // The report of the new offset recycles and fills the range there; this one is stale.
            _jumping = true;
            setContentOffset(_scrollDirection == 0 ? eng::Point{u, 0} : eng::Point{0, u});
            _jumping = false;
            showCellsInView(g.cell);
            return;
        }
    }

    // Called before cells are filled, so that the script can prepare items for the range about to
    // be shown. It is called again on further reports as long as the end stays beyond the
    // threshold. Scripts get 1-based numbers.
    if (_itemCreateHandler && _inShowEnd > _itemCreateIndex) {
        QZMap::call(_itemCreateHandler, {{"startIndex", _inShowStart + 1}, {"endIndex", _inShowEnd + 1}});
        // The handler may have changed anything: take the grid as it stands now.
        if (!_scrollUpdate || !_indices || !getContainer() || !grid(g) || g.cells == 0) {
            return;
        }
        sortCells();
    }
    // Counted again after the handler, which may have added or removed items.
    const int cellsLast = static_cast<int>(g.cells) - 1;

    if (keptFrom > 0) {
        // Leaves one cell before the range in place: with a range from 9, cells 0 to 7 go and cell
        // 8 stays. Removing from the front keeps the list sorted, so no new sort is needed between
        // steps.
        while (!_usedCells.empty() && static_cast<int>(indexOf(_usedCells.front().get())) < keptFrom - 1) {
            recycle(_usedCells.front().get());
        }
    }
    const int limit = keptTo < cellsLast ? keptTo + 1 : keptTo;
    while (!_usedCells.empty()) {
        const auto index = static_cast<int>(indexOf(_usedCells.back().get()));
        if (index <= limit || index > cellsLast) {
            break;
        }
        recycle(_usedCells.back().get());
    }
    for (int k = keptFrom; k <= std::min(keptTo, cellsLast); ++k) {
        // Checked on each pass, because updateCellAtIndex calls the data source, which may turn
        // updates off.
        if (!_scrollUpdate || !_indices) {
            return;
        }
        // Only indexes without a cell are requested, so a small scroll that brings in no new line
        // creates nothing.
        if (!_indices->contains(static_cast<unsigned int>(k))) {
            updateCellAtIndex(static_cast<unsigned int>(k));
        }
    }
    if (_unlimitedScroll) {
        showCellsInView(g.cell);
    }
}

// Snaps the list to a line: finds the first item of the line nearest after the view's start edge
// and moves to the offset that the data source gives for centring it.
void QZTileListContainer::scrollViewLocationVerification() {
    Grid g;
    if (!getContainer() || !grid(g)) {
        return;
    }
    const eng::Size view = getViewSize();
    const eng::Point offset = getContentOffset();
    const eng::Point o{-offset.x, -offset.y};
    eng::Point first = o;
    if (_scrollDirection == 1) {
        first.y = o.y + view.height / getContainer()->getScaleY() - g.cell.height;
    } else {
        first.x = o.x - view.width / getContainer()->getScaleX() + g.cell.width;
    }
    const float u = _dataSource->IndexOffset(_startIndexFromOffset(first), QZHAlignmentCenter, this);
    setContentOffset(_scrollDirection == 1 ? eng::Point{0, u} : eng::Point{u, 0}, true);
}

// The index set answers for indexes without a cell, which saves the walk through the used cells.
eng::TableViewCell* QZTileListContainer::cellAtIndex(unsigned int index) const {
    if (!_indices || !_indices->contains(index)) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(
        _usedCells, [index](const auto& cell) { return cell->getIdx() == static_cast<long>(index); });
    return found == _usedCells.end() ? nullptr : found->get();
}

// Like cellAtIndex, but also answers null for an index that the data source no longer counts, even
// if a cell still carries it.
eng::TableViewCell* QZTileListContainer::_cellWithIndex(unsigned int index) const {
    if (!_dataSource || !_indices || _usedCells.empty() ||
        index >= _dataSource->numberOfCellsInTileList(const_cast<QZTileListContainer*>(this))) {
        return nullptr;
    }
    return cellAtIndex(index);
}

// Hands out the cell that was recycled longest ago and gives up the list's reference to it. The
// cell is autoreleased, so the caller has to retain it or return it for layout. Null means that
// there is nothing to reuse.
eng::TableViewCell* QZTileListContainer::dequeueCell() {
    if (_freeCells.empty()) {
        return nullptr;
    }
    eng::RefPtr<eng::TableViewCell> cell = std::move(_freeCells.front());
    _freeCells.pop_front();
    return eng::autoreleased(cell);
}

// The anchor goes to the lower left corner because _offsetFromIndex answers that corner. The index
// set is not updated here: the caller either adds the cell or rebuilds the set.
void QZTileListContainer::_setIndexForCell(unsigned int index, eng::TableViewCell* cell) {
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
    // A reused cell may still be hidden from an earlier test against the view.
    cell->setVisible(true);
}

// The cell must already carry its index, as the set takes it from the cell. A cell that is already
// in the container or in the used list is not added there twice.
void QZTileListContainer::_addCellIfNecessary(eng::TableViewCell* cell) {
    if (!getContainer() || !_indices || !cell->canMoveUnder(getContainer())) {
        return;
    }
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) {
            cell->removeFromParent(false);
        }
        getContainer()->addChild(cell);
    }
    if (std::ranges::find(_usedCells, cell, &eng::RefPtr<eng::TableViewCell>::get) == _usedCells.end()) {
        _usedCells.emplace_back(cell);
    }
    _indices->insert(indexOf(cell));
    _cellsDirty = true;
}

void QZTileListContainer::_moveCellOutOfSight(eng::TableViewCell* cell) {
    if (_scrollUpdate) {
        recycle(cell);
    }
}

// Moves a used cell to the free list; null and cells not in use are ignored. The index is taken
// out of the set before the cell is reset, because it is read from the cell.
void QZTileListContainer::recycle(eng::TableViewCell* cell) {
    const auto used = std::ranges::find(_usedCells, cell, &eng::RefPtr<eng::TableViewCell>::get);
    if (!cell || used == _usedCells.end()) {
        return;
    }
    // Erasing the entry may drop the last reference, so the cell is held first.
    const eng::RefPtr<eng::TableViewCell> keep(cell);
    _usedCells.erase(used);
    _freeCells.push_back(keep);
    if (_indices) {
        _indices->erase(indexOf(cell));
    }
    _cellsDirty = true;
    cell->reset();
    if (getContainer() && cell->getParent() == getContainer()) {
        cell->removeFromParent(true);
    }
}

// In the order of the used list, so that the free list hands the cells out again in that order.
void QZTileListContainer::recycleAll() {
    while (!_usedCells.empty()) {
        recycle(_usedCells.front().get());
    }
}

// Builds everything again from the data source and scrolls back to the start. Recycling comes
// first, so the new layout can reuse the old cells.
void QZTileListContainer::reloadData() {
    if (!_indices || !_dataSource || !getContainer()) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> self(this);
    recycleAll();
    _indices->clear();
    _updateContentSize();
    if (_dataSource && _dataSource->numberOfCellsInTileList(this) != 0) {
        // Called directly, so that cells are filled even if setting the offset changed nothing.
        scrollViewDidScroll(this);
    }
}

// Reloads after the content has become shorter and keeps the same distance from the top. With a
// view 300 high, content shrinking from 440 to 330 and an offset of -130, the offset becomes -20:
// both times 10 points are scrolled away. If the height did not shrink, nothing happens.
void QZTileListContainer::reloadDataAndReturnOldOffset() {
    if (!_dataSource || !getContainer()) {
        return;
    }
    const eng::Size content = _dataSource->ContentSizeForTileList(this);
    const float d = getContainer()->getContentSize().height - content.height;
    if (d <= 0) {
        return;
    }
    getContainer()->setContentSize(content);
    const eng::Point offset = getContentOffset();
    reloadData();
    // Content shorter than the view cannot keep its old place, so the start position from
    // reloadData stands.
    if (getViewSize().height <= content.height) {
        setContentOffset({offset.x, offset.y + d});
    }
}

// Replaces the cell of one index. The old cell is recycled before the data source is asked, so it
// can be handed out again at once. If the source answers null, the index stays without a cell.
void QZTileListContainer::updateCellAtIndex(unsigned int index) {
    Grid g;
    // The count is tested for 0 first, because 0 - 1 would wrap round in unsigned arithmetic and
    // let any index through.
    if (!grid(g) || g.cells == 0 || index > g.cells - 1 || !getContainer() || !_indices) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> self(this);
    // Whatever the scroll updates: an index has one cell.
    if (eng::TableViewCell* old = _cellWithIndex(index)) {
        recycle(old);
    }
    eng::TableViewCell* cell = _dataSource->TileListCellAtIndex(this, index);
    if (!cell || !_indices) {
        return;
    }
    _setIndexForCell(index, cell);
    _addCellIfNecessary(cell);
}

// The data source must already hold the new item, as the index is checked against its count:
// appending item 5 to items 0 to 4 needs a count of 6. The final reload takes the list back to its
// start.
void QZTileListContainer::insertCellAtIndex(unsigned int index) {
    Grid g;
    if (!grid(g) || g.cells == 0 || index > g.cells - 1 || !getContainer() || !_indices) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> self(this);
    sortCells();
    if (eng::TableViewCell* found = cellAtIndex(index)) {
        const auto from = std::ranges::find(_usedCells, found, &eng::RefPtr<eng::TableViewCell>::get);
        // Relies on the sorted order: from the found cell to the end, each index moves up by one,
        // so 3, 4, 5 become 4, 5, 6 and 3 is free for the new cell.
        for (auto cell = from; cell != _usedCells.end(); ++cell) {
            _setIndexForCell(static_cast<unsigned int>((*cell)->getIdx() + 1), cell->get());
        }
        rebuildIndexes();
    }
    eng::TableViewCell* cell = _dataSource->TileListCellAtIndex(this, index);
    if (cell) {
        _setIndexForCell(index, cell);
        _addCellIfNecessary(cell);
    }
    _updateContentSize();
    reloadData();
}

// Here the data source must still hold the item. The cells close the gap first, and only then is
// the source told to remove it.
void QZTileListContainer::removeCellAtIndex(unsigned int index) {
    Grid g;
    if (!grid(g) || g.cells == 0 || index > g.cells - 1 || !getContainer() || !_indices) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> self(this);
    sortCells();
    if (index != g.cells - 1) {
        if (eng::TableViewCell* cell = _cellWithIndex(index)) {
            recycle(cell);
        }
        // Before the cells slide, the script is told of the items just past the shown range: an
        // end index of 11 is reported as 12 to 13.
        if (_itemCreateHandler && _itemCreateIndex != kNoItemCreateIndex &&
            static_cast<int>(g.cells) > _inShowEnd + 1) {
            QZMap::call(_itemCreateHandler, {{"startIndex", _inShowEnd + 1}, {"endIndex", _inShowEnd + 2}});
            if (!_dataSource || !_indices || !getContainer()) {
                return;
            }
            sortCells();
        }
        if (!_usedCells.empty()) {
            // When the cells after the item slide back, the item after the last cell moves into view: it
            // gets a cell, which slides with them.
            if (indexOf(_usedCells.back().get()) >= index) {
                updateCellAtIndex(indexOf(_usedCells.back().get()) + 1);
                sortCells();
            }
            for (const auto& cell : _usedCells) {
                if (cell->getIdx() > static_cast<long>(index)) {
                    const auto moved = static_cast<unsigned int>(cell->getIdx() - 1);
                    cell->runAction(eng::MoveTo::create(0.2F, _offsetFromIndex(moved)));
                    // The index changes at once while the cell is still sliding, so lookups
                    // already use the new numbering.
                    cell->setIdx(moved);
                }
            }
            rebuildIndexes();
        }
    } else if (eng::TableViewCell* cell = _cellWithIndex(index)) {
        recycle(cell);
    }
    if (!_dataSource) {
        return;
    }
    _dataSource->removeDataSourceAtIndex(this, index);
    if (_scrollDirection == 0) {
        if (_dataSource) {
            // Horizontal positions do not depend on the content size, so it can change while the
            // cells are still moving.
            setListContentSize(_dataSource->ContentSizeForTileList(this));
        }
    } else if (_scrollDirection == 1) {
        // Vertical positions are measured against the content height, and changing it now would
        // displace cells in the middle of their slide. The reload waits 1 second, well past the
        // 0.2 seconds of the slide.
        eng::FiniteTimeActions steps;
        steps.emplace_back(eng::DelayTime::create(1.0F));
        steps.emplace_back(eng::CallFunc::create([](eng::Node* node) {
            // The action runs on the list itself, which is what makes this cast valid.
            static_cast<QZTileListContainer*>(node)->reloadDataAndReturnOldOffset();
        }));
        runAction(eng::Sequence::create(std::move(steps)));
    }
}

// Moves the used cells one view extent aside, across the scroll axis, and starts a timer with
// which singleAnimation brings them back one after the other.
void QZTileListContainer::loadAnimation() {
    _animationCounter = 0;
    const eng::Size view = getViewSize();
    for (const auto& cell : _usedCells) {
        const eng::Point place = _offsetFromIndex(indexOf(cell.get()));
        if (_scrollDirection == 0) {
            cell->setPosition(place.x, place.y + view.height);
        } else if (_scrollDirection == 1) {
            cell->setPosition(place.x + view.width, place.y);
        } else {
            cell->setPosition(0, 0);
        }
    }
    eng::Scheduler::getInstance()->schedule(this, &QZTileListContainer::singleAnimation, {.interval = 0.01F});
}

// Starts the slide of one cell per call, so the cells arrive staggered. The counter is a place in
// the used list, not an item index.
void QZTileListContainer::singleAnimation(float) {
    if (_animationCounter < static_cast<int>(_usedCells.size())) {
        eng::TableViewCell* cell = _usedCells[static_cast<std::size_t>(_animationCounter)].get();
        if (cell) {
            auto* slide =
                eng::EaseExponentialInOut::create(eng::MoveTo::create(1.0F, _offsetFromIndex(indexOf(cell))));
            eng::FiniteTimeActions together;
            together.emplace_back(slide);
            together.emplace_back(eng::SkewTo::create(1.0F, 0, 0));
            cell->runAction(eng::Spawn::create(std::move(together)));
            cell->runAction(eng::DelayTime::create(0.01F));
        }
        ++_animationCounter;
    }
    // Checked after the step, so the timer stops with the last cell, and on its first call if
    // there are none.
    if (_animationCounter >= static_cast<int>(_usedCells.size())) {
        _animationCounter = 0;
        eng::Scheduler::getInstance()->unschedule(this, &QZTileListContainer::singleAnimation);
    }
}

// The index is a threshold on the 0-based end of the shown range: with 20, the handler is called
// once the end reaches 21.
void QZTileListContainer::registerItemCreateFunc(int index, eng::ScriptHandler handler) {
    _itemCreateHandler = std::move(handler);
    _itemCreateIndex = index;
}

void QZTileListContainer::setIsUnlimitedScroll(bool unlimited) {
    _unlimitedScroll = unlimited;
    if (!unlimited) {
        // Only wrapping tests cells against the view: any it hid would stay blank once scrolled into it.
        for (const auto& cell : _usedCells) {
            cell->setVisible(true);
        }
    }
}

// The head trigger is compared with the first kept index, the tail trigger with the last, and the
// list jumps to the matching target. The values have an effect only while unlimited scroll is on.
void QZTileListContainer::setUnlimitedScrollIndex(int headTrigger, int headTarget, int tailTrigger,
                                                  int tailTarget) {
    _headTrigger = headTrigger;
    _headTarget = headTarget;
    _tailTrigger = tailTrigger;
    _tailTarget = tailTarget;
    setVerifiable(true);
}

bool QZTileListContainer::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    // The base class is asked last, so a touch outside the list or on a hidden one never reaches
    // it.
    if (!touch || !isTouchInside(touch) || !isVisible() || !isRunning() ||
        !ScrollView::onTouchBegan(touch, event)) {
        return false;
    }
    // The starting point for the hide distance measured in onTouchEnded.
    _touchBegin = touch->getLocation();
    return true;
}

void QZTileListContainer::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    ScrollView::onTouchMoved(touch, event);
}

void QZTileListContainer::onTouchEnded(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> self(this);
    if (!isVisible() || !_valid || !isRunning() || !_dataSource || !_tileDelegate || getTouchCount() < 1) {
        // Let go of the touch all the same.
        ScrollView::onTouchEnded(touch, event);
        return;
    }
    // A tap is a single touch that has not moved. It is handled before the base class ends the
    // touch, while the touch count and the moved state still describe it.
    if (getTouchCount() == 1 && !isTouchMoved() && getContainer()) {
        const int index = _indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
        if (index >= 0) {
            if (eng::TableViewCell* cell = _cellWithIndex(static_cast<unsigned int>(index))) {
                // The delegate may reload the list, which recycles the cell; this keeps it alive
                // through the call.
                const eng::RefPtr<eng::TableViewCell> held(cell);
                _tileDelegate->tileListCellTouched(this, cell);
            }
        }
    }
    ScrollView::onTouchEnded(touch, event);
    if (_hideHandler && (_scrollDirection == 0 || _scrollDirection == 1)) {
        const eng::Point now = touch->getLocation();
        // Measured across the scroll axis and passed on with its sign: in a vertical list a touch
        // from x = 120 to x = 40 gives -80, which passes the 70 point limit.
        const float d = _scrollDirection == 1 ? now.x - _touchBegin.x : now.y - _touchBegin.y;
        if (std::abs(d) > kHideDistance) {
            QZMap::call(_hideHandler, {{"distance", static_cast<double>(d)}});
        }
    }
    if (_scrollEndedHandler) {
        // The list may still glide after the touch, so a timer watches the offset from here on.
        _lastOffset = getContentOffset();
        eng::Scheduler::getInstance()->schedule(this, &QZTileListContainer::whetherScrollEnded);
    }
}

// The scroll counts as ended when the offset equals the one noted last time. A touch that scrolled
// nothing is therefore reported at the first check as well.
void QZTileListContainer::whetherScrollEnded(float) {
    const eng::Point offset = getContentOffset();
    if (offset == _lastOffset) {
        eng::Scheduler::getInstance()->unschedule(this, &QZTileListContainer::whetherScrollEnded);
        executeScrollEndedFunc();
    } else {
        _lastOffset = offset;
    }
}

void QZTileListContainer::executeScrollEndedFunc() {
    const eng::RefPtr<QZTileListContainer> self(this);
    QZMap::call(_scrollEndedHandler, {{"self", this}});
}

// This and the two methods below feed a touch into the ordinary touch path without an event, so
// the event there can be null.
void QZTileListContainer::handlePressLogic(eng::Touch* touch) {
    onTouchBegan(touch, nullptr);
}

void QZTileListContainer::handleMoveLogic(eng::Touch* touch) {
    onTouchMoved(touch, nullptr);
}

void QZTileListContainer::handleReleaseLogic(eng::Touch* touch) {
    onTouchEnded(touch, nullptr);
}

void QZTileListContainer::interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) {
    routeChildTouch(*this, type, child, touch, _childDragThreshold);
}

// Only children that are UI components are passed on; other nodes are ignored. The list is held
// because handling the touch may release it.
void QZTileListContainer::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    const eng::RefPtr<QZTileListContainer> self(this);
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        interceptTouchEvent(type, component, touch);
    }
}
