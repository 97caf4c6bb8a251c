#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/texture_2d.h"

#include <map>
#include <string>

namespace eng {

// A rectangle of a texture to show in a sprite, in the sprite's coordinates: texture pixels from the
// top left corner of the colour part.
class ENG_EXPORT SpriteFrame : public Ref {
public:
    // Null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
};

// Frames by name, from sheets that describe the frames of one texture (docs/sprite-sheets.md). Main
// thread.
class ENG_EXPORT SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();

    // The frames of a sheet's text over its texture; a frame of a name already known replaces it. False,
    // adding nothing, for a null texture or a text that breaks the format.
    bool addSpriteFramesWithData(const std::string& text, Texture2D* texture);
    // The same with the text of a file, found as files are; false for a file that cannot be read, which
    // is reported as missing.
    bool addSpriteFramesWithFile(const std::string& name, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }
    void removeSpriteFrames() { _frames.clear(); }
    std::size_t count() const { return _frames.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> _frames;
};

} // namespace eng
