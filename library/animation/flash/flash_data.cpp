#include "animation/flash/flash_data.h"

#include "animation/flash/flash_pool.h"
#include "engine/core/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/rapid_json.h"
#include "engine/textures/texture_cache.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

using ElementList = CFlashData::ElementList;
// Layer index, then frame number, to the elements of that keyframe in the order of the file.
using Keyframes = std::map<int, std::map<int, ElementList>>;

enum Member {
    kVersion = 1,
    kType,
    kValue,
    kEaseType,
    kX,
    kY,
    kZOrder = 8,
    kRotation,
    kRotationX,
    kRotationY,
    kScaleX,
    kScaleY,
    kAlpha,
    kAnchorX,
    kAnchorY,
};

const std::unordered_map<std::string_view, Member>& memberCodes() {
    static const std::unordered_map<std::string_view, Member> codes = {
        {"version", kVersion},
        {"type", kType},
        {"value", kValue},
        {"easeType", kEaseType},
        {"x", kX},
        {"y", kY},
        {"zOrder", kZOrder},
        {"zOrderAnimation", kZOrder},
        {"rotation", kRotation},
        {"rotationX", kRotationX},
        {"rotationY", kRotationY},
        {"scaleX", kScaleX},
        {"scaleY", kScaleY},
        {"alpha", kAlpha},
        {"anchorX", kAnchorX},
        {"anchorY", kAnchorY},
    };
    return codes;
}

std::string_view nameOf(const rapidjson::Value& name) {
    return {name.GetString(), name.GetStringLength()};
}

// An integer member, left as it is when absent; false for another JSON type.
bool readInt(const rapidjson::Value& object, const char* name, int& result) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd()) {
        return true;
    }
    if (!member->value.IsInt()) {
        return false;
    }
    result = member->value.GetInt();
    return true;
}

// An object member that may be absent; false for another JSON type.
bool findObject(const rapidjson::Value& object, const char* name, const rapidjson::Value*& result) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd()) {
        result = nullptr;
        return true;
    }
    result = &member->value;
    return member->value.IsObject();
}

// Fills the keyframe from the members that the table knows; false for a value of the wrong type.
bool readElement(const rapidjson::Value& object, int layerIndex, FlashElementData& element) {
    int version = 0;
    for (const auto& member : object.GetObject()) {
        const auto code = memberCodes().find(nameOf(member.name));
        if (code == memberCodes().end()) {
            continue;
        }
        const rapidjson::Value& value = member.value;
        switch (code->second) {
        case kVersion:
        case kType:
        case kEaseType:
            if (!value.IsInt()) {
                return false;
            }
            (code->second == kVersion ? version
             : code->second == kType  ? element.type
                                      : element.easeType) = value.GetInt();
            continue;
        case kValue:
            if (!value.IsString()) {
                return false;
            }
            element.value.assign(value.GetString(), value.GetStringLength());
            continue;
        default:
            break;
        }
        if (!value.IsNumber()) {
            return false;
        }
        const double number = value.GetDouble();
        const auto single = static_cast<float>(number);
        switch (code->second) {
        case kX:
            element.x = single;
            break;
        case kY:
            element.y = -single;
            break;
        case kZOrder:
            element.zOrder = single;
            break;
        case kRotation:
            element.rotation = single;
            break;
        case kRotationX:
            element.rotationX = single;
            break;
        case kRotationY:
            element.rotationY = -single;
            break;
        case kScaleX:
            element.scaleX = single;
            break;
        case kScaleY:
            element.scaleY = single;
            break;
        case kAnchorX:
            element.anchorX = single;
            break;
        case kAnchorY:
            element.anchorY = single;
            break;
        case kAlpha: {
            // Truncated to an int and kept as a byte, so 0.5 is 127. An int must hold the product.
            const double scaled = number * 255.0;
            if (!(std::abs(scaled) < 2147483647.0)) {
                return false;
            }
            element.alpha = static_cast<std::uint8_t>(static_cast<int>(scaled));
            break;
        }
        default:
            break;
        }
    }
    const std::int64_t id = std::int64_t{version} + std::int64_t{layerIndex} * 10000;
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
        return false;
    }
    element.id = static_cast<int>(id);
    return true;
}

} // namespace

FlashElementData::~FlashElementData() {
    // Keyframes that only this chain holds are unlinked before they go, so none releases another.
    eng::RefPtr<FlashElementData> next = std::move(_next);
    while (next && next->getReferenceCount() == 1) {
        eng::RefPtr<FlashElementData> after = std::move(next->_next);
        next = std::move(after);
    }
}

FlashElementData* FlashElementData::create() {
    return eng::autoreleased(eng::makeRef<FlashElementData>());
}

void FlashElementData::setTexture(eng::Texture2D* texture) {
    _texture = texture;
}

void FlashElementData::setNext(FlashElementData* next) {
    if (next) {
        _next = next;
    }
}

void FlashElementData::checkEaseType() {
    const FlashElementData* next = _next.get();
    if (!next || easeType == 0) {
        return;
    }
    if (id == next->id && x == next->x && y == next->y && h == next->h && zOrder == next->zOrder &&
        rotation == next->rotation && rotationX == next->rotationX && rotationY == next->rotationY &&
        scaleX == next->scaleX && scaleY == next->scaleY && alpha == next->alpha) {
        easeType = 0;
    }
}

CFlashData::~CFlashData() {
    clearMapFrameFlashElementData();
}

CFlashData* CFlashData::create(const std::string& path, bool async) {
    auto data = eng::makeRef<CFlashData>();
    if (!data->init(path, async)) {
        return nullptr;
    }
    return eng::autoreleased(data);
}

bool CFlashData::init(const std::string& path, bool async) {
    // Nothing of an earlier read, or of a failed one, stays.
    const auto forget = [this] {
        clearMapFrameFlashElementData();
        _pendingImages.clear();
        _nestedPaths.clear();
        _maxFrame = 0;
        _path.clear();
        _directory.clear();
    };
    forget();

    const std::string text = eng::FileUtils::getInstance()->getFileData(path).value_or("");
    if (text.empty()) {
        eng::log("error :: CFlashData::init can not find file %s ", path.c_str());
        return false;
    }
    // Iterative, so that no depth of nesting deepens the stack. The pool allocator frees the values
    // all at once, without walking them.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());

    _path = path;
    const std::size_t slash = path.rfind('/');
    _directory = slash == std::string::npos ? path : path.substr(0, slash);
    _async = async;

    Keyframes keyframes;
    std::unordered_set<std::string> nestedValues;
    const auto fail = [&](const char* format, const std::string& argument) {
        eng::log(format, argument.c_str());
        forget();
        return false;
    };
    const auto wrongFormat = [&] {
        return fail("error :: CFlashData::init unexpected file format %s ", path);
    };
    if (document.HasParseError() || !document.IsObject()) {
        return wrongFormat();
    }

    for (const auto& layer : std::as_const(document).GetObject()) {
        int layerIndex = 0;
        float h = 0;
        const rapidjson::Value* frames = nullptr;
        if (!layer.value.IsObject() || !readInt(layer.value, "layerIndex", layerIndex) ||
            !findObject(layer.value, "_frameDatas", frames)) {
            return wrongFormat();
        }
        if (const auto member = layer.value.FindMember("h"); member != layer.value.MemberEnd()) {
            if (!member->value.IsNumber()) {
                return wrongFormat();
            }
            h = static_cast<float>(member->value.GetDouble());
        }
        if (!frames) {
            continue;
        }
        for (const auto& frameObject : frames->GetObject()) {
            int frame = 0;
            const rapidjson::Value* shapes = nullptr;
            if (!frameObject.value.IsObject() || !readInt(frameObject.value, "frame", frame) ||
                !findObject(frameObject.value, "shapeDatas", shapes)) {
                return wrongFormat();
            }
            _maxFrame = std::max(_maxFrame, frame);
            if (!shapes) {
                continue;
            }
            for (const auto& shape : shapes->GetObject()) {
                auto element = eng::makeRef<FlashElementData>();
                if (!shape.value.IsObject() || !readElement(shape.value, layerIndex, *element)) {
                    return wrongFormat();
                }
                if (element->value.empty()) {
                    return fail("error :: CFlashData::init elementData.filename %s ", path);
                }
                element->path = _directory + "/" + element->value;
                element->frame = frame;
                element->h = h;
                keyframes[layerIndex][frame].push_back(element);
                if (element->type == FlashElementData::kImage) {
                    if (async) {
                        _pendingImages[element->path].push_back(element);
                    } else {
                        element->setTexture(eng::TextureCache::getInstance()->addImage(element->path));
                    }
                } else if (element->type == FlashElementData::kAnimation &&
                           nestedValues.insert(element->value).second) {
                    // The file that a player plays for it, which a value with a "/" names by itself.
                    _nestedPaths.push_back(FlashPool::fullPathForFilename(_directory, element->value));
                }
            }
        }
    }

    // Links each element's keyframes into chains; only chain heads and nested animations are indexed.
    for (const auto& [layerIndex, frames] : keyframes) {
        std::map<int, FlashElementData*> previous;
        for (const auto& [frame, elements] : frames) {
            std::vector<FlashElementData*> current;
            std::vector<FlashElementData*> unmatched;
            for (const auto& element : elements) {
                if (element->type == FlashElementData::kAnimation) {
                    addToMapFrameFlashElementData(element.get());
                    continue;
                }
                const auto before = previous.find(element->id);
                if (element->easeType < 1 || before == previous.end()) {
                    unmatched.push_back(element.get());
                } else {
                    before->second->setNext(element.get());
                    before->second->endFrame = frame - 1;
                    previous.erase(before);
                }
                current.push_back(element.get());
            }
            for (const auto& [id, ended] : previous) {
                ended->endFrame = frame - 1;
                if (!unmatched.empty()) {
                    ended->setNext(unmatched.back());
                    unmatched.pop_back();
                }
            }
            for (FlashElementData* head : unmatched) {
                addToMapFrameFlashElementData(head);
            }
            previous.clear();
            for (FlashElementData* element : current) {
                previous[element->id] = element;
            }
        }
    }
    return true;
}

bool CFlashData::getFrameData(int frame, ElementList& list) const {
    const auto entry = _frameIndex.find(frame);
    if (entry == _frameIndex.end()) {
        return false;
    }
    list = entry->second;
    return true;
}

void CFlashData::addToMapFrameFlashElementData(FlashElementData* element) {
    if (!element) {
        return;
    }
    _frameIndex[element->frame].emplace_back(element);
}

void CFlashData::clearMapFrameFlashElementData() {
    _frameIndex.clear();
}

void CFlashData::loadTexture(eng::Texture2D* texture, const std::string& imagePath) {
    if (!texture) {
        return;
    }
    const auto entry = _pendingImages.find(imagePath);
    if (entry == _pendingImages.end()) {
        return;
    }
    for (const auto& element : entry->second) {
        element->setTexture(texture);
    }
    _pendingImages.erase(entry);
}
