#pragma once

#include "animation-files/keyframe_file.h"

#include <string>
#include <vector>

// Keyframe-animation files for the players' tests, each keyframe in a frame object of its own.
namespace fixtures {

using animation_files::KeyframeElement;

struct Keyframe {
    int frame;
    KeyframeElement element;
};

struct Layer {
    int index;
    std::vector<Keyframe> keyframes;
    float h = 0;
};

inline std::string keyframeFile(const std::vector<Layer>& layers) {
    std::vector<animation_files::KeyframeLayer> written;
    for (const Layer& layer : layers) {
        animation_files::KeyframeLayer& added = written.emplace_back();
        added.layerIndex = layer.index;
        added.h = layer.h;
        for (const Keyframe& keyframe : layer.keyframes) {
            added.frames.push_back({keyframe.frame, {keyframe.element}});
        }
    }
    return animation_files::writeKeyframeFile(written);
}

// What a keyframe sets besides its element and file, as in the file: y and rotationY point down.
struct Values {
    int easeType = 0;
    float x = 0;
    float y = 0;
    float zOrder = 0;
    float rotation = 0;
    float alpha = 1;
};

// An image keyframe of element `version`.
inline KeyframeElement image(int version, const std::string& file, const Values& values = {}) {
    KeyframeElement made{.version = version, .type = 0, .value = file};
    made.easeType = values.easeType;
    made.x = values.x;
    made.y = values.y;
    made.zOrder = values.zOrder;
    made.rotation = values.rotation;
    made.alpha = values.alpha;
    return made;
}

inline KeyframeElement nested(int version, const std::string& file) {
    return {.version = version, .type = 1, .value = file};
}

} // namespace fixtures
