#pragma once

#include "engine/controls/control_button.h"
#include "engine/core/director.h"
#include "engine/text/label.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/text/qz_numeric_keypad.h"
#include "ui/text/text_style.h"

#include <string>
#include <vector>

namespace support {

// The keys of a keypad in the order of their placing.
inline std::vector<eng::ControlButton*> keysOf(const eng::Node* keypad) {
    std::vector<eng::ControlButton*> keys;
    for (const auto& child : keypad->getChildren()) {
        if (dynamic_cast<eng::Layer*>(child.get())) {
            for (const auto& key : child->getChildren()) {
                keys.push_back(dynamic_cast<eng::ControlButton*>(key.get()));
            }
        }
    }
    return keys;
}
// Their titles, one after another.
inline std::string titlesOf(const eng::Node* keypad) {
    std::string titles;
    for (const eng::ControlButton* key : keysOf(keypad)) {
        titles += key->getTitleLabel()->getString();
    }
    return titles;
}

// A running scene with the default keypad style in the Lua global `style`, and the shared keypad gone
// before and after each test.
class KeypadScene : public TouchScene {
protected:
    void SetUp() override {
        useGLContext();
        TouchScene::SetUp();
        QZNumericKeypad::purgeSharedKeypad();
        runLua("style = QZKeypadStyle:create(QZKeypadStyle:getDefaultStyleMap())");
    }
    void TearDown() override {
        const auto children = director->getRunningScene()->getChildren();
        for (const auto& child : children) {
            child->removeFromParent();
        }
        QZNumericKeypad::purgeSharedKeypad();
        runLua("style = nil keypad = nil field = nil other = nil collectgarbage()");
        eng::drainAutoreleasePool();
        TouchScene::TearDown();
    }

    static textStyle countStyle() {
        textStyle style;
        style.fontSize = 20;
        return style;
    }
};

} // namespace support
