/*
 * Rolls a row of digit labels from _displayedNumber to _countingNumber. updateNumber works out the
 * size and duration of a step; update, while scheduled, waits until the current digits stand
 * still, then moves the displayed number by one step and slides each changed digit out as its
 * successor slides in. When the numbers meet, update unschedules itself and calls the end handler,
 * if there is one, after a last step time. _digits holds the current label of each place, units
 * first; labels on their way out remain children until their move ends.
 */
#include "ui/core/qz_number_scroll_label.h"

#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/effects/effect_type.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The whole seconds of a count: each step's roll takes this over the difference.
constexpr float kCountTime = 0.8F;
// Counting takes about this many steps.
constexpr std::int64_t kSteps = 15;
// No script shows more digits than this; more would only exhaust memory.
constexpr int kMostDigits = 1024;

// The digit of a value at a place, the remainder keeping the value's sign. Places past what 64 bits
// hold are 0.
int digitOf(std::int64_t value, int place) {
    if (place < 0 || place > std::numeric_limits<std::int64_t>::digits10) {
        return 0;
    }
    const auto power = static_cast<std::int64_t>(std::pow(10.0, place));
    // For 523 at place 1, 523 / 10 is 52, and the remainder by 10 is 2. Places beyond the first
    // digit give 0, so the row shows leading zeros.
    return static_cast<int>((value / power) % 10);
}

// The whole part of a glyph's side, or 0 where it has none that an int holds.
int wholePixels(float side) {
    // Converting a float that an int cannot hold is undefined, so such values, infinities and NaN
    // are sorted out first.
    return std::isfinite(side) && std::abs(side) < 1e9F ? static_cast<int>(side) : 0;
}

} // namespace

QZNumberScrollLabel::QZNumberScrollLabel() = default;

QZNumberScrollLabel::QZNumberScrollLabel(const std::string& charMapFile, int number, int componentCount,
                                         const eng::Size& singleNumberSize, char startCharMap)
    : _countingNumber(number), _singleNumberSize(singleNumberSize), _startCharMap(startCharMap),
      _charMapFile(charMapFile), _componentCount(componentCount), _displayedNumber(number) {}

QZNumberScrollLabel* QZNumberScrollLabel::create(const std::string& charMapFile, int number,
                                                 int componentCount, const eng::Size& singleNumberSize,
                                                 char startCharMap) {
    auto label = eng::makeRef<QZNumberScrollLabel>(charMapFile, number, componentCount, singleNumberSize,
                                                   startCharMap);
    return label->init() ? eng::autoreleased(label) : nullptr;
}

bool QZNumberScrollLabel::init() {
    if (!Layer::init()) {
        return false;
    }
    _scissorRect = eng::Rect{};
    initAllComponents();
    scheduleUpdate();
    return true;
}

void QZNumberScrollLabel::setCountingNumber(int number) {
    if (number != _countingNumber) {
        _countingNumber = number;
        updateNumber();
    }
}

// Measures from the displayed number, so a target changed in mid-count carries on from the number
// reached, with the step turned round if need be.
void QZNumberScrollLabel::updateNumber() {
    // Two ints can lie further apart than an int can hold, hence 64 bits.
    const std::int64_t difference =
        static_cast<std::int64_t>(_countingNumber) - static_cast<std::int64_t>(_displayedNumber);
    if (difference == 0) {
        return;
    }
    // From 0 to 100 the step is 6 and lasts 0.008 s. Sixteen steps reach 96, and update cuts the
    // seventeenth short at 100.
    std::int64_t step = difference / kSteps;
    // Below a difference of 15 the division gives 0, and the count would never move. A difference
    // of 5 takes five steps of 0.16 s instead.
    if (step == 0) {
        step = difference > 0 ? 1 : -1;
    }
    // A fifteenth of the widest difference, about 4.3 billion, still fits an int.
    _step = static_cast<int>(step);
    _stepTime = kCountTime / static_cast<float>(std::abs(difference));
}

// Sets both numbers, so nothing is left to roll. The labels keep their text until they are
// reloaded or rebuilt.
void QZNumberScrollLabel::initCountingNumber(int number) {
    _countingNumber = number;
    _displayedNumber = number;
}

void QZNumberScrollLabel::setComponentCount(int count) {
    _componentCount = count;
    initAllComponents();
}

void QZNumberScrollLabel::setSingleComponentSize(const eng::Size& size) {
    _singleComponentSize = size;
    initAllComponents();
}

// Place 0, the units, stands rightmost: with four places 20 wide at scale 1, place 0 is centred at
// 70 and place 3 at 10.
float QZNumberScrollLabel::digitX(int place) const {
    return (static_cast<float>(_componentCount - place - 1) + 0.5F) * _singleComponentSize.width *
           _componentScale;
}

void QZNumberScrollLabel::setContentFromComponents() {
    setContentSize(
        {static_cast<float>(_componentCount) * _singleComponentSize.width, _singleComponentSize.height});
}

eng::RefPtr<eng::LabelAtlas> QZNumberScrollLabel::makeDigit(std::int64_t value, int place) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", digitOf(value, place));
    const int width = wholePixels(_singleNumberSize.width);
    const int high = wholePixels(_singleNumberSize.height);
    eng::Texture2D* map =
        _charMapFile.empty() ? nullptr : eng::TextureCache::getInstance()->addImage(_charMapFile);
    auto label = eng::makeRef<eng::LabelAtlas>();
    // Without a map the label keeps its place and draws nothing.
    if (!label->initWithString(text, map, width, high, static_cast<unsigned char>(_startCharMap))) {
        label->setString(text);
    }
    label->setContentSize({static_cast<float>(width), static_cast<float>(high)});
    label->setColor(_numberColor);
    label->setAnchorPoint({0.5F, 0.5F});
    label->setScale(_componentScale);
    // The glow setters reach only the labels then in _digits, so a digit made during a roll has to
    // take up the glow here.
    if (_glowOn) {
        label->setEffectEnable(true, eng::EffectType::kOutGlow);
        if (_glow) {
            label->setEffectOutGlow(_glow->expand, _glow->color, _glow->intensity);
        }
    }
    return label;
}

void QZNumberScrollLabel::initAllComponents() {
    setContentFromComponents();
    // Removal may run scripts, through a child's exit, that change the children meanwhile.
    const Children children = getChildren();
    // This also takes out labels still rolling away, which _digits no longer holds, and any other
    // child.
    for (const eng::RefPtr<eng::Node>& child : children) {
        removeChild(child.get(), true);
    }
    _digits.clear();
    // A count of zero or less leaves _digits empty, and update then returns at once.
    const int count = std::min(_componentCount, kMostDigits);
    for (int place = 0; place < count; ++place) {
        auto label = makeDigit(_displayedNumber, place);
        addChild(label.get());
        label->setPosition({digitX(place), height() * 0.5F});
        _digits.push_back(std::move(label));
    }
}

// Rewrites the existing labels in place. Unlike initAllComponents, it neither moves them nor
// changes how many there are.
void QZNumberScrollLabel::reloadAllComponents() {
    setContentFromComponents();
    char text[16];
    for (std::size_t place = 0; place < _digits.size(); ++place) {
        std::snprintf(text, sizeof text, "%d", digitOf(_displayedNumber, static_cast<int>(place)));
        _digits[place]->setString(text);
    }
}

void QZNumberScrollLabel::setEffectEnable(bool on) {
    _glowOn = on;
    for (const auto& label : _digits) {
        label->setEffectEnable(on, eng::EffectType::kOutGlow);
        if (on && _glow) {
            label->setEffectOutGlow(_glow->expand, _glow->color, _glow->intensity);
        }
    }
}

void QZNumberScrollLabel::setEffectOutGlow(float expand, const eng::Color3B& color, float intensity) {
    // Remembered for digits made later and for a later setEffectEnable(true).
    _glow = Glow{expand, color, intensity};
    for (const auto& label : _digits) {
        label->setEffectOutGlow(expand, color, intensity);
    }
}

void QZNumberScrollLabel::executeScrollEndFunc() {
    // Keeps the label alive if the handler lets go of it.
    const eng::RefPtr<QZNumberScrollLabel> self(this);
    _scrollEndHandler.call();
}

void QZNumberScrollLabel::removeComponent(eng::Node* node) {
    if (node && node->getParent() == this) {
        removeChild(node, true);
    }
}

// Looks only at the current labels; those rolling out are no longer in _digits and are not waited
// for.
bool QZNumberScrollLabel::rolling() const {
    return std::any_of(_digits.begin(), _digits.end(),
                       [](const auto& label) { return label->getNumberOfRunningActions() > 0; });
}

void QZNumberScrollLabel::update(float) {
    // A call takes at most one step, so a step lasts at least a frame, however short _stepTime is.
    if (_digits.empty() || rolling()) {
        return;
    }
    if (_displayedNumber == _countingNumber) {
        unscheduleUpdate();
        if (_scrollEndHandler) {
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(_stepTime), eng::CallFunc::create([](eng::Node* target) {
                     if (auto* label = dynamic_cast<QZNumberScrollLabel*>(target)) {
                         label->executeScrollEndFunc();
                     }
                 })}));
        }
        return;
    }
    const std::int64_t old = _displayedNumber;
    const std::int64_t target = _countingNumber;
    // The sum may pass the range of an int before the clamp below brings it back to the target, so
    // it is made in 64 bits.
    const std::int64_t stepped = old + _step;
    const std::int64_t now = _step >= 1 ? std::min(stepped, target) : std::max(stepped, target);
    _displayedNumber = static_cast<int>(now);
    // In units of the height, with 0.5 as the resting place: counting up, new digits enter from
    // above and old ones leave below; counting down, the other way round.
    const float enter = _step >= 1 ? 1.5F : -0.5F;
    const float leave = _step >= 1 ? -0.5F : 1.5F;
    for (std::size_t place = 0; place < _digits.size(); ++place) {
        const int index = static_cast<int>(place);
        // Going from 129 to 135 rolls the units and the tens and leaves the hundreds alone.
        if (digitOf(old, index) == digitOf(now, index)) {
            continue;
        }
        // Held here because its slot in _digits is overwritten next; after that, the parent keeps
        // it until the callback removes it.
        eng::RefPtr<eng::LabelAtlas> outgoing = _digits[place];
        auto incoming = makeDigit(now, index);
        addChild(incoming.get());
        _digits[place] = incoming;
        const float x = digitX(index);
        incoming->setPosition({x, enter * height()});
        outgoing->runAction(eng::Sequence::create(
            {eng::MoveTo::create(_stepTime, {outgoing->getPositionX(), leave * height()}),
             eng::CallFunc::create([](eng::Node* label) {
                 if (auto* parent = dynamic_cast<QZNumberScrollLabel*>(label->getParent())) {
                     parent->removeComponent(label);
                 }
             })}));
        incoming->runAction(eng::MoveTo::create(_stepTime, {x, 0.5F * height()}));
    }
}
