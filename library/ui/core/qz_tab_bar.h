#pragma once

#include "ui/core/qz_ui_component.h"
#include "ui/core/script_index.h"

#include <vector>

class QZBox;

// 0 lays the tabs out in a row; any other value in a column.
enum QZTabBarDirection : int { QZTabBarHorizontal = 0, QZTabBarVertical = 1 };

// A row or column of tabs, all skinned buttons or all simple buttons, in a box of gap 3 at the bar's
// origin. One tab at a time is current, shown locked in the highlighted state; tapping another one makes
// it current. Each change calls the change handler with {self, currentIndex, lastIndex, tag}, the
// indexes counted from 1 and 0 for none. No tab is current until one is set. Main thread.
class QZTabBar : public QZUIComponent {
public:
    using Buttons = std::vector<eng::Node*>;

    QZTabBar();
    ~QZTabBar() override;
    // Null when init fails.
    static QZTabBar* create(const Buttons& buttons, QZTabBarDirection direction, bool simpleButton);
    static QZTabBar* create(QZTabBarDirection direction, bool simpleButton);
    // The component's initialisation, then the buttons of the kind that the flag names, in their order,
    // each tagged with its place and reporting its touch up inside to the bar, laid out. Nodes of the
    // other kind are left out. Always true.
    virtual bool init(const Buttons& buttons, QZTabBarDirection direction, bool simpleButton);
    virtual bool init(QZTabBarDirection direction, bool simpleButton) {
        return init({}, direction, simpleButton);
    }
    bool init() override { return init({}, QZTabBarHorizontal, false); }

    virtual QZTabBarDirection getTabBarDirection() const { return _direction; }
    // A new direction lays the tabs out again in a box of that direction, in place of every child.
    virtual void setTabBarDirection(const QZTabBarDirection& direction);
    virtual bool getIsSimpleButton() const { return _simpleButton; }
    virtual void setIsSimpleButton(bool simpleButton) { _simpleButton = simpleButton; }
    virtual Buttons getButtons() const;
    // Only stores: no targets, tags or layout.
    virtual void setButtons(const Buttons& buttons);
    virtual QZBox* getBox() const;
    virtual void setBox(QZBox* box);
    // The box's content size times its scale.
    virtual eng::Size getMenuSize() const;

    // Out of range, nothing. The current index again only locks its tab highlighted again, unless forced.
    void setCurrentIndex(int index, bool force);
    // From 0; -1 while there is none.
    int getCurrentIndex() const { return _currentIndex; }
    virtual int getLastIndex() const { return _lastIndex; }
    // From 1; 0 while there is none.
    void setCurrentIndexLua(int index, bool force) { setCurrentIndex(fromScriptIndex(index), force); }
    int getCurrentIndexLua() const { return toScriptIndex(_currentIndex); }
    int getLastIndexLua() const { return toScriptIndex(_lastIndex); }
    // Do nothing.
    void setItemByIndex(int, eng::Node*, int) {}
    void setItemByIndexLua(int, eng::Node*, int) {}

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChangeScriptFunc() { _changeHandler = eng::ScriptHandler(); }
    // The action of every tab: makes the sender, by its tag, the current tab.
    void switchTabBarCallback(eng::Ref* sender, int event);

private:
    bool isOfKind(eng::Node* button) const;
    // Through the class that the flag names; a button of another kind is left alone.
    void setButtonState(eng::Node* button, int state, bool lock) const;
    void buildStrip();
    void forgetTargets();

    QZTabBarDirection _direction = QZTabBarHorizontal;
    int _lastIndex = -1;
    bool _simpleButton = false;
    std::vector<eng::RefPtr<eng::Node>> _buttons;
    eng::RefPtr<QZBox> _box;
    eng::ScriptHandler _changeHandler;
    int _currentIndex = -1;
    // The tabs whose touch up inside init made call this bar, kept until the bar takes that away: the
    // list of buttons may be set anew in between.
    std::vector<eng::RefPtr<eng::Control>> _targeted;
};
