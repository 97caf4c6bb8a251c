#pragma once

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture_2d.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// One keyframe of one element of a keyframe animation: an image, or another animation file played
// nested. The reader links the keyframes of an element into a chain through `next`; loaded keyframes
// are shared by every player of the file and not changed afterwards, but for a texture that arrives
// later. Main thread.
class FlashElementData : public eng::Ref {
public:
    enum Type { kImage = 0, kAnimation = 1 };

    // Releases the chain after it one keyframe at a time, so that no length of chain deepens the stack.
    ~FlashElementData() override;

    // A new keyframe with the start values; autoreleased.
    static FlashElementData* create();

    eng::Texture2D* getTexture() const { return _texture.get(); }
    // Null allowed.
    void setTexture(eng::Texture2D* texture);
    FlashElementData* getNext() const { return _next.get(); }
    // Null is ignored: a chain, once linked, is never cut.
    void setNext(FlashElementData* next);
    // Turns the tween to the next keyframe off when that keyframe changes nothing that a tween moves.
    void checkEaseType();

    // "version" + 10000 x the layer's index: the keyframes of one element share it.
    int id = 0;
    int type = kImage;
    // The file name as the animation gives it, and the directory of the animation + "/" + that name.
    std::string value;
    std::string path;
    // 1: tween linearly to the next keyframe.
    int easeType = 0;
    // Points; y up, so the file's y is negated.
    float x = 0;
    float y = 0;
    // The layer's height, for the pseudo-3D lift.
    float h = 0;
    float zOrder = 0;
    // Degrees; the file's rotationY is negated.
    float rotation = 0;
    float rotationX = 0;
    float rotationY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::uint8_t alpha = 255;
    // Read, but not applied by the player.
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    // The frame of the keyframe, and the last frame at which it is current (0 for the end of a chain).
    int frame = 0;
    int endFrame = 0;

private:
    eng::RefPtr<eng::Texture2D> _texture;
    eng::RefPtr<FlashElementData> _next;
};

// One keyframe-animation file (".ani"), read once and shared by every player of it. See
// docs/keyframe-animation-files.md. Main thread.
class CFlashData : public eng::Ref {
public:
    using ElementList = std::vector<eng::RefPtr<FlashElementData>>;

    ~CFlashData() override;

    // Autoreleased; null when the file cannot be read.
    static CFlashData* create(const std::string& path, bool async);
    // Reads the file through the file utilities. With `async` the images are not loaded but recorded
    // as pending, for loadTexture(); else each is loaded now through the texture cache. False, with a
    // line in the log, for a missing or empty file, text that is not such an animation (a value of
    // the wrong JSON type included) or an element with no file name.
    bool init(const std::string& path, bool async);

    // Replaces the list with the chain heads and nested animations that start at that frame; false,
    // leaving the list as it was, when none do.
    bool getFrameData(int frame, ElementList& list) const;
    void addToMapFrameFlashElementData(FlashElementData* element);
    void clearMapFrameFlashElementData();
    // Gives the texture to every element waiting for that image, and forgets them. A null texture, or
    // an image nothing waits for, changes nothing.
    void loadTexture(eng::Texture2D* texture, const std::string& imagePath);

    // The path it was read from: the pool's key.
    const std::string& getPath() const { return _path; }
    // The path up to its last "/", or all of it when it holds none.
    const std::string& getDirectory() const { return _directory; }
    // By frame: the elements that start there, in the order of the file.
    const std::map<int, ElementList>& getFrameIndex() const { return _frameIndex; }
    // The largest frame number of the file; 0 at least.
    int getMaxFrame() const { return _maxFrame; }
    bool isAsync() const { return _async; }
    // Image path to the elements waiting for it; empty unless read with `async`.
    const std::unordered_map<std::string, ElementList>& getPendingImages() const { return _pendingImages; }
    // The files that players play for the nested animations (FlashPool::fullPathForFilename), each once,
    // in the order they first appear.
    const std::vector<std::string>& getNestedPaths() const { return _nestedPaths; }
    // Whether a partial clear of the pool may drop it; a preload clears it.
    bool isReleasable() const { return _releasable; }
    void setReleasable(bool releasable) { _releasable = releasable; }

private:
    std::string _path;
    std::string _directory;
    std::map<int, ElementList> _frameIndex;
    int _maxFrame = 0;
    bool _async = false;
    std::unordered_map<std::string, ElementList> _pendingImages;
    std::vector<std::string> _nestedPaths;
    bool _releasable = true;
};
