#pragma once

#include <string>
#include <vector>

// Writes keyframe-animation files (".ani"), the JSON that CFlashData reads; see
// docs/keyframe-animation-files.md. Values are those of the file: y and rotationY point down, alpha runs
// from 0 to 1.
namespace animation_files {

struct KeyframeElement {
    // With the layer's index, names the element whose keyframes form a chain.
    int version = 0;
    // 0 an image, 1 a nested animation file.
    int type = 0;
    // The file, relative to the folder of the animation.
    std::string value;
    // 1 tweens from the keyframe before to this one.
    int easeType = 0;
    float x = 0;
    float y = 0;
    float zOrder = 0;
    float rotation = 0;
    float rotationX = 0;
    float rotationY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float alpha = 1;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
};

struct KeyframeFrame {
    int frame = 0;
    std::vector<KeyframeElement> elements;
};

struct KeyframeLayer {
    int layerIndex = 0;
    float h = 0;
    std::vector<KeyframeFrame> frames;
};

// The whole file: the layers, their frames and their elements in the order given, every member written.
// Numbers must be finite.
std::string writeKeyframeFile(const std::vector<KeyframeLayer>& layers);

} // namespace animation_files
