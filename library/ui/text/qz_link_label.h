#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"
#include "ui/core/qz_ui_component.h"
#include "ui/text/link_label_attributes.h"
#include "ui/text/qz_label.h"

#include <map>
#include <string>

// A text that behaves as a control: one styled label per control state, all of them children, of which
// the current state's shows, centred in the link label's content. Pressing highlights it (zooming to 1.1
// when asked); a tap calls the script's handler with {self} and then sends touch up inside to the
// control's targets. A locked link label claims the touches that fall on it, or on its tap rectangle
// when it has one, and ignores them. Main thread.
class QZLinkLabel : public QZUIComponent {
public:
    using Labels = std::map<int, eng::RefPtr<QZLabel>>;
    using Attributes = std::map<int, eng::RefPtr<LinkLabelAttributes>>;

    QZLinkLabel();
    ~QZLinkLabel() override;

    // Null when init fails.
    static QZLinkLabel* create(const std::string& text, const eng::Size& dimensions, const textStyle& style);
    // Labels for the normal, highlighted and disabled states, and the normal one current.
    bool initLinkLabelStyle(const std::string& text, const eng::Size& dimensions, const textStyle& style);

    // The state's label; else the normal one; else none.
    virtual QZLabel* getLabelForState(int state) const;
    // Replaces the state's label, which leaves the link label; the new one is hidden until it is current.
    virtual void setLabelForState(QZLabel* label, int state);
    // These reach the label of exactly that state. Without one, setters do nothing and getters give
    // empty values.
    virtual textStyle getStyleForState(int state) const;
    virtual void setStyleForState(const textStyle& style, int state);
    virtual eng::Color3B getColorForState(int state) const;
    virtual void setColorForState(const eng::Color3B& color, int state);
    virtual std::string getTextForState(int state) const;
    virtual void setTextForState(const std::string& text, int state);
    virtual eng::Size getDimensionsForState(int state) const;
    virtual void setDimensionsForState(const eng::Size& dimensions, int state);
    virtual void setAttributesForState(LinkLabelAttributes* attributes, int state);
    virtual LinkLabelAttributes* getAttributesForState(int state) const;
    // The normal, highlighted and disabled texts.
    virtual void setText(const std::string& text);
    std::string getText() const { return getTextForState(kNormal); }
    virtual QZLabel* getLabel() const { return _label.get(); }
    virtual void setLabel(QZLabel* label);
    virtual bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    // Copies of the maps. Setting the labels' map neither adds nor removes children.
    virtual const Attributes& getAttributesDispatchMap() const { return _attributes; }
    virtual void setAttributesDispatchMap(const Attributes& attributes);
    virtual const Labels& getLabelDispatchMap() const { return _labels; }
    virtual void setLabelDispatchMap(const Labels& labels);
    // A handler replaces the last one.
    virtual void registerScriptFunc(eng::ScriptHandler handler) { _tapHandler = std::move(handler); }
    void unregisterScriptFunc() { _tapHandler = eng::ScriptHandler(); }

    void setCurrentState(int state, bool locked);
    bool isLocked() const { return _locked; }
    // Highlights, or not, and zooms when asked.
    void setSelected(bool on) override;
    // Shows the label of the current state.
    void needsLayout() override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;
    // The dispatcher hands a node that is not running no more phases: a press ends here, without events.
    void onExit() override;

private:
    // The label of exactly that state, or null.
    QZLabel* exactLabel(int state) const;

    eng::RefPtr<QZLabel> _label;
    bool _zoomOnTouchDown = false;
    Attributes _attributes;
    Labels _labels;
    eng::ScriptHandler _tapHandler;
    bool _laidOut = false;
    bool _locked = false;
};
