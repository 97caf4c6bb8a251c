#include "ui/core/qz_accordion.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "ui/core/qz_accordion_item.h"
#include "ui/core/qz_button.h"
#include "ui/core/script_index.h"

namespace {

float heightOf(const eng::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

} // namespace

QZAccordion::QZAccordion() = default;

// The titles' actions name this accordion, which must not be called once gone.
QZAccordion::~QZAccordion() {
    forgetTargets();
}

void QZAccordion::forgetTargets() {
    for (const auto& title : _targeted) {
        title->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
    _targeted.clear();
}

QZAccordion* QZAccordion::create(const eng::Size& size, const Nodes& nodes, QZAccordionShowMode showMode,
                                 float gap, bool actionEnabled) {
    auto accordion = eng::makeRef<QZAccordion>();
    return accordion->init(size, nodes, showMode, gap, actionEnabled) ? eng::autoreleased(accordion)
                                                                      : nullptr;
}

bool QZAccordion::init(const eng::Size& size, const Nodes& nodes, QZAccordionShowMode showMode, float gap,
                       bool actionEnabled) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setContentSize(size);
    _dimension = size;
    _showMode = showMode;
    _actionEnabled = actionEnabled;
    _gap = gap;
    convertItemVector(nodes);
    calculateSize();
    if (_createMode == 0) {
        setCurrentIndex(0);
    }
    forgetTargets();
    for (const auto& title : _titles) {
        if (!title) {
            continue;
        }
        title->addTargetWithActionForControlEvents(
            this, [this](eng::Control* sender, int event) { titleTapped(sender, event); }, kTouchUpInside);
        _targeted.push_back(title);
        // A title that holds the accordion stays where it is.
        if (title->getParent() != this && title->canMoveUnder(this)) {
            if (title->getParent()) {
                title->removeFromParent();
            }
            addChild(title.get());
        }
    }
    return true;
}

void QZAccordion::convertItemVector(const Nodes& nodes) {
    if (nodes.empty() || !nodes.front()) {
        return;
    }
    std::vector<eng::RefPtr<QZAccordionItem>> items;
    std::vector<eng::RefPtr<QZButton>> titles;
    if (dynamic_cast<QZAccordionItem*>(nodes.front())) {
        _createMode = 0;
        for (eng::Node* node : nodes) {
            auto* item = dynamic_cast<QZAccordionItem*>(node);
            items.emplace_back(item);
            titles.emplace_back(item ? item->getTitle() : nullptr);
        }
    } else if (dynamic_cast<QZButton*>(nodes.front())) {
        _createMode = 1;
        for (eng::Node* node : nodes) {
            auto* title = dynamic_cast<QZButton*>(node);
            titles.emplace_back(title);
            items.emplace_back(QZAccordionItem::create(title, nullptr));
        }
    } else {
        return;
    }
    _items.swap(items);
    _titles.swap(titles);
}

void QZAccordion::calculateSize() {
    if (_showMode != QZAccordionShowMaxHeight) {
        return;
    }
    float titles = 0;
    int count = 0;
    for (const auto& item : _items) {
        if (item && item->getTitle()) {
            titles += heightOf(item->getTitle());
            ++count;
        }
    }
    _maxContentHeight = getContentSize().height - titles - static_cast<float>(std::max(count - 1, 0)) * _gap;
}

std::vector<QZButton*> QZAccordion::getTitleVector() const {
    std::vector<QZButton*> titles;
    for (const auto& title : _titles) {
        titles.push_back(title.get());
    }
    return titles;
}

void QZAccordion::setCurrentIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) {
        return;
    }
    const eng::RefPtr<QZAccordion> self(this);
    const int last = _currentIndex;
    _lastIndex = _currentIndex;
    _currentIndex = index;
    if (_createMode == 0) {
        initLayout(index);
    }
    executeLuaScriptFunc(last);
}

void QZAccordion::titleTapped(eng::Ref* sender, int) {
    int tapped = -1;
    for (std::size_t index = 0; index < _titles.size(); ++index) {
        if (_titles[index] && _titles[index].get() == sender) {
            tapped = static_cast<int>(index);
            break;
        }
    }
    if (tapped < 0) {
        return;
    }
    const eng::RefPtr<QZAccordion> self(this);
    const int last = _currentIndex;
    _lastIndex = _currentIndex;
    _currentIndex = tapped;
    executeLuaScriptFunc(last);
    if (_createMode == 0) {
        initLayout(_currentIndex);
    }
}

void QZAccordion::setCurrentContent(eng::Node* content) {
    const eng::RefPtr<eng::Node> given(content);
    if (_currentContent) {
        _currentContent->removeFromParent();
    }
    _currentContent = given;
    initLayout(_currentIndex);
}

void QZAccordion::executeLuaScriptFunc(int lastIndex) {
    if (!_changeHandler) {
        return;
    }
    float titleY = 0;
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_titles.size()) &&
        _titles[static_cast<std::size_t>(_currentIndex)]) {
        titleY = _titles[static_cast<std::size_t>(_currentIndex)]->getPosition().y;
    }
    const eng::RefPtr<QZAccordion> self(this);
    QZMap::call(_changeHandler, {{"self", this},
                                 {"tag", getTag()},
                                 {"lastIndex", toScriptIndex(lastIndex)},
                                 {"currentIndex", toScriptIndex(_currentIndex)},
                                 {"titleYPos", titleY}});
}

void QZAccordion::createTitleAction(QZButton* title, const eng::Point& delta) {
    title->stopActionByTag(kTitleActionTag);
    if (delta.y == 0) {
        return;
    }
    eng::Action* move = eng::EaseExponentialIn::create(eng::MoveBy::create(_actionInterval, delta));
    move->setTag(kTitleActionTag);
    title->runAction(move);
}

void QZAccordion::createContentAction(eng::Node* content, const eng::Point& position) {
    content->stopActionByTag(kContentActionTag);
    eng::Action* move = eng::Sequence::create({eng::Hide::create(), eng::DelayTime::create(_actionInterval),
                                               eng::Show::create(), eng::Place::create(position)});
    move->setTag(kContentActionTag);
    content->runAction(move);
}

void QZAccordion::initLayout(int index) {
    const eng::RefPtr<QZAccordion> self(this);
    _currentIndex = index;
    const eng::Size size = getContentSize();
    const float x = size.width / 2;
    float y = size.height;
    const std::vector<eng::RefPtr<QZAccordionItem>> items = _items;
    for (std::size_t entry = 0; entry < items.size(); ++entry) {
        const eng::RefPtr<QZAccordionItem>& item = items[entry];
        QZButton* title = item ? item->getTitle() : nullptr;
        if (!title) {
            continue;
        }
        // A content that holds the accordion is left where it is, as none: a tap must not tear the
        // accordion out of its own tree.
        eng::Node* ownContent = _createMode == 0 ? item->getContent() : nullptr;
        const eng::RefPtr<eng::Node> own(ownContent && !ownContent->canMoveUnder(this) ? nullptr
                                                                                       : ownContent);
        if (own) {
            _currentContent = own;
        }
        title->setAnchorPoint({0.5F, 0.5F});
        const eng::Point titleAt{x, y - heightOf(title) / 2};
        if (_firstLayout) {
            title->stopActionByTag(kTitleActionTag);
            title->setPosition(titleAt);
        } else {
            const eng::Point now = title->getPosition();
            createTitleAction(title, {titleAt.x - now.x, titleAt.y - now.y});
        }
        y -= _gap + heightOf(title);

        const int i = static_cast<int>(entry);
        bool opens = i == _currentIndex;
        if (opens && i == _lastIndex && _open) {
            _open = false;
            opens = false;
        }
        if (!opens) {
            title->setCurrentState(kNormal, false);
            if (own) {
                own->removeFromParent();
            }
            continue;
        }
        title->setCurrentState(kHighlighted, false);
        _open = true;
        y += _gap;
        const eng::RefPtr<eng::Node> content =
            _createMode == 0 || (_currentContent && !_currentContent->canMoveUnder(this)) ? own
                                                                                          : _currentContent;
        if (content) {
            content->setAnchorPoint({0.5F, 0.5F});
            const eng::Point contentAt{x, y - heightOf(content.get()) / 2};
            if (content->getParent()) {
                content->removeFromParent(false);
            }
            if (_firstLayout) {
                content->stopActionByTag(kContentActionTag);
                content->setVisible(true);
                content->setPosition(contentAt);
            } else {
                createContentAction(content.get(), contentAt);
            }
            addChild(content.get());
        }
        if (_showMode == QZAccordionShowMaxHeight) {
            y -= _maxContentHeight + _gap;
        } else if (content) {
            y -= _gap + heightOf(content.get());
        }
    }
    _firstLayout = false;
}
