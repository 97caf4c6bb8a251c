/*
 * Keeps cells only for the rows in view of a vertical scroll view whose rows differ in height. The
 * container is its own scroll delegate, so offset changes come back to scrollViewDidScroll, which
 * finds the top and bottom rows, frees the cells outside them, asks the data source for the
 * missing ones and may start a snap. Row distances run down from the content's top while node
 * positions run up from its bottom, and the index and offset functions convert between the two.
 * _usedCells and _usedIndexes describe the same rows and have to change together. Callbacks to the
 * source, delegate and script handlers can change or release the container, which is why entry
 * points hold a reference to it.
 */
#include "ui/lists/qz_adapt_list_container.h"

#include "engine-patches/qz_array.h"
#include "engine-patches/qz_map.h"
#include "engine/input/touch.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/script_index.h"

#include <algorithm>
#include <cmath>

int wholePoints(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // The bounds are the largest floats within an int. The int maximum itself would round up to
    // 2147483648 as a float, and converting that is undefined. The cast cuts toward zero, so 15.6
    // gives 15 and -0.5 gives 0.
    return static_cast<int>(std::clamp(value, -2147483520.0F, 2147483520.0F));
}

QZAdaptListContainerDataSource::~QZAdaptListContainerDataSource() {
    // Walks a copy, because setDataSource(nullptr) erases the container from _users while the loop
    // runs.
    for (QZAdaptListContainer* container : std::vector(_users)) {
        container->setDataSource(nullptr);
    }
}

QZAdaptListContainerDelegate::~QZAdaptListContainerDelegate() {
    for (QZAdaptListContainer* container : std::vector(_users)) {
        container->setDelegate(nullptr);
    }
}

QZAdaptListContainer::~QZAdaptListContainer() {
    // Leaving both user lists here keeps a source or delegate that lives longer from calling a
    // destroyed container.
    setDataSource(nullptr);
    setDelegate(nullptr);
    eng::ScrollView::setDelegate(nullptr);
}

void QZAdaptListContainer::setDataSource(QZAdaptListContainerDataSource* source) {
    // Setting the same source again must not register the container twice.
    if (source == _dataSource) {
        return;
    }
    if (_dataSource) {
        std::erase(_dataSource->_users, this);
    }
    _dataSource = source;
    if (source) {
        source->_users.push_back(this);
    }
}

void QZAdaptListContainer::setDelegate(QZAdaptListContainerDelegate* delegate) {
    if (delegate == _delegate) {
        return;
    }
    if (_delegate) {
        std::erase(_delegate->_users, this);
    }
    _delegate = delegate;
    if (delegate) {
        delegate->_users.push_back(this);
    }
}

QZAdaptListContainer* QZAdaptListContainer::create(QZAdaptListContainerDataSource* source,
                                                   const eng::Size& viewSize, bool onTop) {
    return create(source, viewSize, nullptr, onTop);
}

QZAdaptListContainer* QZAdaptListContainer::create(QZAdaptListContainerDataSource* source,
                                                   const eng::Size& viewSize, eng::Node* container,
                                                   bool onTop) {
    auto list = eng::makeRef<QZAdaptListContainer>();
    list->initWithViewSize(viewSize, container);
    // The source and the onTop choice must both be in place before the content size is asked for
    // and the starting offset chosen from it.
    list->setDataSource(source);
    list->setIsOnTop(onTop);
    list->_updateContentSize();
    return eng::autoreleased(list);
}

bool QZAdaptListContainer::initWithViewSize(const eng::Size& viewSize, eng::Node* container) {
    if (!eng::ScrollView::initWithViewSize(viewSize, container)) {
        return false;
    }
    setValid(true);
    setTouchMode(TouchMode::OneByOne);
    // Until this set exists, scroll reports and reloads return at once.
    _usedIndexes.emplace();
    setDelegate(nullptr);
    setDirection(Direction::Vertical);
    // This is the scroll view's own delegate, separate from the one told of taps; without it no
    // scroll report would reach scrollViewDidScroll.
    eng::ScrollView::setDelegate(this);
    return true;
}

void QZAdaptListContainer::_updateContentSize() {
    if (!_dataSource) {
        return;
    }
    // Moving the offset can run the in-show handler, which may drop the last reference to this
    // container.
    const eng::RefPtr<QZAdaptListContainer> self(this);
    setListContentSize(_dataSource->ContentSizeForAdaptList(this));
    setContentOffset({0, _onTop ? minContainerOffset().y : 0}, false);
}

unsigned int QZAdaptListContainer::rowCount() const {
    return _dataSource ? _dataSource->numberOfCellsInAdaptList(const_cast<QZAdaptListContainer*>(this)) : 0;
}

float QZAdaptListContainer::gap() const {
    return _dataSource ? _dataSource->itemGap() : 0;
}

float QZAdaptListContainer::heightOf(QZArray* items, long index) const {
    const auto* node = items ? dynamic_cast<const eng::Node*>(items->objectAtIndex(index)) : nullptr;
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

int QZAdaptListContainer::__IndexFromOffset(const eng::Point& offset) {
    QZArray* items = _dataSource ? _dataSource->getDataList() : nullptr;
    if (!items) {
        return -1;
    }
    const long count = items->count();
    if (count <= 0) {
        return static_cast<int>(count - 1);
    }
    // With heights 50 and 30 and a gap of 10, row 0 ends at 50 and row 1 at 90. An offset of 55
    // lies in the gap and gives row 1, as does exactly 50, since an edge has to be greater than
    // the offset. An offset past 90 gives the last row, and a negative one gives row 0.
    const float space = gap();
    int top = 0;
    for (long k = 0;; ++k) {
        const int edge = wholePoints(static_cast<float>(top) + heightOf(items, k));
        if (static_cast<float>(edge) > offset.y) {
            return static_cast<int>(k);
        }
        top = wholePoints(static_cast<float>(edge) + space);
        if (k + 1 >= count) {
            return static_cast<int>(count - 1);
        }
    }
}

int QZAdaptListContainer::_IndexFromOffset(const eng::Point& point) {
    if (!_dataSource || !getContainer()) {
        return 0;
    }
    const float height = getContainer()->getContentSize().height;
    // Turns the height above the content's bottom into a distance from its top: in a content of
    // 90, a point at 35 is 55 from the top.
    const int row = __IndexFromOffset({point.x, height - point.y});
    if (row < 1) {
        return 0;
    }
    return std::min(row, static_cast<int>(rowCount()) - 1);
}

eng::Point QZAdaptListContainer::__offsetFromIndex(unsigned int index) {
    QZArray* items = _dataSource ? _dataSource->getDataList() : nullptr;
    const float space = gap();
    float distance = 0;
    for (long k = 0; items && k < static_cast<long>(index) && k < items->count(); ++k) {
        // The sum stays uncut here, unlike in __IndexFromOffset: a height of 10.6 and a gap of 0.6
        // put row 1 at 11.2 here, but at 10 there.
        distance += heightOf(items, k) + space;
    }
    return {0, distance};
}

eng::Point QZAdaptListContainer::_offsetFromIndex(unsigned int index) {
    QZArray* items = _dataSource ? _dataSource->getDataList() : nullptr;
    if (!getContainer() || !items || static_cast<long>(index) >= items->count() ||
        !dynamic_cast<eng::Node*>(items->objectAtIndex(index))) {
        return {};
    }
    const float height = getContainer()->getContentSize().height;
    // In a content of 90 with rows of 50 and 30 and a gap of 10, row 0 has its bottom at 90 - 0 -
    // 50 = 40 and row 1 at 90 - 60 - 30 = 0.
    return {0, height - __offsetFromIndex(index).y - heightOf(items, index)};
}

QZAdaptListContainer::Cell* QZAdaptListContainer::_cellWithIndex(unsigned int index) const {
    // The set answers quickly for rows without a cell; the linear search runs only for a row known
    // to have one.
    if (!_usedIndexes || !_usedIndexes->contains(index)) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(_usedCells, [index](const eng::RefPtr<Cell>& cell) {
        return cell->getIdx() == static_cast<long>(index);
    });
    return found == _usedCells.end() ? nullptr : found->get();
}

void QZAdaptListContainer::_setIndexForCell(unsigned int index, Cell* cell) {
    if (!cell) {
        return;
    }
    cell->setAnchorPoint({0, 0});
    cell->setPosition(_offsetFromIndex(index));
    // _addCellIfNecessary records the row under this index, so this has to run first.
    cell->setIdx(index);
}

void QZAdaptListContainer::_addCellIfNecessary(Cell* cell) {
    if (!cell || !getContainer()) {
        return;
    }
    if (cell->getParent() != getContainer()) {
        getContainer()->addChild(cell);
    }
    _usedCells.emplace_back(cell);
    if (_usedIndexes) {
        _usedIndexes->insert(static_cast<unsigned int>(std::max(cell->getIdx(), 0L)));
    }
    // The cell went to the end of _usedCells whatever its index, so the order must be restored
    // before the ends are relied on.
    _cellsDirty = true;
}

void QZAdaptListContainer::_moveCellOutOfSight(Cell* cell) {
    if (!cell) {
        return;
    }
    // Callers pass a bare pointer taken from _usedCells, whose entry is erased below.
    const eng::RefPtr<Cell> held(cell);
    _freeCells.emplace_back(cell);
    std::erase_if(_usedCells, [cell](const eng::RefPtr<Cell>& used) { return used.get() == cell; });
    _cellsDirty = true;
    if (_usedIndexes) {
        // The index is read off the cell before reset() is called on it.
        _usedIndexes->erase(static_cast<unsigned int>(std::max(cell->getIdx(), 0L)));
    }
    cell->reset();
    if (getContainer() && cell->getParent() == getContainer()) {
        cell->removeFromParent(true);
    }
}

QZAdaptListContainer::Cell* QZAdaptListContainer::dequeueCell() {
    if (_freeCells.empty()) {
        return nullptr;
    }
    // The cell leaves the free list for good; autorelease keeps it alive until the caller takes
    // its own reference.
    eng::RefPtr<Cell> cell = std::move(_freeCells.front());
    _freeCells.pop_front();
    return eng::autoreleased(cell);
}

eng::Point QZAdaptListContainer::getInShowCells() {
    _inShowPoint = {static_cast<float>(_topIndex), static_cast<float>(_bottomIndex)};
    return _inShowPoint;
}

void QZAdaptListContainer::registerItemCreateFunc(int index, eng::ScriptHandler handler) {
    _itemCreateHandler = std::move(handler);
    _itemCreateIndex = index;
}

void QZAdaptListContainer::setValid(bool valid) {
    _valid = valid;
    if (valid) {
        forgetTouches();
    }
}

void QZAdaptListContainer::sortUsedCells() {
    if (_cellsDirty) {
        std::ranges::sort(_usedCells, {}, [](const eng::RefPtr<Cell>& cell) { return cell->getIdx(); });
        _cellsDirty = false;
    }
}

void QZAdaptListContainer::scrollViewDidScroll(eng::ScrollView*) {
    if (!_dataSource || !getContainer() || !_usedIndexes || rowCount() == 0) {
        return;
    }
    const eng::RefPtr<QZAdaptListContainer> self(this);
    // The recycling loops look only at the first and last cell, so they need the cells in index
    // order.
    sortUsedCells();
    const eng::Point offset = getContentOffset();
    // The negated offset is the content point on the view's bottom edge. With an offset of -300, a
    // view of 200 and a scale of 1, the view covers 300 to 500, and the row at 500 is the top one
    // with the lower index.
    const eng::Point bottom{-offset.x, -offset.y};
    const float scaleY = getContainer()->getScaleY();
    _topIndex = _IndexFromOffset({bottom.x, bottom.y + getViewSize().height / (scaleY != 0 ? scaleY : 1)});
    _bottomIndex = _IndexFromOffset(bottom);
    if (_inShowHandler) {
        QZMap::call(_inShowHandler, {{"self", this},
                                     {"topIndex", toScriptIndex(_topIndex)},
                                     {"bottomIndex", toScriptIndex(_bottomIndex)}});
        // The handler may have let the data source go, or reloaded.
        if (!_dataSource || !getContainer()) {
            return;
        }
        sortUsedCells();
    }
    // Counted again, since the handler may have changed the items.
    const unsigned int count = rowCount();
    // Each pass takes the cell out of _usedCells, so the loop ends. Freeing cells before the fill
    // below lets the source hand them out again for the new rows.
    while (!_usedCells.empty() && _usedCells.front()->getIdx() < _topIndex) {
        _moveCellOutOfSight(_usedCells.front().get());
    }
    // A last cell whose index lies beyond the source's current count ends this loop and stays in
    // use.
    while (!_usedCells.empty() && _usedCells.back()->getIdx() > _bottomIndex &&
           _usedCells.back()->getIdx() <= static_cast<long>(count) - 1) {
        _moveCellOutOfSight(_usedCells.back().get());
    }
    for (int k = std::max(_topIndex, 0); k <= _bottomIndex; ++k) {
        if (!_usedIndexes->contains(static_cast<unsigned int>(k))) {
            updateCellAtIndex(static_cast<unsigned int>(k));
        }
    }

    // At rest between the two ends, and only once per touch end: a scroll that a script animates is not
    // stopped while no snap is pending.
    const eng::Point step = getScrollDistance();
    const float y = getContainer()->getPositionY();
    // Rest means a step of at most one point on each axis. At or beyond either end no snap starts.
    if (_adaptPending && _adaptCell && std::abs(step.x) <= 1 && std::abs(step.y) <= 1 &&
        y > minContainerOffset().y && y < maxContainerOffset().y && !isDragging()) {
        if (_adaptStage == QZCellAdaptStageTop) {
            stoppedScrollSchedule();
            adaptCellToTop();
        } else if (_adaptStage == QZCellAdaptStageBottom) {
            stoppedScrollSchedule();
            adaptCellToBottom();
        }
    }
}

void QZAdaptListContainer::adaptCellToTop() {
    if (!_adaptPending || !isRunning() || !getContainer()) {
        return;
    }
    const float view = getViewSize().height;
    const float y = getContainer()->getPositionY();
    const int row = _IndexFromOffset({0, view - y});
    QZArray* items = _dataSource ? _dataSource->getDataList() : nullptr;
    const float height = row < 0 ? 0 : heightOf(items, row);
    const float bottom = _offsetFromIndex(static_cast<unsigned int>(std::max(row, 0))).y;
    // Row t's top on the view's top edge, or its bottom there.
    const float d = view - bottom - height;
    const float c = d + height;
    const float chosen = std::clamp(c - y < y - d ? c : d, minContainerOffset().y, maxContainerOffset().y);
    // Cleared before the move, because the move reports scrolling again and would otherwise start
    // another snap from inside this one.
    _adaptPending = false;
    setContentOffset({0, chosen}, true);
}

void QZAdaptListContainer::adaptCellToBottom() {
    if (!_adaptPending || !isRunning() || !getContainer()) {
        return;
    }
    const float y = getContainer()->getPositionY();
    const int row = _IndexFromOffset({0, -y});
    QZArray* items = _dataSource ? _dataSource->getDataList() : nullptr;
    const float height = row < 0 ? 0 : heightOf(items, row);
    const float bottom = _offsetFromIndex(static_cast<unsigned int>(std::max(row, 0))).y;
    // Row t's bottom on the view's bottom edge, or its top there.
    const float e = -bottom;
    const float f = e - height;
    const float chosen = std::clamp(e - y < y - f ? e : f, minContainerOffset().y, maxContainerOffset().y);
    _adaptPending = false;
    setContentOffset({0, chosen}, true);
}

void QZAdaptListContainer::updateCellAtIndex(unsigned int index) {
    if (index == static_cast<unsigned int>(Cell::kInvalidIndex) || !_dataSource) {
        return;
    }
    const unsigned int count = rowCount();
    // The test for 0 comes first because count - 1 would wrap around to the largest unsigned
    // value.
    if (count == 0 || index > count - 1) {
        return;
    }
    const eng::RefPtr<QZAdaptListContainer> self(this);
    // The old cell is freed before the source is asked, so the source can reuse it and the row is
    // never recorded twice.
    if (Cell* shown = _cellWithIndex(index)) {
        _moveCellOutOfSight(shown);
    }
    const eng::RefPtr<Cell> cell(_dataSource->AdaptListCellAtIndex(this, index));
    // When the source gives null, the row stays out of _usedIndexes, and the next scroll report
    // with it in view asks again.
    if (cell) {
        _setIndexForCell(index, cell.get());
        _addCellIfNecessary(cell.get());
    }
}

void QZAdaptListContainer::reloadData() {
    if (!_dataSource || !_usedIndexes) {
        return;
    }
    const eng::RefPtr<QZAdaptListContainer> self(this);
    // The cells keep the items they hold; the source takes an old item out when it reuses a cell.
    for (const auto& cell : _usedCells) {
        _freeCells.push_back(cell);
        cell->reset();
        if (getContainer() && cell->getParent() == getContainer()) {
            cell->removeFromParent(true);
        }
    }
    _usedIndexes->clear();
    _usedCells.clear();
    _updateContentSize();
    if (rowCount() > 0) {
        // Called directly so that the rows are filled even if setting the offset moved nothing.
        scrollViewDidScroll(this);
    }
}

bool QZAdaptListContainer::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (touch) {
        _touchBegin = touch->getLocation();
    }
    return eng::ScrollView::onTouchBegan(touch, event);
}

void QZAdaptListContainer::onTouchEnded(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZAdaptListContainer> self(this);
    // Out of play, the touch is still let go: a view that kept it would take no drag again.
    if (!isVisible() || !_valid || !isRunning()) {
        eng::ScrollView::onTouchEnded(touch, event);
        return;
    }
    if (getTouchCount() == 1 && !isTouchMoved() && getContainer()) {
        // The touch is converted to the container node's coordinates, which _IndexFromOffset
        // expects. A tap in a gap therefore counts for the row below it.
        const eng::Point point = getContainer()->convertToNodeSpace(touch->getLocation());
        if (Cell* cell = _cellWithIndex(static_cast<unsigned int>(_IndexFromOffset(point)))) {
            if (_delegate) {
                // The delegate may reload the list, so the tapped cell is held during the call.
                const eng::RefPtr<Cell> tapped(cell);
                _delegate->AdaptListCellTouched(this, cell);
            }
        }
    }
    // Set before the engine's handler, so that a scroll report made from within it already finds
    // the snap pending.
    _adaptPending = true;
    eng::ScrollView::onTouchEnded(touch, event);
}

void QZAdaptListContainer::handlePressLogic(eng::Touch* touch) {
    // Goes through this class's own handler, so the starting point is recorded as for a direct
    // touch. The event is null, and the answer is dropped.
    onTouchBegan(touch, nullptr);
}

void QZAdaptListContainer::handleMoveLogic(eng::Touch* touch) {
    eng::ScrollView::onTouchMoved(touch, nullptr);
}

void QZAdaptListContainer::handleReleaseLogic(eng::Touch* touch) {
    onTouchEnded(touch, nullptr);
}

void QZAdaptListContainer::interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) {
    routeChildTouch(*this, type, child, touch, _childDragThreshold);
}

void QZAdaptListContainer::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    const eng::RefPtr<QZAdaptListContainer> self(this);
    // Reports from nodes that are not components are ignored.
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        interceptTouchEvent(type, component, touch);
    }
}
