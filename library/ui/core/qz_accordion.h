#pragma once

#include "ui/core/qz_ui_component.h"
#include "ui/core/script_index.h"

#include <vector>

class QZAccordionItem;
class QZButton;

// 0: the open entry keeps the most room that the titles leave; 1: it keeps its content's height.
enum QZAccordionShowMode : int { QZAccordionShowMaxHeight = 0, QZAccordionShowContentHeight = 1 };

// A column of title buttons of which one at a time is open, its content directly below it and the titles
// below moved down to make room. A tap on a title opens it, and a tap on the open one closes it; each
// change calls the change handler with {self, tag, lastIndex, currentIndex, titleYPos}, the indexes
// counted from 1. Moves after the first layout are animated.
//
// Its entries are accordion items (create mode 0), which hold their contents and are laid out at every
// change; or bare titles (create mode 1), whose taps are only reported until the script hands over the
// content to show with setCurrentContent. Main thread.
class QZAccordion : public QZUIComponent {
public:
    using Nodes = std::vector<eng::Node*>;
    // The tags of the moves of titles and contents.
    static constexpr int kTitleActionTag = 0x0ACC0001;
    static constexpr int kContentActionTag = 0x0ACC0002;

    QZAccordion();
    ~QZAccordion() override;
    // Null when init fails.
    static QZAccordion* create(const eng::Size& size, const Nodes& nodes, QZAccordionShowMode showMode,
                               float gap, bool actionEnabled);
    // The component's initialisation, the size, the entries by the kind of the first node, the room of
    // the contents and, of items, the first layout with the first entry open; then each title reports its
    // taps to the accordion and becomes a child.
    bool init(const eng::Size& size, const Nodes& nodes, QZAccordionShowMode showMode, float gap,
              bool actionEnabled);
    bool init() override { return init({}, {}, QZAccordionShowMaxHeight, 0, false); }

    virtual int getCreateMode() const { return _createMode; }
    virtual QZAccordionShowMode getShowMode() const { return _showMode; }
    // From 0. An index of no entry is ignored. Makes the entry current, lays out (of items) and calls the
    // change handler; the current entry again toggles it, as a tap does.
    virtual void setCurrentIndex(int index);
    virtual int getCurrentIndex() const { return _currentIndex; }
    // From 1.
    void setCurrentIndexLua(int index) { setCurrentIndex(fromScriptIndex(index)); }
    int getCurrentIndexLua() const { return toScriptIndex(_currentIndex); }
    // Seconds.
    virtual float getActionInterval() const { return _actionInterval; }
    virtual void setActionInterval(float seconds) { _actionInterval = seconds; }
    virtual float getGap() const { return _gap; }
    virtual void setGap(float gap) { _gap = gap; }
    // Only stored.
    virtual bool getActionEnabled() const { return _actionEnabled; }
    virtual void setActionEnabled(bool enabled) { _actionEnabled = enabled; }
    virtual float getMaxContentHeight() const { return _maxContentHeight; }
    virtual eng::Size getDimension() const { return _dimension; }
    virtual eng::Node* getCurrentContent() const { return _currentContent.get(); }
    // Drops the content there was, then lays out with the node under the current title. Of items, the
    // layout makes the content of an entry the current one.
    void setCurrentContent(eng::Node* content);
    virtual std::vector<QZButton*> getTitleVector() const;

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChangeScriptFunc() { _changeHandler = eng::ScriptHandler(); }

    // The title's touch up inside: the sender opens, or closes when it is open.
    void titleTapped(eng::Ref* sender, int event);

private:
    void convertItemVector(const Nodes& nodes);
    void calculateSize();
    void initLayout(int index);
    void executeLuaScriptFunc(int lastIndex);
    // Each stops the move of its kind that runs, so that quick taps never add up moves.
    void createTitleAction(QZButton* title, const eng::Point& delta);
    void createContentAction(eng::Node* content, const eng::Point& position);
    void forgetTargets();

    int _createMode = 0;
    QZAccordionShowMode _showMode = QZAccordionShowMaxHeight;
    int _currentIndex = 0;
    float _actionInterval = 0.15F;
    float _gap = 0;
    bool _actionEnabled = false;
    float _maxContentHeight = 0;
    eng::Size _dimension;
    eng::RefPtr<eng::Node> _currentContent;
    std::vector<eng::RefPtr<QZButton>> _titles;
    eng::ScriptHandler _changeHandler;
    std::vector<eng::RefPtr<QZAccordionItem>> _items;
    bool _firstLayout = true;
    bool _open = false;
    int _lastIndex = 0;
    // The titles whose touch up inside reports to this accordion.
    std::vector<eng::RefPtr<QZButton>> _targeted;
};
