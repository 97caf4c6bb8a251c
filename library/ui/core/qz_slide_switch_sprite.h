#pragma once

#include "engine/actions/action_tween.h"
#include "engine/scene/node.h"

#include <string>

// The sliding part of a slide switch: a node holding the thumb, its only child, that moves along x
// between two stops, the on stop on the left and the off stop on the right. A property tween drives it
// under any key. Main thread.
class QZSlideSwitchSprite : public eng::Node, public eng::ActionTweenDelegate {
public:
    // False for a null node. The node, retained, becomes the only child and gives its content size; the
    // slider starts at the off stop.
    bool initWithNode(eng::Node* node, float onPosition, float offPosition);

    // Sets the slider's x, whatever the key.
    void updateTweenAction(float value, const std::string& key) override;
    virtual float getSliderYPosition() const { return _sliderYPosition; }
    virtual void setSliderYPosition(float y) { _sliderYPosition = y; }
    virtual float getOnPosition() const { return _onPosition; }
    virtual void setOnPosition(float x) { _onPosition = x; }
    virtual float getOffPosition() const { return _offPosition; }
    virtual void setOffPosition(float x) { _offPosition = x; }
    virtual eng::Node* getContentNode() const { return _contentNode.get(); }
    // Retains the new node before releasing the old one.
    virtual void setContentNode(eng::Node* node) { _contentNode = eng::RefPtr<eng::Node>(node); }

    float getSliderXPosition() const { return _sliderXPosition; }
    // Clamped to the stops: at or past the off stop gives the off stop, else at or before the on stop
    // the on stop. Then lays out.
    void setSliderXPosition(float x);
    // The position becomes (slider x, slider y).
    void needsLayout();

private:
    float _sliderXPosition = 0;
    float _sliderYPosition = 0;
    float _onPosition = 0;
    float _offPosition = 0;
    eng::RefPtr<eng::Node> _contentNode;
};
