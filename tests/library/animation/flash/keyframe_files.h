#pragma once

#include <string>
#include <vector>

// Keyframe-animation files for the players' tests: each keyframe in a frame object of its own.
namespace fixtures {

struct Keyframe {
    int frame;
    // The element's members as JSON, without the braces: "\"version\":1,\"value\":\"red.png\"".
    std::string members;
};

struct Layer {
    int index;
    std::vector<Keyframe> keyframes;
    float h = 0;
};

inline std::string keyframeFile(const std::vector<Layer>& layers) {
    std::string text = "{";
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        text += (layer ? ",\"l" : "\"l") + std::to_string(layer) +
                "\":{\"layerIndex\":" + std::to_string(layers[layer].index) +
                ",\"h\":" + std::to_string(layers[layer].h) + ",\"_frameDatas\":{";
        const std::vector<Keyframe>& keyframes = layers[layer].keyframes;
        for (std::size_t at = 0; at < keyframes.size(); ++at) {
            text += (at ? ",\"f" : "\"f") + std::to_string(at) +
                    "\":{\"frame\":" + std::to_string(keyframes[at].frame) + ",\"shapeDatas\":{\"s\":{" +
                    keyframes[at].members + "}}}";
        }
        text += "}}";
    }
    return text + "}";
}

// The members of an image keyframe of element `version`.
inline std::string image(int version, const std::string& file, const std::string& more = "") {
    return "\"version\":" + std::to_string(version) + ",\"type\":0,\"value\":\"" + file + "\"" +
           (more.empty() ? "" : "," + more);
}

// The members of a nested animation.
inline std::string nested(int version, const std::string& file) {
    return "\"version\":" + std::to_string(version) + ",\"type\":1,\"value\":\"" + file + "\"";
}

} // namespace fixtures
