#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <vector>

// The selection that the lists of items keep as their items are tapped: one selected index and the one
// before it, 0-based, or a list of 1-based indexes in the order of their selecting. Main thread.
struct ItemSelection {
    // Records the tap on the item, then reports it.
    void tap(const eng::ScriptHandler& handler, eng::Ref* sender, int index);
    // Calls the item-tap handler with {self, itemTapIndex} and, when selectable, {selectedIndexes} (the
    // tapped index joining the list, or leaving it) or {selectedIndex, lastSelectedIndex}, all from 1.
    // Without a handler the list of indexes does not change. The caller holds the sender.
    void report(const eng::ScriptHandler& handler, eng::Ref* sender);
    // Forgets what is selected, while the items are selectable.
    void reset();

    bool selectable = false;
    bool multiSelectable = false;
    int tappedIndex = -1;
    int selectedIndex = -1;
    int lastSelectedIndex = -1;
    std::vector<int> selectedIndexes;
};
