/*
 * Serves a table view from an array of ready-made nodes: the table asks for a count and for cells,
 * and the node of the requested index is moved into the cell handed back. The count last reported
 * is shared state, from which the mirrored order, the tapped index and the vertical scroll target
 * are worked out, so changed data needs a reload before these agree with it. A tap comes back as a
 * cell, is turned into a data index and goes to the selection with the item-tap handler.
 * Scrolling, animation and interval calls pass through to the table and do nothing while there is
 * none.
 */
#include "ui/lists/qz_list.h"

#include "engine/core/log.h"

#include <algorithm>

QZList::QZList() = default;

QZList::~QZList() = default;

QZList* QZList::create(QZArray* list, const eng::Size& viewSize, const eng::Size& cellSize, int direction) {
    auto created = eng::makeRef<QZList>();
    return created->init(list, viewSize, cellSize, direction) ? eng::autoreleased(created) : nullptr;
}

bool QZList::init(QZArray* list, const eng::Size& viewSize, const eng::Size& cellSize, int direction) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setContentSize(viewSize);
    setViewSize(viewSize);
    setCellSize(cellSize);
    setDataList(list);
    setDirection(direction);
    // The list hands itself over as data source here, so the sizes, data and direction that its
    // callbacks read have to be stored first.
    QZTableView* table = QZTableView::create(this, _viewSize);
    _tableView = eng::RefPtr<QZTableView>(table);
    // Another value stays in _direction but leaves the table on the direction it was created with.
    if (direction >= 0 && direction <= 2) {
        table->setDirection(static_cast<eng::ScrollView::Direction>(direction));
    }
    table->setDelegate(this);
    table->setSwallowsTouches(true);
    addChild(table);
    table->reloadData();
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    return true;
}

long QZList::numberOfCellsInTableView(eng::TableView*) {
    if (!_dataList) {
        return 0;
    }
    _cellCount = static_cast<unsigned int>(_dataList->count());
    return _dataList->count();
}

eng::TableViewCell* QZList::tableCellAtIndex(eng::TableView* table, long index) {
    // With 5 items in reverse order, table index 0 shows item 4 and index 4 shows item 0.
    const long dataIndex = reversed() ? static_cast<long>(_cellCount) - index - 1 : index;
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    const long count = _dataList ? _dataList->count() : 0;
    if (dataIndex >= count) {
        return eng::TableViewCell::create();
    }
    if (cell) {
        // A recycled cell still carries the item it showed before, which has to leave first, or
        // two children would share the tag.
        if (eng::Node* shown = cell->getChildByTag(kItemTag)) {
            cell->removeChild(shown, false);
        }
    } else {
        cell = eng::TableViewCell::create();
    }
    // A negative index, or an entry that is no node, gives null and the cell stays empty.
    auto* item = dataIndex >= 0 ? dynamic_cast<eng::Node*>(_dataList->objectAtIndex(dataIndex)) : nullptr;
    // The cell may still wait to join the table's container.
    const eng::Node* container = table && table->getContainer() ? table->getContainer() : table;
    if (item && item->canMoveUnder(cell) && item->canMoveUnder(container)) {
        // Keeps the item alive between leaving its old parent and joining this cell.
        const eng::RefPtr<eng::Node> held(item);
        item->setAnchorPoint({0, 0});
        item->setPosition(0, 0);
        item->setTag(kItemTag);
        if (item->getParent()) {
            item->removeFromParent(false);
        }
        cell->addChild(item, 0);
    }
    return cell;
}

void QZList::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (!cell) {
        return;
    }
    // The tap handler is a script that may drop the list, so this reference holds it until the
    // call is over.
    const eng::RefPtr<QZList> self(this);
    const long shown = std::max(0L, cell->getIdx());
    int tapped = 0;
    if (reversed()) {
        // The same mirroring as in tableCellAtIndex: of 5 items, cell 1 is item 3, logged as 4
        // because the log counts from 1.
        tapped = static_cast<int>(static_cast<long>(_cellCount) - 1 - shown);
        eng::log("cell touched at index: %lu", static_cast<unsigned long>(_cellCount - cell->getIdx()));
    } else {
        tapped = static_cast<int>(shown);
        eng::log("cell touched at index: %lu", static_cast<unsigned long>(cell->getIdx() + 1));
    }
    _selection.tap(_itemTapHandler, this, tapped);
}

void QZList::setMultiSelectabled(bool multiSelectable) {
    _selection.multiSelectable = multiSelectable;
    _selection.selectedIndexes.clear();
}

void QZList::setReverseOrder(bool reverse) {
    _reverseOrder = reverse;
    if (reverse && _tableView) {
        _tableView->reloadData();
    }
}

void QZList::setDataList(QZArray* list) {
    _dataList = eng::RefPtr<QZArray>(list);
}

void QZList::reloadData() {
    if (_tableView) {
        _tableView->reloadData();
    }
}

void QZList::updateCellAtIndex(int index) {
    if (_tableView) {
        _tableView->updateCellAtIndex(index);
    }
}

void QZList::setCurrentIndex(int index, bool animated, bool atStart) {
    if (!_tableView) {
        return;
    }
    const auto n = static_cast<float>(_cellCount);
    const auto at = static_cast<float>(index);
    eng::Point offset;
    // The offset is where the container's origin goes. For 10 cells 50 high in a view of 200,
    // index 2 gives 200 - 8 * 50 = -200 at the start and -(7 * 50) = -350 at the end. Directions 0
    // and 2 take the horizontal branch.
    if (_direction == 1) {
        offset = atStart ? eng::Point{0, _viewSize.height - (n - at) * _cellSize.height}
                         : eng::Point{0, -((n - 1 - at) * _cellSize.height)};
    } else {
        offset = atStart ? eng::Point{-(at * _cellSize.width), 0}
                         : eng::Point{_viewSize.width - (at + 1) * _cellSize.width, 0};
    }
    _tableView->setContentOffset(offset, animated);
}

void QZList::resetAllIndex() {
    _selection.reset();
}

void QZList::setPosition(const eng::Point& position) {
    // Kept as asked for, because the base class receives a shifted point: (100, 100) with a 200 x
    // 80 view and anchor (0.5, 0.5) becomes (0, 60).
    _position = position;
    const eng::Point anchor = getAnchorPoint();
    QZUIComponent::setPosition(
        {position.x - _viewSize.width * anchor.x, position.y - _viewSize.height * anchor.y});
}

void QZList::setAnchorPoint(const eng::Point& anchor) {
    QZUIComponent::setAnchorPoint(anchor);
    // The shift depends on the anchor, so it is worked out again from the stored point.
    setPosition(_position);
}

void QZList::setSwallow(bool swallow) {
    QZUIComponent::setSwallow(swallow);
    if (_tableView) {
        _tableView->setSwallowsTouches(swallow);
    }
}

void QZList::registerIntervalScriptFunc(int interval, eng::ScriptHandler handler) {
    if (_tableView) {
        _tableView->registerIntervalScriptFunc(interval, std::move(handler));
    }
}

void QZList::unregisterIntervalScriptFunc() {
    if (_tableView) {
        _tableView->unregisterIntervalScriptFunc();
    }
}

void QZList::loadAnimation() {
    if (_tableView) {
        _tableView->loadAnimation();
    }
}

eng::Point QZList::getInShowCell() const {
    return _tableView ? _tableView->getInShowCell() : eng::Point{};
}

void QZList::setInsetRatio(float ratio) {
    if (_tableView) {
        _tableView->setInsetRatio(ratio);
    }
}

void QZList::scrollToTop(bool animated) {
    if (_tableView) {
        _tableView->scrollToTop(animated);
    }
}

void QZList::scrollToBottom(bool animated) {
    if (_tableView) {
        _tableView->scrollToBottom(animated);
    }
}

void QZList::moveCell(int from, int to) {
    if (_tableView) {
        _tableView->moveCell(from, to);
    }
}

void QZList::onEnter() {
    if (_tableView) {
        // Set before the base class enters, and cleared in onExit before it leaves, so both steps
        // run with the new value.
        _tableView->setValid(true);
    }
    QZUIComponent::onEnter();
}

void QZList::onExit() {
    if (_tableView) {
        _tableView->setValid(false);
    }
    QZUIComponent::onExit();
}
