#pragma once

#include "engine/scene/node.h"

class QZButton;

// An entry of an accordion: its title button and the content that opens below it, and a tag of its own,
// apart from the node's. Main thread.
class QZAccordionItem : public eng::Node {
public:
    // Either may be null.
    static QZAccordionItem* create(QZButton* title, eng::Node* content);
    virtual QZButton* getTitle() const;
    virtual eng::Node* getContent() const { return _content.get(); }
    // Scripts read and write this tag as the item's getTag and setTag.
    int getItemTag() const { return _itemTag; }
    void setItemTag(int tag) { _itemTag = tag; }

private:
    eng::RefPtr<QZButton> _title;
    eng::RefPtr<eng::Node> _content;
    int _itemTag = 0;
};
