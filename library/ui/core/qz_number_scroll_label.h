#pragma once

#include "engine/controls/layer.h"
#include "engine/scene/label_atlas.h"
#include "engine/script/script_handler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An integer shown as a row of digits from a character map, one atlas label per digit, the units digit
// rightmost. When the number changes it counts toward the new one in steps, each changed digit rolling
// in from above (counting up) or below (counting down) while the old one rolls out. A step starts only
// when every roll of the one before has ended. Takes no touches. Main thread.
//
// Counting runs in the node's per-frame update, which init schedules and a finished count unschedules:
// a new value set after that counts only once the update is scheduled again. Values are worked out in
// 64 bits, so any two numbers count toward each other.
class QZNumberScrollLabel : public eng::Layer {
public:
    QZNumberScrollLabel();
    // Both the counting and the displayed number are `number`.
    QZNumberScrollLabel(const std::string& charMapFile, int number, int componentCount,
                        const eng::Size& singleNumberSize, char startCharMap);
    // Autoreleased; null when init fails.
    static QZNumberScrollLabel* create(const std::string& charMapFile, int number, int componentCount,
                                       const eng::Size& singleNumberSize, char startCharMap);
    // The layer's initialisation, the digits built, and the per-frame update scheduled.
    bool init() override;

    virtual int getCountingNumber() const { return _countingNumber; }
    // A new target works out the step; it schedules nothing.
    virtual void setCountingNumber(int number);
    // The glyph cell of the character map; labels take its whole part.
    virtual eng::Size getSingleNumberSize() const { return _singleNumberSize; }
    virtual void setSingleNumberSize(const eng::Size& size) { _singleNumberSize = size; }
    // Stored only.
    virtual eng::Rect getScissorRect() const { return _scissorRect; }
    virtual void setScissorRect(const eng::Rect& rect) { _scissorRect = rect; }
    virtual float getComponentScale() const { return _componentScale; }
    virtual void setComponentScale(float scale) { _componentScale = scale; }
    virtual char getStartCharMap() const { return _startCharMap; }
    virtual void setStartCharMap(char start) { _startCharMap = start; }
    virtual const std::string& getCharMapFile() const { return _charMapFile; }
    virtual void setCharMapFile(const std::string& file) { _charMapFile = file; }
    virtual eng::Color3B getNumberColor() const { return _numberColor; }
    virtual void setNumberColor(const eng::Color3B& color) { _numberColor = color; }
    // The stored values take effect at the next initAllComponents.

    int getDisplayedNumber() const { return _displayedNumber; }
    int getComponentCount() const { return _componentCount; }
    int getStep() const { return _step; }
    float getStepTime() const { return _stepTime; }
    // Index 0 is the units digit.
    const std::vector<eng::RefPtr<eng::LabelAtlas>>& getDigitLabels() const { return _digits; }

    // The step (a fifteenth of the difference, at least 1 either way) and the step time (0.8 s over the
    // difference); nothing when there is no difference.
    void updateNumber();
    // Both numbers, with no counting and no change of the digits.
    void initCountingNumber(int number);
    void resetNumber() { initCountingNumber(0); }
    // Each stores, then rebuilds the digits.
    void setComponentCount(int count);
    void setSingleComponentSize(const eng::Size& size);
    eng::Size getSingleComponentSize() const { return _singleComponentSize; }
    // New labels for every digit, of the displayed number.
    void initAllComponents();
    // The content size, and the displayed number's digits written into the labels there are.
    void reloadAllComponents();
    // The out-glow on every digit label, and on those that counting makes later.
    void setEffectEnable(bool on);
    void setEffectOutGlow(float expand, const eng::Color3B& color, float intensity);

    // A handler replaces the last one; a finished count calls it, with nothing, a step time after the
    // last roll.
    void registerScrollEndFunc(eng::ScriptHandler handler) { _scrollEndHandler = std::move(handler); }
    void unregisterScrollEndFunc() { _scrollEndHandler = eng::ScriptHandler(); }
    void executeScrollEndFunc();
    void removeComponent(eng::Node* node);

    // One step of counting: nothing while a roll runs; at the target, the update is unscheduled and the
    // end handler set off; otherwise the displayed number moves by the step and the changed digits roll.
    void update(float elapsed) override;

private:
    // A label showing the digit of `value` at `place`, coloured, anchored, scaled and with the effect,
    // not yet placed or added.
    eng::RefPtr<eng::LabelAtlas> makeDigit(std::int64_t value, int place) const;
    float digitX(int place) const;
    float height() const { return _singleComponentSize.height * _componentScale; }
    bool rolling() const;
    void setContentFromComponents();

    int _countingNumber = 0;
    eng::Size _singleNumberSize;
    eng::Rect _scissorRect;
    float _componentScale = 1;
    char _startCharMap = '0';
    std::string _charMapFile;
    eng::Color3B _numberColor;
    int _componentCount = 1;
    int _displayedNumber = 0;
    eng::Size _singleComponentSize;
    std::vector<eng::RefPtr<eng::LabelAtlas>> _digits;
    int _step = 0;
    float _stepTime = 0;
    eng::ScriptHandler _scrollEndHandler;
    bool _glowOn = false;
    struct Glow {
        float expand;
        eng::Color3B color;
        float intensity;
    };
    std::optional<Glow> _glow;
};
