#include "ui/text/qz_keypad_style.h"

QZKeypadStyle::QZKeypadStyle() = default;

QZKeypadStyle::~QZKeypadStyle() = default;

QZKeypadStyle* QZKeypadStyle::create(const KeyLabels& labels) {
    auto* style = new QZKeypadStyle();
    style->setKeypadMap(labels);
    return style;
}

QZKeypadStyle::KeyLabels QZKeypadStyle::getDefaultStyleMap() {
    KeyLabels labels;
    unsigned tag = 0;
    for (const char* label : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "0", "C"}) {
        labels.emplace(tag++, eng::makeRef<eng::String>(label));
    }
    return labels;
}

void QZKeypadStyle::setKeypadMap(const KeyLabels& labels) {
    KeyLabels copy;
    for (const auto& [tag, label] : labels) {
        if (label) {
            copy.emplace(tag, label);
        }
    }
    _keyLabels.swap(copy);
}

const std::string* QZKeypadStyle::getKeyLabel(unsigned tag) const {
    const auto found = _keyLabels.find(tag);
    return found == _keyLabels.end() ? nullptr : &found->second->getValue();
}
