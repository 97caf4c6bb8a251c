/*
 * Keeps a list's selection in 0-based fields and reports each tap to the script with indexes from
 * 1; tap updates the single selection, and report updates the multiple one.
 */
#include "ui/lists/item_selection.h"

#include "engine-patches/qz_map.h"
#include "engine/core/array.h"
#include "engine/core/values.h"
#include "ui/core/script_index.h"

#include <algorithm>

void ItemSelection::tap(const eng::ScriptHandler& handler, eng::Ref* sender, int index) {
    // The old selection must be saved before the next line overwrites it.
    lastSelectedIndex = selectedIndex;
    tappedIndex = selectedIndex = index;
    report(handler, sender);
}

void ItemSelection::report(const eng::ScriptHandler& handler, eng::Ref* sender) {
    if (!handler) {
        return;
    }
    const int tapped = toScriptIndex(tappedIndex);
    if (!selectable) {
        QZMap::call(handler, {{"self", sender}, {"itemTapIndex", tapped}});
    } else if (multiSelectable) {
        // The list toggles: with {3, 5} held, a tap on index 2 becomes 3 and leaves {5}; another
        // tap makes it {5, 3}.
        if (const auto held = std::ranges::find(selectedIndexes, tapped); held != selectedIndexes.end()) {
            selectedIndexes.erase(held);
        } else {
            selectedIndexes.push_back(tapped);
        }
        auto* list = eng::Array::create();
        for (const int selected : selectedIndexes) {
            list->addObject(eng::Integer::create(selected));
        }
        QZMap::call(handler, {{"self", sender}, {"itemTapIndex", tapped}, {"selectedIndexes", list}});
    } else {
        // No selection, -1, arrives as 0: a first tap on index 4 sends selectedIndex 5 and
        // lastSelectedIndex 0.
        QZMap::call(handler, {{"self", sender},
                              {"itemTapIndex", tapped},
                              {"selectedIndex", toScriptIndex(selectedIndex)},
                              {"lastSelectedIndex", toScriptIndex(lastSelectedIndex)}});
    }
}

void ItemSelection::reset() {
    if (!selectable) {
        return;
    }
    selectedIndex = -1;
    lastSelectedIndex = -1;
    if (multiSelectable) {
        selectedIndexes.clear();
    }
}
