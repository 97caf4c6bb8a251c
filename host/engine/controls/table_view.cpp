/*
 * Shows a long list while keeping nodes only for the cells in the window. updateCellPositions
 * turns the source's cell sizes into running sums in _positions, and layoutVisibleCells searches
 * these with the scroll offset to find which cells are due. Cells that leave the window go from
 * _cellsUsed, which is ordered by index, to _cellsFreed, where the source can take them again
 * through dequeueCell. Each move of the container comes back through scrollViewDidScroll and lays
 * out anew. A change of the data goes into the source first and is then reported to the table,
 * which asks for the count and sizes again.
 */
#include "engine/controls/table_view.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "engine/input/touch.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace eng {

namespace {

// Seconds between two cells of the entry animation, and of each cell's slide.
constexpr float kAnimationStep = 0.01F;
constexpr float kSlideSeconds = 1;

using Cells = std::vector<RefPtr<TableViewCell>>;

// Whether the cell was there.
bool eraseCell(Cells& cells, const TableViewCell* cell) {
    return std::erase_if(cells, [cell](const RefPtr<TableViewCell>& held) { return held.get() == cell; }) > 0;
}

} // namespace

TableViewDataSource::~TableViewDataSource() {
    // Walks a copy, since setDataSource takes the table out of _tables while the loop runs.
    for (TableView* table : std::vector(_tables)) {
        table->setDataSource(nullptr);
    }
}

TableViewDelegate::~TableViewDelegate() {
    for (TableView* table : std::vector(_tables)) {
        table->setDelegate(nullptr);
    }
}

// The script's functions as a data source and a delegate.
class TableView::ScriptSource : public TableViewDataSource, public TableViewDelegate {
public:
    explicit ScriptSource(TableViewScript script) : _script(std::move(script)) {}

    long numberOfCellsInTableView(TableView* table) override {
        return std::clamp(_script.count.call({static_cast<Ref*>(table)}), 0, TableViewScript::kMostCells);
    }
    Size tableCellSizeForIndex(TableView* table, long index) override {
        if (!_script.size) {
            return _script.fixedSize;
        }
        const auto extent = static_cast<float>(
            std::max(0, _script.size.call({static_cast<Ref*>(table), static_cast<int>(index)})));
        const Size view = table->getViewSize();
        return table->isVerticalLayout() ? Size{view.width, extent} : Size{extent, view.height};
    }
    TableViewCell* tableCellAtIndex(TableView* table, long index) override {
        TableViewCell* cell = table->dequeueCell();
        // Held while the script fills it in. On return a dequeued cell lives on through the
        // autorelease in dequeueCell until addCellFor takes a reference of its own.
        const RefPtr<TableViewCell> held(cell ? cell : TableViewCell::create());
        _script.cell.call({static_cast<Ref*>(table), static_cast<Ref*>(held.get()), static_cast<int>(index)});
        return held.get();
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        _script.touched.call({static_cast<Ref*>(table), static_cast<Ref*>(cell)});
    }
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}

private:
    TableViewScript _script;
};

TableView::TableView() {
    // The table listens to its own scrolling, which is how a move of the container reaches
    // layoutVisibleCells; the caller's delegate is kept apart in _tableDelegate.
    ScrollView::setDelegate(this);
    setDirection(Direction::Vertical);
}

TableView::~TableView() {
    // The source and delegate list their tables and would otherwise point at a dead one. A script
    // source owned by _script is destroyed after this and finds no table left.
    setDataSource(nullptr);
    setDelegate(nullptr);
    ScrollView::setDelegate(nullptr);
}

void TableView::setDataSource(TableViewDataSource* source) {
    if (source == _dataSource) {
        return;
    }
    if (_dataSource) {
        std::erase(_dataSource->_tables, this);
    }
    _dataSource = source;
    if (source) {
        source->_tables.push_back(this);
    }
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    if (delegate == _tableDelegate) {
        return;
    }
    if (_tableDelegate) {
        std::erase(_tableDelegate->_tables, this);
    }
    _tableDelegate = delegate;
    if (delegate) {
        delegate->_tables.push_back(this);
    }
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize, Node* container) {
    auto table = makeRef<TableView>();
    table->initWithViewSize(viewSize, container);
    table->setDataSource(source);
    // Works out sizes only; no cell is made until a later layout, such as reloadData or a scroll.
    table->refreshLayout();
    return autoreleased(table);
}

TableView* TableView::create(TableViewScript script, const Size& viewSize, Node* container) {
    auto table = makeRef<TableView>();
    table->initWithViewSize(viewSize, container);
    table->setScript(std::move(script));
    table->reloadData();
    return autoreleased(table);
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    return ScrollView::initWithViewSize(viewSize, container);
}

void TableView::setScript(TableViewScript script) {
    auto source = std::make_unique<ScriptSource>(std::move(script));
    setDataSource(source.get());
    setDelegate(source.get());
    _script = std::move(source);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) {
        return;
    }
    _fillOrder = order;
    reloadData();
    // Content runs upward from the lower left, so the first row of a top-down table is seen at the
    // minimum offset: with content 500 high in a view of 200 that is -300, which shows 300 to 500.
    const bool topFirst = isVerticalLayout() && order == VerticalFillOrder::TopDown;
    setContentOffset(topFirst ? Point{0, minContainerOffset().y} : Point{}, false);
}

long TableView::cellCount() const {
    return _dataSource ? std::max(0L, _dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)))
                       : 0;
}

void TableView::updateCellPositions() {
    const long count = cellCount();
    // Running sums with one entry more than there are cells: heights 50, 30 and 40 give 0, 50, 80,
    // 120, so entry index + 1 is the end of a cell and the last entry is the total.
    _positions.assign(static_cast<std::size_t>(count) + 1, 0);
    float along = 0;
    for (long index = 0; index < count; ++index) {
        _positions[index] = along;
        const Size size = _dataSource->tableCellSizeForIndex(this, index);
        // A negative size counts as none, which keeps the sums from falling; the binary searches
        // over them depend on that.
        along += std::max(0.0F, isVerticalLayout() ? size.height : size.width);
    }
    _positions[count] = along;
}

// At least the view along the axis, so that a short table fills the view from its first cell.
void TableView::updateContentSize() {
    if (!getContainer()) {
        return;
    }
    const Size view = getViewSize();
    const float total = _positions.empty() ? 0 : _positions.back();
    ScrollView::setContentSize(isVerticalLayout() ? Size{view.width, std::max(total, view.height)}
                                                  : Size{std::max(total, view.width), view.height});
}

void TableView::refreshLayout() {
    // The sums come first, since the content size is taken from their last entry. Both steps go
    // before cells are placed, as top-down places are counted from the content height.
    updateCellPositions();
    updateContentSize();
}

long TableView::indexFromOffset(Point offset) const {
    const float along = isVerticalLayout() ? offset.y : offset.x;
    const long count = std::ssize(_positions) - 1;
    if (count <= 0 || along >= _positions.back()) {
        return -1;
    }
    if (along < 0) {
        return 0;
    }
    // With sums 0, 50, 80, 120, a distance of 60 finds 80 and gives cell 1, and 50 gives cell 1 as
    // well: a shared edge belongs to the later cell.
    const auto after = std::upper_bound(_positions.begin(), _positions.end(), along);
    return std::clamp<long>(after - _positions.begin() - 1, 0, count - 1);
}

Point TableView::offsetFromIndex(long index) const {
    const long count = std::ssize(_positions) - 1;
    if (index < 0 || index >= count) {
        return {};
    }
    if (!isVerticalLayout()) {
        return {_positions[index], 0};
    }
    if (_fillOrder == VerticalFillOrder::TopDown) {
        // Measured down from the top to the cell's lower edge: with content 200 high and sums 0,
        // 50, 80, the first cell stands at 150 and the second at 120.
        return {0, getContentSize().height - _positions[index + 1]};
    }
    return {0, _positions[index]};
}

long TableView::indexAtContainerPoint(const Point& point) const {
    if (isVerticalLayout() && _fillOrder == VerticalFillOrder::TopDown) {
        return indexFromOffset({point.x, getContentSize().height - point.y});
    }
    return indexFromOffset(point);
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) {
        return nullptr;
    }
    const RefPtr<TableViewCell> cell = std::move(_cellsFreed.back());
    _cellsFreed.pop_back();
    return autoreleased(cell);
}

// A binary search, so _cellsUsed has to stay ordered by index; code that changes the indexes of
// cells in use calls sortCellsInUse afterwards.
TableViewCell* TableView::cellAtIndex(long index) const {
    const auto found =
        std::ranges::lower_bound(_cellsUsed, index, {}, [](const auto& cell) { return cell->getIdx(); });
    return found != _cellsUsed.end() && (*found)->getIdx() == index ? found->get() : nullptr;
}

// By value: the cell may be the one element of the list in use that holds it.
void TableView::recycle(RefPtr<TableViewCell> cell) {
    eraseCell(_cellsUsed, cell.get());
    cell->reset();
    // A slide still running would carry the cell off once it is used for another row.
    cell->stopAllActions();
    if (cell->getParent()) {
        cell->getParent()->removeChild(cell.get(), false);
    }
    _cellsFreed.push_back(std::move(cell));
}

void TableView::place(TableViewCell* cell, long index) {
    cell->setIdx(index);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(index));
}

void TableView::sortCellsInUse() {
    std::ranges::stable_sort(_cellsUsed, {}, [](const auto& cell) { return cell->getIdx(); });
}

void TableView::addCellFor(long index) {
    if (!_dataSource || !getContainer()) {
        return;
    }
    const RefPtr<TableViewCell> cell(_dataSource->tableCellAtIndex(this, index));
    // A source may give no cell; the row then stays empty and is asked for again at the next
    // layout.
    if (!cell) {
        return;
    }
    // Refused before the cell leaves where it is, so that a cell that holds the table keeps it there.
    if (!cell->canMoveUnder(getContainer())) {
        throw std::invalid_argument("a node cannot be added to itself, or to a node below it");
    }
    // A source that hands back a cell still in use or queued takes it from there.
    eraseCell(_cellsFreed, cell.get());
    eraseCell(_cellsUsed, cell.get());
    if (TableViewCell* other = cellAtIndex(index)) {
        recycle(RefPtr<TableViewCell>(other));
    }
    place(cell.get(), index);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) {
            cell->removeFromParent(false);
        }
        getContainer()->addChild(cell.get());
    }
    const auto at =
        std::ranges::upper_bound(_cellsUsed, index, {}, [](const auto& used) { return used->getIdx(); });
    _cellsUsed.insert(at, cell);
}

void TableView::layoutVisibleCells() {
    // The source is called from in here and may scroll the table; such a nested call returns at
    // once, before it can change the cells being walked.
    if (_laying || !getContainer()) {
        return;
    }
    const RefPtr<TableView> self(this);
    // A data source that throws leaves the table able to lay out again.
    _laying = true;
    const struct Laid {
        bool& laying;
        ~Laid() { laying = false; }
    } laid{_laying};
    const long count = std::ssize(_positions) - 1;
    const Point offset = getContentOffset();
    const Size view = getViewSize();
    // The window's two ends along the list, counted from the first cell. Top-down with content
    // 500, view 200 and offset -300 they are 0 and 200; at offset 0 they are 300 and 500.
    float near = -offset.x;
    float far = view.width - offset.x;
    if (isVerticalLayout()) {
        const float height = getContentSize().height;
        const bool topDown = _fillOrder == VerticalFillOrder::TopDown;
        near = topDown ? height + offset.y - view.height : -offset.y;
        far = topDown ? height + offset.y : view.height - offset.y;
    }
    long first = 0;
    long last = -1;
    if (count > 0) {
        const auto ends = _positions.begin() + 1;
        // The first cell that ends after near, and below it the last that starts before far. With
        // sums 0, 50, 80, 120 and a window from 50 to 80 both are cell 1, since cells that only
        // touch the window are left out.
        first = std::upper_bound(ends, _positions.end(), near) - ends;
        last = std::lower_bound(_positions.begin(), _positions.end() - 1, far) - _positions.begin() - 1;
    }
    const long farIndex = indexFromOffset(isVerticalLayout() ? Point{0, far} : Point{far, 0});
    _inShowCell = {static_cast<float>(std::min(first, std::max(0L, count - 1))),
                   static_cast<float>(farIndex)};

    // Goes backward, as recycle takes the cell out of the list. Done before new cells are added,
    // so that the source can dequeue these for them.
    for (auto position = std::ssize(_cellsUsed) - 1; position >= 0; --position) {
        const long index = _cellsUsed[position]->getIdx();
        if (index < first || index > last || index >= count) {
            recycle(_cellsUsed[position]);
        }
    }
    for (long index = first; index <= last; ++index) {
        if (!cellAtIndex(index)) {
            addCellFor(index);
        }
    }
}

void TableView::reloadData() {
    const RefPtr<TableView> self(this);
    while (!_cellsUsed.empty()) {
        recycle(_cellsUsed.back());
    }
    refreshLayout();
    const Point offset = getContentOffset();
    const Point low = minContainerOffset();
    // The list may have become shorter: in a view of 200, going from 1000 to 400 with the offset
    // at -800 brings it to -200.
    const Point held{std::min(std::max(offset.x, low.x), 0.0F), std::min(std::max(offset.y, low.y), 0.0F)};
    if (held != offset) {
        setContentOffset(held, false);
    }
    // The move above lays out by itself; this covers an offset that did not change.
    layoutVisibleCells();
}

void TableView::updateCellAtIndex(long index) {
    if (index < 0 || index >= cellCount()) {
        return;
    }
    const RefPtr<TableView> self(this);
    if (TableViewCell* cell = cellAtIndex(index)) {
        // With no cell left at the index, the layout asks the source for that row again if it is
        // in the window. Sizes are not read again here.
        recycle(RefPtr<TableViewCell>(cell));
    }
    layoutVisibleCells();
}

void TableView::insertCellAtIndex(long index) {
    // The source has to hold the new row already, as its new count is the bound.
    if (index < 0 || index >= cellCount()) {
        return;
    }
    const RefPtr<TableView> self(this);
    for (const auto& cell : _cellsUsed) {
        // Inserting at 3 turns cells 2, 3, 4 into 2, 4, 5, and the layout fills the gap at 3.
        if (cell->getIdx() >= index) {
            cell->setIdx(cell->getIdx() + 1);
        }
    }
    sortCellsInUse();
    refreshLayout();
    // Cells before the index are placed again too: a changed content height moves all of a
    // top-down table.
    for (const auto& cell : _cellsUsed) {
        place(cell.get(), cell->getIdx());
    }
    layoutVisibleCells();
}

void TableView::removeCellAtIndex(long index) {
    // The source has dropped the row already, so the former last row has an index equal to the new
    // count: removing index 4 of five rows passes with a count of 4.
    if (index < 0 || index > cellCount()) {
        return;
    }
    const RefPtr<TableView> self(this);
    if (TableViewCell* cell = cellAtIndex(index)) {
        recycle(RefPtr<TableViewCell>(cell));
    }
    for (const auto& cell : _cellsUsed) {
        if (cell->getIdx() > index) {
            cell->setIdx(cell->getIdx() - 1);
        }
    }
    sortCellsInUse();
    refreshLayout();
    for (const auto& cell : _cellsUsed) {
        place(cell.get(), cell->getIdx());
    }
    layoutVisibleCells();
}

void TableView::loadAnimation() {
    _animationStep = 0;
    const float shift = getViewSize().width;
    for (const auto& cell : _cellsUsed) {
        // Starts each cell one view width to the right; stepAnimation then sends them home one by
        // one.
        const Point place = offsetFromIndex(cell->getIdx());
        cell->setPosition(place.x + shift, place.y);
    }
    Scheduler::getInstance()->schedule(this, &TableView::stepAnimation, Timing{.interval = kAnimationStep});
}

void TableView::stepAnimation(float) {
    if (_animationStep < std::ssize(_cellsUsed)) {
        TableViewCell* cell = _cellsUsed[_animationStep].get();
        cell->runAction(Spawn::create(
            {EaseExponentialInOut::create(MoveTo::create(kSlideSeconds, offsetFromIndex(cell->getIdx()))),
             SkewTo::create(kSlideSeconds, 0, 0)}));
        ++_animationStep;
    }
    // Tested again after the step, so the tick that starts the last cell also ends the timer, and
    // an empty list ends it at the first tick.
    if (_animationStep >= std::ssize(_cellsUsed)) {
        _animationStep = 0;
        Scheduler::getInstance()->unschedule(this, &TableView::stepAnimation);
    }
}

void TableView::moveCell(long from, long to) {
    const long count = cellCount();
    if (from == to || from < 0 || to < 0 || count == 0 || from >= count || to >= count ||
        from >= std::ssize(_cellsUsed)) {
        return;
    }
    const auto slide = [this](TableViewCell* cell, long index) {
        cell->setIdx(index);
        cell->setAnchorPoint({0, 0});
        cell->runAction(EaseExponentialInOut::create(MoveTo::create(kSlideSeconds, offsetFromIndex(index))));
    };
    // A copy to walk while the indexes change. With cells 0 to 4 in use, moving 1 to 3 sends 2 to
    // 1 and 3 to 2, and then 1 to 3.
    const std::vector<RefPtr<TableViewCell>> used = _cellsUsed;
    const long size = std::ssize(used);
    if (from < to) {
        for (long position = from + 1; position <= to && position < size; ++position) {
            slide(used[position].get(), used[position]->getIdx() - 1);
        }
    } else {
        for (long position = to; position < from && position < size; ++position) {
            slide(used[position].get(), used[position]->getIdx() + 1);
        }
    }
    slide(used[from].get(), to);
    sortCellsInUse();
}

void TableView::registerIntervalScriptFunc(int interval, ScriptHandler handler) {
    unregisterIntervalScriptFunc();
    _indexInterval = interval;
    _intervalHandler = std::move(handler);
}

void TableView::runIntervalHandler() {
    if (!_intervalHandler) {
        return;
    }
    const auto index = static_cast<long>(_inShowCell.y);
    // With an interval of 10 and the last report at 0, nothing happens until the index is 10,
    // which is passed on as 11; the next comes at 20, or back at 0.
    if (std::labs(index - _beginIndex) < _indexInterval) {
        return;
    }
    // Stored before the call, so that a handler that scrolls the table does not set itself off
    // again for the same index.
    _beginIndex = index;
    const RefPtr<TableView> self(this);
    RefMap map;
    map.emplace("triggerIndex", RefPtr<Ref>(Integer::create(static_cast<int>(index + 1))));
    _intervalHandler.callWithTable(map);
}

void TableView::scrollViewDidScroll(ScrollView*) {
    const RefPtr<TableView> self(this);
    // Comes first, since it sets _inShowCell, which the interval handler reads, and the delegate
    // then finds the cells in place.
    layoutVisibleCells();
    runIntervalHandler();
    if (_tableDelegate) {
        _tableDelegate->scrollViewDidScroll(this);
    }
}

void TableView::scrollViewDidZoom(ScrollView*) {
    const RefPtr<TableView> self(this);
    if (_tableDelegate) {
        _tableDelegate->scrollViewDidZoom(this);
    }
}

bool TableView::onTouchBegan(Touch* touch, EventTouch* event) {
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    // Only a lone finger can tap; a second one ends the chance for both.
    if (claimed && getTouchCount() == 1) {
        _tapTouch = RefPtr<Touch>(touch);
    } else if (getTouchCount() > 1) {
        _tapTouch = RefPtr<Touch>();
    }
    return claimed;
}

void TableView::onTouchEnded(Touch* touch, EventTouch* event) {
    const RefPtr<TableView> self(this);
    // Worked out before endTouch, which clears _tapTouch and lets go of the held touch.
    const bool tap = touch && _tapTouch == touch && getTouchCount() == 1 && !isTouchMoved() && isVisible();
    endTouch(touch, event);
    if (!tap || !_tableDelegate || !getContainer()) {
        return;
    }
    // Converting into the container's own space takes scrolling and zoom into account. A point
    // past the last cell finds none, and nothing is reported.
    if (TableViewCell* cell =
            cellAtIndex(indexAtContainerPoint(getContainer()->convertToNodeSpace(touch->getLocation())))) {
        const RefPtr<TableViewCell> held(cell);
        _tableDelegate->tableCellTouched(this, cell);
    }
}

void TableView::endTouch(Touch* touch, EventTouch* event) {
    if (_tapTouch == touch) {
        _tapTouch = RefPtr<Touch>();
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, EventTouch* event) {
    if (_tapTouch == touch) {
        _tapTouch = RefPtr<Touch>();
    }
    ScrollView::onTouchCancelled(touch, event);
}

void TableView::onExit() {
    _tapTouch = RefPtr<Touch>();
    ScrollView::onExit();
}

} // namespace eng
