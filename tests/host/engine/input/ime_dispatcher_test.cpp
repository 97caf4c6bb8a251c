/*
 * Checks that text and deletions go to the one attached delegate, while a keyboard notification
 * goes to both fields of the first test. Attachment is process-wide state, so each test ends with
 * nothing attached: the first detaches its holder, the second destroys it. The fields append to
 * one string that is compared whole, so a missing, extra or misplaced call shows up.
 */
#include "engine/input/ime_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Writes what reaches it into a shared trail.
class Field : public eng::ImeDelegate {
public:
    // The trail is kept by reference, so the string has to be declared before the fields that
    // write to it.
    Field(std::string name, std::string& trail, bool detachable = true)
        : _name(std::move(name)), _trail(trail), _detachable(detachable) {}

    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return _detachable; }
    void insertText(const char* text, std::size_t length) override {
        _trail += _name + " insert " + std::string(text, length) + "; ";
    }
    void replaceText(const char* text, std::size_t length) override {
        _trail += _name + " replace '" + std::string(text, length) + "'; ";
    }
    void deleteBackward() override { _trail += _name + " delete; "; }
    void keyboardDidShow(const eng::KeyboardInfo& info) override {
        _trail += _name + " shown " + std::to_string(info.duration) + "; ";
    }

private:
    const std::string _name;
    std::string& _trail;
    const bool _detachable;
};

TEST(ImeDispatcher, TextGoesToTheOneAttachedAndNotificationsToAll) {
    std::string trail;
    Field first("first", trail);
    Field second("second", trail);
    // Nobody is attached yet, so this text is dropped: the trail below starts with "first insert
    // ab".
    eng::dispatchInsertText("lost", 4);
    EXPECT_EQ(eng::attachedImeDelegate(), nullptr);

    EXPECT_TRUE(first.attachWithIME());
    eng::dispatchInsertText("ab", 2);
    // Takes the place over from `first`, which agrees to detach.
    EXPECT_TRUE(second.attachWithIME());
    // The length counts, not the terminator: one byte of "cd" arrives as "c".
    eng::dispatchInsertText("cd", 1);
    // An empty insertion is not delivered, but the empty replacement after it is, as it can clear
    // a text.
    eng::dispatchInsertText("", 0);
    eng::dispatchReplaceText("", 0);
    eng::dispatchDeleteBackward();
    eng::dispatchKeyboardNotification(&eng::ImeDelegate::keyboardDidShow, {{}, {}, 0.5F});
    EXPECT_EQ(trail, "first insert ab; second insert c; second replace ''; second delete; "
                     "first shown 0.500000; second shown 0.500000; ");

    // `first` lost its place when `second` attached, so it has nothing to detach from.
    EXPECT_FALSE(first.detachWithIME());
    EXPECT_TRUE(second.detachWithIME());
    EXPECT_EQ(eng::attachedImeDelegate(), nullptr);
}

TEST(ImeDispatcher, ADelegateThatMayNotDetachKeepsItsPlaceAndLeavesItWhenDestroyed) {
    std::string trail;
    Field other("other", trail);
    {
        Field holding("holding", trail, false);
        ASSERT_TRUE(holding.attachWithIME());
        // Attaching needs the consent of the present holder, and `holding` refuses to detach.
        EXPECT_FALSE(other.attachWithIME());
        EXPECT_FALSE(holding.detachWithIME());
        EXPECT_EQ(eng::attachedImeDelegate(), &holding);
    }
    EXPECT_EQ(eng::attachedImeDelegate(), nullptr);
    eng::dispatchDeleteBackward();
    EXPECT_EQ(trail, "");
    // A plain delegate only listens.
    eng::ImeDelegate listener;
    EXPECT_FALSE(listener.attachWithIME());
}

} // namespace
