/*
 * Turns a text sheet of named rectangles into frames of one texture and keeps them in a shared
 * cache by name. Parsing collects the rectangles first and adds frames only after the last line
 * has passed, so a malformed sheet leaves the cache as it was.
 */
#include "engine/scene/sprite_frame.h"

#include "engine/core/hooks.h"
#include "engine/files/file_utils.h"

#include <sstream>
#include <vector>

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        return nullptr;
    }
    auto frame = makeRef<SpriteFrame>();
    frame->_texture = texture;
    frame->_rect = rect;
    return autoreleased(frame);
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static Singleton<SpriteFrameCache> instance;
    return instance.get();
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& text, Texture2D* texture) {
    if (!texture) {
        return false;
    }
    std::vector<std::pair<std::string, Rect>> frames;
    std::istringstream lines(text);
    std::string line;
    bool headed = false;
    while (std::getline(lines, line)) {
        // getline() strips only the line feed; a carriage return left behind would make the header
        // comparison fail.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The blank test comes first, so front() is not called on an empty line.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') {
            continue;
        }
        if (!headed) {
            if (line != "sprite-sheet 1") {
                return false;
            }
            headed = true;
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        float x = 0, y = 0, width = 0, height = 0;
        std::string rest;
        // "hero 64 0 32 48" passes; a sixth field, a name with a space or a zero width rejects the
        // whole sheet.
        if (!(fields >> name >> x >> y >> width >> height) || (fields >> rest) || x < 0 || y < 0 ||
            width <= 0 || height <= 0) {
            return false;
        }
        frames.emplace_back(name, Rect{{x, y}, {width, height}});
    }
    if (!headed) {
        return false;
    }
    for (const auto& [name, rect] : frames) {
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect), name);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& name, Texture2D* texture) {
    const std::optional<std::string> text = FileUtils::getInstance()->getFileData(name);
    // Reports an unreadable file only; text that fails to parse just gives false.
    if (!text && hooks.missingImage) {
        hooks.missingImage(name);
    }
    return text && addSpriteFramesWithData(*text, texture);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        // A repeated name replaces the earlier frame and drops the cache's reference to it, so a
        // caller keeping a looked-up frame should retain it.
        _frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

} // namespace eng
