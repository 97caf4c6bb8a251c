/*
 * Lines up buttons in a row or column and keeps one of them selected. init filters the buttons,
 * gives each its index as tag and a touch-up-inside action, and buildStrip puts them in a box. A
 * tap comes back through switchTabBarCallback, which reads the tag and hands it to
 * setCurrentIndex; that swaps the button states and calls the change handler. The tags must
 * therefore stay as init set them.
 */
#include "ui/core/qz_tab_bar.h"

#include "engine-patches/qz_map.h"
#include "ui/core/qz_button.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_simple_button.h"
#include "ui/core/qz_vbox.h"
#include "ui/core/script_index.h"

namespace {

constexpr float kGap = 3;

} // namespace

QZTabBar::QZTabBar() = default;

// The tabs' actions name this bar, which must not be called once gone.
QZTabBar::~QZTabBar() {
    forgetTargets();
}

QZTabBar* QZTabBar::create(const Buttons& buttons, QZTabBarDirection direction, bool simpleButton) {
    auto bar = eng::makeRef<QZTabBar>();
    return bar->init(buttons, direction, simpleButton) ? eng::autoreleased(bar) : nullptr;
}

QZTabBar* QZTabBar::create(QZTabBarDirection direction, bool simpleButton) {
    return create({}, direction, simpleButton);
}

void QZTabBar::forgetTargets() {
    // Goes by _targeted rather than _buttons, because setButtons can replace that list while the
    // old buttons still carry the action.
    for (const auto& control : _targeted) {
        control->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
    _targeted.clear();
}

bool QZTabBar::isOfKind(eng::Node* button) const {
    return _simpleButton ? dynamic_cast<QZSimpleButton*>(button) != nullptr
                         : dynamic_cast<QZButton*>(button) != nullptr;
}

bool QZTabBar::init(const Buttons& buttons, QZTabBarDirection direction, bool simpleButton) {
    QZUIComponent::init();
    setIgnoreAnchorPointForPosition(false);
    _direction = direction;
    // Must come before the filter below, as isOfKind chooses the button class by this setting.
    setIsSimpleButton(simpleButton);
    forgetTargets();
    Buttons kept;
    for (eng::Node* button : buttons) {
        if (button && isOfKind(button)) {
            // Indexes count only the buttons kept: from {A, null, B}, B gets index 1.
            kept.push_back(button);
        }
    }
    setButtons(kept);
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        auto* control = dynamic_cast<eng::Control*>(_buttons[index].get());
        control->addTargetWithActionForControlEvents(
            this, [this](eng::Control* sender, int event) { switchTabBarCallback(sender, event); },
            kTouchUpInside);
        _targeted.emplace_back(control);
        control->setTag(static_cast<int>(index));
    }
    buildStrip();
    return true;
}

QZTabBar::Buttons QZTabBar::getButtons() const {
    Buttons buttons;
    for (const auto& button : _buttons) {
        buttons.push_back(button.get());
    }
    return buttons;
}

void QZTabBar::setButtons(const Buttons& buttons) {
    std::vector<eng::RefPtr<eng::Node>> kept;
    for (eng::Node* button : buttons) {
        kept.emplace_back(button);
    }
    // The old references go when kept leaves scope, after the new ones are taken, so a button in
    // both lists survives. Tags, actions and the strip are not touched here.
    _buttons.swap(kept);
}

QZBox* QZTabBar::getBox() const {
    return _box.get();
}

void QZTabBar::setBox(QZBox* box) {
    _box = eng::RefPtr<QZBox>(box);
}

eng::Size QZTabBar::getMenuSize() const {
    if (!_box) {
        return {};
    }
    const eng::Size size = _box->getContentSize();
    // A box of 300 by 50 at scale 0.5 gives 150 by 25.
    return {size.width * _box->getScaleX(), size.height * _box->getScaleY()};
}

void QZTabBar::buildStrip() {
    if (_buttons.empty()) {
        return;
    }
    Buttons nodes;
    for (const auto& button : _buttons) {
        // A button that holds the bar stays where it is, out of the strip.
        if (button && button->canMoveUnder(this)) {
            // After a change of direction the buttons still lie in the old box, and must leave it
            // before they join a new one.
            if (button->getParent()) {
                button->removeFromParent();
            }
            nodes.push_back(button.get());
        }
    }
    QZBox* box = nullptr;
    if (_direction != QZTabBarHorizontal) {
        box = QZVBox::createWithVector(nodes, QZHAlignmentCenter, QZVAlignmentCenter, kGap, {});
    } else {
        box = QZHBox::createWithVector(nodes, QZHAlignmentCenter, QZVAlignmentCenter, kGap, {});
    }
    if (!box) {
        return;
    }
    // Has to precede setContentSize below, since getMenuSize measures _box.
    setBox(box);
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0, 0});
    setAnchorPoint({0, 0});
    setContentSize(getMenuSize());
    box->setPosition(0, 0);
    addChild(box);
}

void QZTabBar::setTabBarDirection(const QZTabBarDirection& direction) {
    if (direction == _direction) {
        return;
    }
    _direction = direction;
    // A copy, because removeChild changes the list being walked. The buttons outlive their old box
    // through the references in _buttons, and their tags and actions carry over to the new strip.
    const auto children = getChildren();
    for (const auto& child : children) {
        removeChild(child.get(), true);
    }
    buildStrip();
}

void QZTabBar::setButtonState(eng::Node* button, int state, bool lock) const {
    if (_simpleButton) {
        if (auto* simple = dynamic_cast<QZSimpleButton*>(button)) {
            simple->setCurrentState(state, lock);
        }
    } else if (auto* skinned = dynamic_cast<QZButton*>(button)) {
        skinned->setCurrentState(state, lock);
    }
}

void QZTabBar::setCurrentIndex(int index, bool force) {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) {
        return;
    }
    const eng::RefPtr<QZTabBar> self(this);
    // Choosing the current tab again only renews its locked highlight; the change handler is not
    // called.
    if (index == _currentIndex && !force) {
        setButtonState(_buttons[static_cast<std::size_t>(index)].get(), kHighlighted, true);
        return;
    }
    // The old button is released before the new one is locked. When force picks the current index
    // again, both are the same button, and this order leaves it highlighted.
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_buttons.size())) {
        setButtonState(_buttons[static_cast<std::size_t>(_currentIndex)].get(), kNormal, false);
    }
    setButtonState(_buttons[static_cast<std::size_t>(index)].get(), kHighlighted, true);
    // Both indexes are updated before the handler runs, so it can read them or switch tabs itself.
    // Going from 0 to 2 leaves _lastIndex at 0 and _currentIndex at 2.
    _lastIndex = _currentIndex;
    _currentIndex = index;
    if (_changeHandler) {
        QZMap::call(_changeHandler, {{"self", this},
                                     {"currentIndex", toScriptIndex(_currentIndex)},
                                     {"lastIndex", toScriptIndex(_lastIndex)},
                                     {"tag", getTag()}});
    }
}

void QZTabBar::switchTabBarCallback(eng::Ref* sender, int) {
    if (auto* node = dynamic_cast<eng::Node*>(sender)) {
        setCurrentIndex(node->getTag(), false);
    }
}
