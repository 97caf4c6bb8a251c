/*
 * Shows an array of nodes as a grid of cells, several to a line, that scrolls vertically
 * (direction 1) or horizontally (direction 0). The list keeps the items, the grid numbers and the
 * selection, while a child container does the scrolling and gets counts, sizes and cells from the
 * list as its data source. Line extent, count and gap must pass validGrid together before they are
 * stored, since sizes and offsets divide by the count. Taps come back through the delegate call,
 * change the selection and reach the script's tap handler. Calls that are handed on to the
 * container do nothing while there is none.
 */
#include "ui/lists/qz_tile_list.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

QZTileList::QZTileList() = default;

QZTileList::~QZTileList() {
    // A container may outlive this list, the one it holds or one it no longer holds but still carries as
    // a child: none may keep pointers to it.
    const auto forget = [this](QZTileListContainer* container) {
        // Compared first, so that a container already given another source or delegate keeps it.
        // The held container is normally a child too and is met twice; the second time nothing
        // matches.
        if (container->getDataSource() == this) {
            container->setDataSource(nullptr);
        }
        if (container->getDelegate() == this) {
            container->setDelegate(nullptr);
        }
    };
    if (_container) {
        forget(_container.get());
    }
    for (const auto& child : getChildren()) {
        if (auto* container = dynamic_cast<QZTileListContainer*>(child.get())) {
            forget(container);
        }
    }
}

QZTileList* QZTileList::create(QZArray* items, const eng::Size& viewSize, float lineExtent, float count,
                               float gap, bool banding) {
    return create(items, viewSize, lineExtent, count, gap, 1, banding);
}

QZTileList* QZTileList::create(QZArray* items, const eng::Size& viewSize, float lineExtent, float count,
                               float gap, int direction, bool banding) {
    if (viewSize.width == 0 || viewSize.height == 0) {
        eng::log("Sorry!Don't allow create the empty viewSize!!");
        return nullptr;
    }
    auto list = eng::makeRef<QZTileList>();
    // The reference made above keeps the list alive during init; when init fails it is the only
    // one, and the list goes with it.
    return list->init(items, viewSize, lineExtent, count, gap, direction, banding) ? eng::autoreleased(list)
                                                                                   : nullptr;
}

bool QZTileList::init(QZArray* items, const eng::Size& viewSize, float lineExtent, float count, float gap,
                      bool banding) {
    return init(items, viewSize, lineExtent, count, gap, 1, banding);
}

bool QZTileList::init(QZArray* items, const eng::Size& viewSize, float lineExtent, float count, float gap,
                      int direction, bool banding) {
    // The grid is tested before anything is stored, so a refused grid leaves the members as they
    // were.
    if (!validGrid(lineExtent, count, gap) || !QZUIComponent::init()) {
        return false;
    }
    setTapEnabled(true);
    setViewSize(viewSize);
    _lineExtent = lineExtent;
    _count = count;
    _gap = gap;
    // Has to come before setDataList, which takes the array's capacity only when banding is on.
    setIsBandingCapacity(banding);
    setDataList(items);
    setScrollViewDirection(direction);
    // The view size, grid, items and direction are all set by now, because the container turns to
    // this list for them when it loads its cells.
    QZTileListContainer* container = QZTileListContainer::create(this, viewSize, nullptr, direction);
    container->setDelegate(this);
    addChild(container);
    container->reloadData();
    setTileList(container);
    return true;
}

void QZTileList::setViewSize(const eng::Size& size) {
    _viewSize = size;
    setContentSize(size);
}

void QZTileList::setDataList(QZArray* items) {
    _items = eng::RefPtr<QZArray>(items);
    // With banding the number of cells is the array's capacity, read once here and kept apart.
    // Later growth of the array does not change it until the array is set again; a negative
    // capacity counts as 0.
    if (_banding) {
        _capacity = _items ? static_cast<unsigned int>(std::max(0L, _items->capacity())) : 0;
    }
}

void QZTileList::setMultiSelectabled(bool multiSelectable) {
    _selection.multiSelectable = multiSelectable;
    // Indexes gathered under the former mode are dropped, also when the mode does not change; the
    // single selected index stays.
    _selection.selectedIndexes.clear();
}

void QZTileList::setTileList(QZTileListContainer* container) {
    _container = eng::RefPtr<QZTileListContainer>(container);
}

void QZTileList::setrowHeightorcolWidth(float extent) {
    // An extent that makes no valid grid with the present count and gap is ignored and the old one
    // stays. Nothing is laid out again here, which holds for the count and gap setters too.
    if (validGrid(extent, _count, _gap)) {
        _lineExtent = extent;
    }
}

void QZTileList::setroworcolCount(float count) {
    if (validGrid(_lineExtent, count, _gap)) {
        _count = count;
    }
}

void QZTileList::setItemGap(float gap) {
    if (validGrid(_lineExtent, _count, gap)) {
        _gap = gap;
    }
}

void QZTileList::onEnter() {
    if (_container) {
        _container->setValid(true);
    }
    QZUIComponent::onEnter();
}

void QZTileList::onExit() {
    if (_container) {
        _container->setValid(false);
    }
    QZUIComponent::onExit();
}

// The number that content size and offsets are worked out from, so both agree on how many lines
// there are.
unsigned int QZTileList::itemsCounted() const {
    if (_banding) {
        return _capacity;
    }
    return _items ? static_cast<unsigned int>(std::max(0L, _items->count())) : 0;
}

unsigned int QZTileList::numberOfCellsInTileList(QZTileListContainer*) {
    if (_banding) {
        return _capacity;
    }
    // A list without an array is empty.
    if (!_items) {
        return 0;
    }
    return _items->count() > 0 ? static_cast<unsigned int>(_items->count()) : _capacity;
}

eng::Size QZTileList::cellSizeForTileList(QZTileListContainer*) {
    if (!validGrid(_lineExtent, _count, _gap)) {
        return {};
    }
    if (_direction == 1) {
        // The gap is taken off every cell's share, the last in the line included: a view 320 wide
        // with 4 per line and a gap of 10 gives cells 320 / 4 - 10 = 70 wide.
        return {_viewSize.width / _count - _gap, _lineExtent};
    }
    if (_direction == 0) {
        return {_lineExtent, _viewSize.height / _count - _gap};
    }
    return {};
}

eng::Point QZTileList::itemGap(QZTileListContainer*) {
    return {_gap, _gap};
}

unsigned int QZTileList::rowHeightOrcolWidth(QZTileListContainer*) {
    // A plain conversion of a float beyond the target's range is undefined in C++, hence the upper
    // limit.
    return eng::wholeUpTo(_lineExtent, std::numeric_limits<int>::max());
}

unsigned int QZTileList::rowOrcolCount(QZTileListContainer*) {
    return eng::wholeUpTo(_count, kMostCount);
}

eng::Size QZTileList::ContentSizeForTileList(QZTileListContainer*) {
    if (!validGrid(_lineExtent, _count, _gap)) {
        return {};
    }
    // A part-filled line takes a whole line's room: 10 items at 4 per line make 3 lines. With an
    // extent of 50 and a gap of 10 the length is 60 * 3 - 10 = 170, as no gap follows the last
    // line.
    const float lines = std::ceil(static_cast<float>(itemsCounted()) / _count);
    const float length = (_gap + _lineExtent) * lines - _gap;
    if (_direction == 1) {
        return {_viewSize.width, length};
    }
    if (_direction == 0) {
        return {length, _viewSize.height};
    }
    return {};
}

void QZTileList::updateContentSizeForTileList() {
    if (_container) {
        _container->_updateContentSize();
    }
}

// The container offset that brings a line, counted from 0, to the start of the view: the top when
// vertical, the left edge when horizontal. Any other direction or an invalid grid gives 0.
float QZTileList::lineOffset(unsigned int line) const {
    if (!validGrid(_lineExtent, _count, _gap)) {
        return 0;
    }
    const float lines = std::ceil(static_cast<float>(itemsCounted()) / _count);
    const float step = _lineExtent + _gap;
    if (_direction == 1) {
        return std::min(0.0F, _viewSize.height + _gap - (lines - static_cast<float>(line)) * step);
    }
    if (_direction == 0) {
        // The mirror of the vertical case: the column's left edge at the view's, never past the end.
        const float end = std::min(0.0F, _viewSize.width - (lines * step - _gap));
        return std::max(-static_cast<float>(line) * step, end);
    }
    return 0;
}

float QZTileList::IndexOffset(int index, QZHAlignmentType alignment, QZTileListContainer* container) {
    if (container) {
        container->updateBeginIndex();
    }
    if (!validGrid(_lineExtent, _count, _gap) || (_direction != 0 && _direction != 1)) {
        return 0;
    }
    const float line = std::ceil((static_cast<float>(index) + 1) / _count) - 1;
    float r = lineOffset(line > 0 ? static_cast<unsigned int>(line) : 0);
    if (alignment == QZHAlignmentCenter) {
        // Moves the line from the view's start to its middle. The signs differ because a vertical
        // line goes down from the top, a lower y, and a horizontal one goes right, a higher x:
        // with a view of 100 and an extent of 50 the shift is -25 or +25.
        r += _direction == 1 ? -(_viewSize.height * 0.5F - _lineExtent * 0.5F)
                             : _viewSize.width * 0.5F - _lineExtent * 0.5F;
    }
    return r;
}

void QZTileList::removeDataSourceAtIndex(QZTileListContainer*, unsigned int index) {
    if (_items) {
        _items->removeObjectAtIndex(index);
    }
    // The banding count does not follow the array, so it is lowered by hand; the test keeps the
    // unsigned number from wrapping below 0.
    if (_banding && _capacity > 0) {
        --_capacity;
    }
}

// The items are nodes themselves, and a cell is only a holder that the item for this index is
// moved into. An index without a node gets a new empty cell.
eng::TableViewCell* QZTileList::TileListCellAtIndex(QZTileListContainer* container, unsigned int index) {
    eng::TableViewCell* cell = container ? container->dequeueCell() : nullptr;
    auto* item = _items ? dynamic_cast<eng::Node*>(_items->objectAtIndex(index)) : nullptr;
    if (!item) {
        return eng::TableViewCell::create();
    }
    // Held because leaving its old parent may take away a reference while the item is between two
    // parents.
    const eng::RefPtr<eng::Node> keep(item);
    const bool reused = cell != nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
    } else if (cell->getChildrenCount() > 0 && cell->getChildren().front().get() != item) {
        // A recycled cell gives up the item it showed before; one that already shows this item
        // keeps it and skips the move below.
        cell->getChildren().front()->removeFromParent(false);
    }
    // An item that holds the list stays where it is, and its cell empty. A new cell joins the container
    // only after this.
    if (!item->canMoveUnder(cell) || (container && !item->canMoveUnder(container->getContainer()))) {
        return cell;
    }
    // A node has one parent at a time, so an item still lying in another cell leaves that one
    // first.
    if (item->getParent() != cell) {
        if (item->getParent()) {
            item->removeFromParent(false);
        }
        cell->addChild(item);
    }
    // Puts the item's lower left corner on the cell's origin, whatever anchor the item came with.
    item->setIgnoreAnchorPointForPosition(false);
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    // Only a new cell takes its size from the item; a recycled one keeps the size it has.
    if (!reused) {
        cell->setContentSize(item->getContentSize());
    }
    return cell;
}

void QZTileList::tileListCellTouched(QZTileListContainer*, eng::TableViewCell* cell) {
    if (!cell) {
        return;
    }
    // The tap handler is script code that may drop the list, so the list holds itself until the
    // call is over.
    const eng::RefPtr<QZTileList> self(this);
    _selection.tap(_itemTapHandler, this, static_cast<int>(std::max(cell->getIdx(), 0L)));
}

void QZTileList::setSelectedIndex(unsigned int index) {
    // The old index has to be saved before it is overwritten. The script's handler is then called,
    // as code that sets the index reports it too; the index is not checked against the number of
    // items.
    _selection.lastSelectedIndex = _selection.selectedIndex;
    _selection.selectedIndex = static_cast<int>(index);
    executeScriptFunc();
}

void QZTileList::resetAllIndex() {
    _selection.reset();
}

void QZTileList::executeScriptFunc() {
    const eng::RefPtr<QZTileList> self(this);
    _selection.report(_itemTapHandler, this);
}

// The handler is kept by the container, not by the list, so one registered before init has made
// the container is lost. The same goes for the scroll-ended and hide handlers.
void QZTileList::registerItemCreateFunc(int index, eng::ScriptHandler handler) {
    if (_container) {
        _container->registerItemCreateFunc(index, std::move(handler));
    }
}

void QZTileList::unregisterItemCreateFunc() {
    if (_container) {
        _container->unregisterItemCreateFunc();
    }
}

void QZTileList::registerScrollEndedScriptFunc(eng::ScriptHandler handler) {
    if (_container) {
        _container->registerScrollEndedScriptFunc(std::move(handler));
    }
}

void QZTileList::unregisterScrollEndedScriptFunc() {
    if (_container) {
        _container->unregisterScrollEndedScriptFunc();
    }
}

void QZTileList::registerHideScriptFunc(eng::ScriptHandler handler) {
    if (_container) {
        _container->registerHideScriptFunc(std::move(handler));
    }
}

void QZTileList::unregisterHideSriptFunc() {
    if (_container) {
        _container->unregisterHideSriptFunc();
    }
}

void QZTileList::updateCellAtIndex(int index) {
    // A negative index is dropped here, since as an unsigned number it would become a huge one.
    if (_container && index >= 0) {
        _container->updateCellAtIndex(static_cast<unsigned int>(index));
    }
}

// Passes the index on only; the item array is not changed by this call, so the caller sees to it
// that array and cells match.
void QZTileList::insertCellAtIndex(unsigned int index) {
    if (_container) {
        _container->insertCellAtIndex(index);
    }
}

void QZTileList::removeCellAtIndex(unsigned int index) {
    if (_container) {
        _container->removeCellAtIndex(index);
    }
}

void QZTileList::reloadData() {
    if (_container) {
        _container->reloadData();
    }
}

void QZTileList::loadAnimation() {
    if (_container) {
        _container->loadAnimation();
    }
}

void QZTileList::setInsetRatio(float ratio) {
    if (_container) {
        _container->setInsetRatio(ratio);
    }
}

void QZTileList::setIsUnlimitedScroll(bool unlimited) {
    if (_container) {
        _container->setIsUnlimitedScroll(unlimited);
    }
}

void QZTileList::setUnlimitedScrollIndex(int headTrigger, int headTarget, int tailTrigger, int tailTarget) {
    if (_container) {
        _container->setUnlimitedScrollIndex(headTrigger, headTarget, tailTrigger, tailTarget);
    }
}

eng::Point QZTileList::getInShowCell() {
    return _container ? _container->getInShowCell() : eng::Point{};
}

void QZTileList::setCurrentIndex(int index, bool animated, QZHAlignmentType alignment) {
    if (!_container || (_direction != 0 && _direction != 1)) {
        return;
    }
    // A local reference, because moving the content may run code that gives the list another
    // container.
    const eng::RefPtr<QZTileListContainer> container = _container;
    const float v = IndexOffset(index, alignment, container.get());
    // The offset lies along the scroll axis, and the other axis is set to 0.
    container->setContentOffset(_direction == 0 ? eng::Point{v, 0} : eng::Point{0, v}, animated);
}

void QZTileList::setCurrentIndexLua(int index, bool animated, bool scroll) {
    if (!_container) {
        return;
    }
    const eng::RefPtr<QZTileListContainer> container = _container;
    container->updateBeginIndex();
    if (scroll && validGrid(_lineExtent, _count, _gap) && (_direction == 0 || _direction == 1)) {
        const float line = std::ceil(static_cast<float>(index) / _count) - 1;
        const float v = lineOffset(line > 0 ? static_cast<unsigned int>(line) : 0);
        container->setContentOffset(_direction == 0 ? eng::Point{v, 0} : eng::Point{0, v}, animated);
    }
    // Runs with or without scrolling, and after the offset has been set.
    container->updateItemCreateIndex();
}

bool QZTileList::recusiveNode(eng::Node* node) {
    if (node) {
        for (const auto& child : node->getChildren()) {
            recusiveNode(child.get());
        }
    }
    return true;
}
