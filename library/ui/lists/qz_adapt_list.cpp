/*
 * Shows an array of item nodes as a vertical list, one node per row, by serving as data source and
 * delegate of a scrolling container that it also holds as a child. The container asks here for the
 * row count, the content size and the cells of the rows in view; a cell is filled by moving the
 * item node itself into it, so a node sits in one cell at a time. The scroll calls turn rows into
 * container offsets, where 0 puts the content's bottom on the view's bottom edge and lower values
 * show higher rows. Settings meant for the container are dropped while there is none.
 */
#include "ui/lists/qz_adapt_list.h"

#include <algorithm>

namespace {

float heightOf(const eng::Ref* element) {
    const auto* node = dynamic_cast<const eng::Node*>(element);
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

// Past this many rows beyond the items, the last step repeats unchanged and is added in one go, so a far
// index costs no more than the list itself.
constexpr long kStepsWalked = 1000000;

// The distance of `rows` rows from the content's top, cut to whole points row by row: each row adds its
// height and the gap, in the order given; rows beyond the items have no height.
int rowsDistance(QZArray* items, long rows, float gap, bool heightFirst) {
    const long count = items ? std::max(items->count(), 0L) : 0;
    int distance = 0;
    for (long k = 0; k < rows; ++k) {
        const float height = k < count ? heightOf(items->objectAtIndex(k)) : 0;
        // The two orders can round differently in float, so each caller names the one it needs.
        const float sum = heightFirst ? static_cast<float>(distance) + height + gap
                                      : static_cast<float>(distance) + gap + height;
        // Cutting at each row drops fractions as it goes: heights 10.6 and 20.7 with a gap of 5
        // give 15.6, cut to 15, then 40.7, cut to 40, where a single cut at the end would give 41.
        const int next = wholePoints(sum);
        if (k >= count + kStepsWalked) {
            const long long step = static_cast<long long>(next) - distance;
            return static_cast<int>(std::clamp(distance + step * (rows - k), -2147483520LL, 2147483520LL));
        }
        distance = next;
    }
    return distance;
}

} // namespace

// The container may outlive this list, held by a script or an action: the bases clear this list from
// it, and from any other container that a script gave it to.
QZAdaptList::~QZAdaptList() = default;

QZAdaptList* QZAdaptList::create(QZArray* items, const eng::Size& viewSize, float gap, bool onTop) {
    auto list = eng::makeRef<QZAdaptList>();
    return list->init(items, viewSize, gap, onTop) ? eng::autoreleased(list) : nullptr;
}

bool QZAdaptList::init(QZArray* items, const eng::Size& viewSize, float gap, bool onTop) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setTapEnabled(true);
    setViewSize(viewSize);
    setItemGap(gap);
    setDataList(items);
    // The view size, gap and items must be set by now, because create already asks this list for
    // its content size. The delegate follows separately, since the container's own init resets it
    // to null.
    QZAdaptListContainer* container = QZAdaptListContainer::create(this, _viewSize, onTop);
    container->setDelegate(this);
    addChild(container);
    setAdaptList(container);
    return true;
}

unsigned int QZAdaptList::numberOfCellsInAdaptList(QZAdaptListContainer*) {
    return _items ? static_cast<unsigned int>(std::max(_items->count(), 0L)) : 0;
}

eng::Size QZAdaptList::ContentSizeForAdaptList(QZAdaptListContainer*) {
    const long count = _items ? std::max(_items->count(), 0L) : 0;
    const int total = rowsDistance(_items.get(), count, _itemGap, false);
    // rowsDistance counts a gap for every row, so one is taken off: rows of 100 and 50 with a gap
    // of 10 give 170, less 10 is 160.
    return {_viewSize.width, static_cast<float>(wholePoints(static_cast<float>(total) - _itemGap))};
}

eng::TableViewCell* QZAdaptList::AdaptListCellAtIndex(QZAdaptListContainer* container, unsigned int index) {
    const eng::RefPtr<eng::TableViewCell> reused(container ? container->dequeueCell() : nullptr);
    auto* item = _items ? dynamic_cast<eng::Node*>(_items->objectAtIndex(index)) : nullptr;
    if (!item) {
        return eng::TableViewCell::create();
    }
    eng::TableViewCell* cell = reused ? reused.get() : eng::TableViewCell::create();
    // A free cell can still hold the item of the row it showed last.
    if (eng::Node* shown = cell->getChildByTag(kItemTag)) {
        shown->removeFromParent(false);
    }
    // An item that holds the list stays where it is, and its cell empty. A new cell joins the container
    // only after this.
    if (!item->canMoveUnder(cell) || (container && !item->canMoveUnder(container->getContainer()))) {
        return cell;
    }
    // The item may still sit in another cell and must leave it before it is added here; the
    // reference keeps it alive between the two parents.
    const eng::RefPtr<eng::Node> held(item);
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    item->setTag(kItemTag);
    item->removeFromParent(false);
    cell->addChild(item);
    return cell;
}

void QZAdaptList::setViewSize(const eng::Size& size) {
    _viewSize = {std::max(size.width, 0.0F), std::max(size.height, 0.0F)};
    if (_container) {
        _container->setViewSize(_viewSize);
    }
    setContentSize(_viewSize);
}

void QZAdaptList::setDataList(QZArray* items) {
    if (items) {
        _items = eng::RefPtr<QZArray>(items);
    }
}

void QZAdaptList::setAdaptList(QZAdaptListContainer* container) {
    // Only the reference changes: a new container is neither added as a child nor given this list
    // as its source.
    if (container != _container.get()) {
        _container = eng::RefPtr<QZAdaptListContainer>(container);
    }
}

void QZAdaptList::scrollToTop(bool animated) {
    if (_container) {
        _container->setContentOffset({0, _container->minContainerOffset().y}, animated);
    }
}

void QZAdaptList::scrollToBottom(bool animated) {
    if (_container) {
        _container->setContentOffset({0, 0}, animated);
    }
}

void QZAdaptList::scrollToIndex(int index, bool toTop, bool animated) {
    if (!_container) {
        return;
    }
    // With three rows of 100, a gap of 10 and a view of 200, the content is 320. Row 1 begins 110
    // below the top, so toTop gives 110 + 200 - 320 = -10; its bottom is at 210, so the other case
    // gives 210 - 320 = -110.
    const float content = _container->getContentSize().height;
    float y = 0;
    if (toTop) {
        y = static_cast<float>(rowsDistance(_items.get(), std::max(index, 0), _itemGap, true)) +
            _viewSize.height - content;
    } else {
        const int distance =
            rowsDistance(_items.get(), index < 0 ? 0 : static_cast<long>(index) + 1, _itemGap, false);
        y = static_cast<float>(wholePoints(static_cast<float>(distance) - _itemGap)) - content;
    }
    _container->setContentOffset({0, y}, animated);
}

void QZAdaptList::reloadData() {
    if (!_container) {
        return;
    }
    // The reload can run script handlers that let go of the list or its container, so both are
    // held to the end.
    const eng::RefPtr<QZAdaptList> self(this);
    const eng::RefPtr<QZAdaptListContainer> container(_container);
    const bool keep = _reloadEndReturn;
    eng::Point place;
    if (keep) {
        const eng::Point offset = container->getContentOffset();
        const eng::Point low = container->minContainerOffset();
        // The distance is read before the reload, which moves the offset to one end. If the lowest
        // offset goes from -600 to -1100, an offset of -500, 100 from the top, becomes -1000.
        place = {offset.x - low.x, offset.y - low.y + _viewSize.height};
    }
    container->reloadData();
    if (keep) {
        const eng::Point low = container->minContainerOffset();
        container->setContentOffset({place.x + low.x, place.y + low.y - _viewSize.height}, false);
        _reloadEndReturn = false;
    }
}

void QZAdaptList::isAdaptCell(bool adapt) {
    if (_container) {
        _container->setIsAdaptCell(adapt);
    }
}

void QZAdaptList::setCellAdaptStage(int stage) {
    if (_container) {
        _container->setCellAdaptStage(stage);
    }
}

int QZAdaptList::getCellAdaptStage() const {
    return _container ? _container->getCellAdaptStage() : 0;
}

eng::Point QZAdaptList::getInShowCells() {
    return _container ? _container->getInShowCells() : eng::Point{};
}

void QZAdaptList::registerInShowCellsFunc(eng::ScriptHandler handler) {
    if (_container) {
        _container->registerInShowCellsFunc(std::move(handler));
    }
}

void QZAdaptList::unregisterInShowCellsFunc() {
    if (_container) {
        _container->unregisterInShowCellsFunc();
    }
}

void QZAdaptList::registerItemCreateFunc(int index, eng::ScriptHandler handler) {
    if (_container) {
        _container->registerItemCreateFunc(index, std::move(handler));
    }
}

void QZAdaptList::unregisterItemCreateFunc() {
    if (_container) {
        _container->unregisterItemCreateFunc();
    }
}

void QZAdaptList::setShieldTouchOutOfView(bool shield) {
    if (_container) {
        _container->setShieldTouchOutOfView(shield);
    }
}

void QZAdaptList::onEnter() {
    if (_container) {
        // Becoming valid also forgets touches held from before the list left the scene.
        _container->setValid(true);
    }
    QZUIComponent::onEnter();
}

void QZAdaptList::onExit() {
    if (_container) {
        _container->setValid(false);
    }
    QZUIComponent::onExit();
}
