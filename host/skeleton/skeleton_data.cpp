/*
 * Finds parts of the skeleton data by name. The SkeletonData lookups share one linear search that
 * gives an index or -1, which bones and slots return as it is and the others turn into a pointer
 * or null. Skin::find instead uses the order of its map.
 */
#include "skeleton/skeleton_data.h"

#include <algorithm>

namespace skel {

namespace {

// The first match wins. nameOf hides whether an item is held directly or through a pointer, and
// returns a reference so that no name is copied.
template <class Items, class Name>
int indexByName(const Items& items, const std::string& name, Name nameOf) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return nameOf(item) == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

// Timelines look attachments up in every frame: a key made of the name would copy it, so the slot's
// attachments, in the order of their names, are walked from the first.
Attachment* Skin::find(int slot, const std::string& attachment) const {
    // A default-constructed string sorts before all others, so this lands on the slot's first
    // entry.
    for (auto at = attachments.lower_bound({slot, std::string()});
         at != attachments.end() && at->first.first == slot; ++at) {
        const int order = at->first.second.compare(attachment);
        // Names ascend, so the first one not below the wanted name decides: among "arm" and
        // "hand", a search for "fist" stops at "hand" with null.
        if (order >= 0) {
            return order == 0 ? at->second.get() : nullptr;
        }
    }
    return nullptr;
}

int SkeletonData::findBone(const std::string& wanted) const {
    return indexByName(bones, wanted, [](const BoneData& bone) -> const std::string& { return bone.name; });
}

int SkeletonData::findSlot(const std::string& wanted) const {
    return indexByName(slots, wanted, [](const SlotData& slot) -> const std::string& { return slot.name; });
}

const Skin* SkeletonData::findSkin(const std::string& wanted) const {
    const int index =
        indexByName(skins, wanted, [](const auto& skin) -> const std::string& { return skin->name; });
    return index < 0 ? nullptr : skins[index].get();
}

const EventData* SkeletonData::findEvent(const std::string& wanted) const {
    const int index =
        indexByName(events, wanted, [](const auto& event) -> const std::string& { return event->name; });
    return index < 0 ? nullptr : events[index].get();
}

const Animation* SkeletonData::findAnimation(const std::string& wanted) const {
    const int index = indexByName(
        animations, wanted, [](const Animation& animation) -> const std::string& { return animation.name; });
    // Points into the vector itself, so it holds only while animations is not reallocated.
    return index < 0 ? nullptr : &animations[index];
}

const Animation* SkeletonData::firstAnimation() const {
    return animations.empty() ? nullptr : &animations.front();
}

} // namespace skel
