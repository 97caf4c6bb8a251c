#include "ui/core/qz_accordion_item.h"

#include "ui/core/qz_button.h"

QZAccordionItem* QZAccordionItem::create(QZButton* title, eng::Node* content) {
    auto item = eng::makeRef<QZAccordionItem>();
    item->_title = eng::RefPtr<QZButton>(title);
    item->_content = eng::RefPtr<eng::Node>(content);
    return eng::autoreleased(item);
}

QZButton* QZAccordionItem::getTitle() const {
    return _title.get();
}
