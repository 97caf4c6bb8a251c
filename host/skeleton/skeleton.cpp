/*
 * Turns setup data into live bones and slots, poses them, and places attachment vertices in the
 * world. Bones and slots match the data's vectors index for index, so an index found by name in
 * the data also picks the live object. Callers change local poses, then call updateWorldTransform,
 * and only then do computeWorldVertices results reflect the change. Attachment lookups share the
 * current skin, with the data's default skin behind it.
 */
#include "skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace skel {

// Both vectors get their full size up front because bones, slots and the draw order hold raw
// pointers into them; resizing either later would leave those pointers dangling.
Skeleton::Skeleton(const SkeletonData& data)
    : _data(data), _bones(data.bones.size()), _slots(data.slots.size()) {
    for (std::size_t index = 0; index < _bones.size(); ++index) {
        Bone& bone = _bones[index];
        bone.data = &data.bones[index];
        const int parent = bone.data->parent;
        // A parent index that is not lower than the bone's own gives null, so such a bone is posed
        // as a root.
        bone.parent = parent >= 0 && parent < static_cast<int>(index) ? &_bones[parent] : nullptr;
    }
    _drawOrder.reserve(_slots.size());
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        Slot& slot = _slots[index];
        slot.data = &data.slots[index];
        // at() throws on a bone index out of range instead of forming a bad reference.
        slot.bone = &_bones.at(slot.data->bone);
        _drawOrder.push_back(&slot);
    }
    // Needs the draw order filled above, since it writes by index. No skin is set yet, so setup
    // attachments come from the default skin.
    setToSetupPose();
    updateWorldTransform();
}

// One pass is enough because a parent precedes its children and its matrix is already new when
// they read it. Pose setters do not call this.
void Skeleton::updateWorldTransform() {
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    for (Bone& bone : _bones) {
        const float cosine = std::cos(bone.rotation * kRadians);
        const float sine = std::sin(bone.rotation * kRadians);
        // Scale applies before rotation: 90 degrees with scaleX 2 and scaleY 1 gives about (0 -1;
        // 2 0).
        const float la = cosine * bone.scaleX;
        const float lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX;
        const float ld = cosine * bone.scaleY;
        if (const Bone* parent = bone.parent) {
            bone.a = parent->a * la + parent->b * lc;
            bone.b = parent->a * lb + parent->b * ld;
            bone.c = parent->c * la + parent->d * lc;
            bone.d = parent->c * lb + parent->d * ld;
            bone.worldX = parent->a * bone.x + parent->b * bone.y + parent->worldX;
            bone.worldY = parent->c * bone.x + parent->d * bone.y + parent->worldY;
        } else {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            // The skeleton's own position enters only at a root; children inherit it through the
            // parent's origin.
            bone.worldX = bone.x + x;
            bone.worldY = bone.y + y;
        }
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : _bones) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        Slot& slot = _slots[index];
        slot.color = slot.data->color;
        // The lookup uses the current skin, which a reset keeps. A name that neither skin has
        // leaves the slot empty.
        slot.attachment = slot.data->attachment.empty()
                              ? nullptr
                              : getAttachment(static_cast<int>(index), slot.data->attachment);
        _drawOrder[index] = &slot;
    }
}

Bone* Skeleton::findBone(const std::string& name) {
    const int index = _data.findBone(name);
    return index < 0 ? nullptr : &_bones[index];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int index = _data.findSlot(name);
    return index < 0 ? nullptr : &_slots[index];
}

bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        setSkin(static_cast<const Skin*>(nullptr));
        return true;
    }
    const Skin* skin = _data.findSkin(name);
    if (!skin) {
        return false;
    }
    setSkin(skin);
    return true;
}

// Skins are compared by pointer, and setting the current one again changes nothing.
void Skeleton::setSkin(const Skin* skin) {
    if (skin == _skin) {
        return;
    }
    const Skin* old = _skin;
    // Must precede the lookups below, because getAttachment reads _skin.
    _skin = skin;
    // Here skin cannot be null: it differs from _skin, which was null.
    if (!old) {
        // The first skin shows the setup attachments that it has.
        for (std::size_t index = 0; index < _slots.size(); ++index) {
            const std::string& name = _slots[index].data->attachment;
            if (const Attachment* found =
                    name.empty() ? nullptr : skin->find(static_cast<int>(index), name)) {
                _slots[index].attachment = found;
            }
        }
        return;
    }
    // Each slot showing an attachment of the old skin shows what the new lookup finds under its name.
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        Slot& slot = _slots[index];
        // The pointer comparison leaves alone an attachment that came from another skin, even if
        // the new skin has one of that name.
        if (slot.attachment && old->find(static_cast<int>(index), slot.attachment->name) == slot.attachment) {
            // May give null, which empties the slot. With the skin cleared, only the default skin
            // is searched.
            slot.attachment = getAttachment(static_cast<int>(index), slot.attachment->name);
        }
    }
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) {
        return nullptr;
    }
    if (_skin) {
        if (const Attachment* found = _skin->find(slot, name)) {
            return found;
        }
    }
    return _data.defaultSkin ? _data.defaultSkin->find(slot, name) : nullptr;
}

const Attachment* Skeleton::getAttachment(const std::string& slot, const std::string& name) const {
    // An unknown slot gives -1, which the other overload answers with null.
    return getAttachment(_data.findSlot(slot), name);
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& name) {
    Slot* found = findSlot(slot);
    if (!found) {
        return false;
    }
    if (name.empty()) {
        found->attachment = nullptr;
        return true;
    }
    const Attachment* attachment = getAttachment(_data.findSlot(slot), name);
    // Checked before the slot is touched, so a failed call keeps what it was showing.
    if (!attachment) {
        return false;
    }
    found->attachment = attachment;
    return true;
}

// Uses the bone's last computed matrix, and out must have room for two floats per vertex. A region
// reads its four precomputed corners from offset, a mesh its own vertices, both already in the
// bone's space.
void computeWorldVertices(const Slot& slot, const Attachment& attachment, float* out) {
    const Bone& bone = *slot.bone;
    const float* local =
        attachment.type == Attachment::Type::Region ? attachment.offset : attachment.vertices.data();
    const auto count = static_cast<std::size_t>(attachment.vertexCount());
    for (std::size_t vertex = 0; vertex < count; ++vertex) {
        const float x = local[vertex * 2];
        const float y = local[vertex * 2 + 1];
        out[vertex * 2] = bone.a * x + bone.b * y + bone.worldX;
        out[vertex * 2 + 1] = bone.c * x + bone.d * y + bone.worldY;
    }
}

} // namespace skel
