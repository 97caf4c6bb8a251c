/*
 * Keeps a set of radio options, each wrapped in a button, and reports a changed choice to a script
 * handler. Adding an option creates its button, tags it and points its touch action back at the
 * group. A tap arrives in clickCallBack, which passes the button and its tag to the shared choice
 * object and calls the handler if that accepts the tap. Two lists hold the buttons: the current
 * ones, which can be replaced, and those whose actions still name this group.
 */
#include "ui/core/qz_radio_button_group.h"

#include "engine-patches/qz_map.h"
#include "ui/core/qz_radio_button.h"
#include "ui/core/qz_simple_button.h"
#include "ui/core/script_index.h"

#include <algorithm>

int QZRadioButtonGroup::groupsCount = 0;

namespace {

// Null for a null node, for one that is not a wrapper button and for a wrapper showing something
// else, so callers need only one test.
QZRadioButton* optionOf(eng::Node* button) {
    auto* wrapper = dynamic_cast<QZSimpleButton*>(button);
    return wrapper ? dynamic_cast<QZRadioButton*>(wrapper->getCurStateNode()) : nullptr;
}

} // namespace

QZRadioButtonGroup::QZRadioButtonGroup() {
    ++groupsCount;
}

// The buttons' actions name this group, which must not be called once gone.
QZRadioButtonGroup::~QZRadioButtonGroup() {
    --groupsCount;
    // Goes through _targeted, not _buttons, because setRadioBtns can drop a button from the list
    // while its action still names this group.
    for (const auto& button : _targeted) {
        button->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
}

QZRadioButtonGroup* QZRadioButtonGroup::create() {
    auto group = eng::makeRef<QZRadioButtonGroup>();
    return group->init() ? eng::autoreleased(group) : nullptr;
}

QZRadioButtonGroup* QZRadioButtonGroup::create(const std::vector<QZRadioButton*>& options) {
    auto group = eng::makeRef<QZRadioButtonGroup>();
    return group->initWithNodes(options) ? eng::autoreleased(group) : nullptr;
}

bool QZRadioButtonGroup::init() {
    const bool initialised = QZUIComponent::init();
    _buttons.clear();
    // The constructor has already counted this group, so the first one gets 1.
    _groupId = groupsCount;
    return initialised;
}

bool QZRadioButtonGroup::initWithNodes(const std::vector<QZRadioButton*>& options) {
    init();
    for (QZRadioButton* option : options) {
        addRadioButton(option);
    }
    return true;
}

void QZRadioButtonGroup::addRadioButton(QZRadioButton* option) {
    if (!option) {
        return;
    }
    // Its parent may hold the only reference.
    const eng::RefPtr<QZRadioButton> held(option);
    if (option->getParent()) {
        option->removeFromParent();
    }
    QZSimpleButton* button = QZSimpleButton::create(option);
    if (!button) {
        return;
    }
    _buttons.emplace_back(button);
    button->addTargetWithActionForControlEvents(
        this, [this](eng::Control* sender, int event) { clickCallBack(sender, event); }, kTouchUpInside);
    _targeted.emplace_back(button);
    // The tag is the count before this button: 0 for the first added, 1 for the second.
    // clickCallBack hands it on as the option's index.
    button->setTag(_buttonCount++);
    button->setAnchorPoint({0, 0});
    // The option's stored position is read once, here; changing it later does not move the button.
    button->setPosition(option->getRadioBtnPosition());
    addChild(button);
}

bool QZRadioButtonGroup::removeRadioButtonAtIndex(int index) {
    if (index < 0 || index >= _buttonCount || index >= std::ssize(_buttons)) {
        return false;
    }
    // Held because the lines below drop the group's own references while the button is still in
    // use.
    const eng::RefPtr<QZSimpleButton> button = _buttons[static_cast<std::size_t>(index)];
    // The list may hold null entries given to setRadioBtns; those are just erased.
    if (button) {
        button->removeTargetWithActionForControlEvents(this, kTouchUpInside);
        std::erase_if(_targeted, [&button](const auto& kept) { return kept.get() == button.get(); });
        removeChild(button.get(), true);
    }
    _buttons.erase(_buttons.begin() + index);
    --_buttonCount;
    return true;
}

QZRadioButtonGroup::Buttons QZRadioButtonGroup::getRadioBtns() const {
    Buttons buttons;
    for (const auto& button : _buttons) {
        buttons.push_back(button.get());
    }
    return buttons;
}

void QZRadioButtonGroup::setRadioBtns(const Buttons& buttons) {
    std::vector<eng::RefPtr<QZSimpleButton>> kept(buttons.begin(), buttons.end());
    // The old references are released when the local list goes out of scope, after the new ones
    // are in place.
    _buttons.swap(kept);
}

eng::Node* QZRadioButtonGroup::optionAt(int index) const {
    return index >= 0 && index < std::ssize(_buttons) ? _buttons[static_cast<std::size_t>(index)].get()
                                                      : nullptr;
}

// By the check mark, or by the selected box of an option that has none.
bool QZRadioButtonGroup::showsSelected(eng::Node* button) const {
    const QZRadioButton* option = optionOf(button);
    if (!option) {
        return false;
    }
    return option->getClickSprite() ? option->getClickSprite()->isVisible() : option->isShowingChecked();
}

void QZRadioButtonGroup::show(eng::Node* button, bool selected) const {
    if (QZRadioButton* option = optionOf(button)) {
        option->showChecked(selected);
    }
}

void QZRadioButtonGroup::setCurSelectedIndex(int index) {
    _choice.select(*this, index, _buttonCount);
}

void QZRadioButtonGroup::clickCallBack(eng::Ref* sender, int) {
    auto* button = dynamic_cast<QZSimpleButton*>(sender);
    const bool listed =
        std::ranges::any_of(_buttons, [button](const auto& kept) { return kept.get() == button; });
    // The order matters: a sender that is no button is null here, and optionOf rejects it before
    // its tag is read. A button no longer listed is ignored too.
    if (!listed || !optionOf(button) || !_choice.tap(*this, button, button->getTag())) {
        return;
    }
    if (isRunning() && _changeHandler) {
        // The handler may release the group, so it is kept alive until the call returns.
        const eng::RefPtr<QZRadioButtonGroup> self(this);
        QZMap::call(_changeHandler, {{"self", this},
                                     {"currentIndex", toScriptIndex(_choice.getCurrent())},
                                     {"lastIndex", toScriptIndex(_choice.getLast())},
                                     {"tag", _groupId}});
    }
}
