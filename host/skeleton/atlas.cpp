/*
 * Turns the JSON text of an atlas into pages, regions and textures. readFile fetches the text and
 * works out the folder, and read does the rest: pages first, since regions are checked against
 * their sizes, then regions, then pictures. A failed check throws Refused, which is caught in one
 * place, so the caller gets either a whole atlas or null with a message. A picture that cannot be
 * loaded is no such failure and leaves its page without a texture.
 */
#include "skeleton/atlas.h"

#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "skeleton/json_reading.h"
#include "skeleton/reading.h"

#include <algorithm>
#include <set>

namespace skel {
namespace {

// Larger pictures than any texture a phone takes.
constexpr int kLargestSide = 16384;

int side(const json::Value& object, const char* key, const std::string& what) {
    // The fallback of -1 is out of range, so a missing size is refused by the same test as a bad
    // one.
    const int value = json::integer(object, key, -1, what);
    if (value < 1 || value > kLargestSide) {
        reading::refuse(what + " \"" + key + "\" is not from 1 to " + std::to_string(kLargestSide));
    }
    return value;
}

// The texture of the page's picture, or null when it is missing or cannot be decoded.
eng::RefPtr<eng::Texture2D> loadPicture(const std::string& path) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture2D* texture = cache->addImage(path);
    return texture && !cache->isDefaultTexture(texture) ? texture : nullptr;
}

} // namespace

std::unique_ptr<Atlas> Atlas::readFile(const std::string& path, std::string* error) {
    const std::optional<std::string> text = eng::FileUtils::getInstance()->getFileData(path);
    if (!text) {
        if (error) {
            *error = "cannot read " + path;
        }
        return nullptr;
    }
    // The folder keeps its closing slash: "ui/hero.json" gives "ui/".
    const std::size_t slash = path.rfind('/');
    return read(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1), error);
}

std::unique_ptr<Atlas> Atlas::read(const std::string& text, const std::string& folder, std::string* error) {
    auto atlas = std::make_unique<Atlas>();
    try {
        rapidjson::Document document;
        json::parse(document, text, "atlas");
        const json::Value& pages = json::array(document, "pages", "the atlas");
        std::vector<std::string> paths;
        for (rapidjson::SizeType index = 0; index < pages.Size(); ++index) {
            const std::string what = "page " + std::to_string(index);
            const json::Value& page = json::object(pages[index], what);
            // The reference holds only until the next page is added, which may move the vector's
            // elements.
            AtlasPage& made = atlas->_pages.emplace_back();
            made.file = json::name(page, "file", what);
            made.width = side(page, "width", what);
            made.height = side(page, "height", what);
            const std::optional<std::string> path =
                eng::joinOutsideName(eng::withClosingSlash(folder), made.file);
            if (!path) {
                reading::refuse(what + " \"" + made.file + "\" is not a file of the atlas's folder");
            }
            // Added once for each page, so paths and _pages share their indices when the pictures
            // are loaded.
            paths.push_back(*path);
        }
        const json::Value& regions = json::array(document, "regions", "the atlas");
        std::set<std::string> names;
        for (rapidjson::SizeType index = 0; index < regions.Size(); ++index) {
            std::string what = "region " + std::to_string(index);
            const json::Value& region = json::object(regions[index], what);
            AtlasRegion& made = atlas->_regions.emplace_back();
            made.name = json::name(region, "name", what);
            what += " \"" + made.name + "\"";
            // findRegion returns the first match, so a second region of the same name could never
            // be found.
            if (!names.insert(made.name).second) {
                reading::refuse(what + " is there twice");
            }
            // A region that names no page belongs to page 0. In an atlas without pages even that
            // is refused.
            made.page = json::integer(region, "page", 0, what);
            if (made.page < 0 || made.page >= static_cast<int>(atlas->_pages.size())) {
                reading::refuse(what + " is on no page");
            }
            const AtlasPage& page = atlas->_pages[made.page];
            // Missing numbers count as 0, and an empty region is allowed. On a page 100 wide, x 90
            // permits a width up to 10, and x 100 only a width of 0.
            made.x = json::integer(region, "x", 0, what);
            made.y = json::integer(region, "y", 0, what);
            made.width = json::integer(region, "width", 0, what);
            made.height = json::integer(region, "height", 0, what);
            // Each bound on its own, so no sum can overflow.
            if (made.x < 0 || made.y < 0 || made.width < 0 || made.height < 0 || made.x > page.width ||
                made.y > page.height || made.width > page.width - made.x ||
                made.height > page.height - made.y) {
                reading::refuse(what + " is not within its page");
            }
            // Page sizes are at least 1, so the division is sound. On a page 256 wide, x 64 and
            // width 32 give u 0.25 and u2 0.375. The size stated in the atlas counts here, not
            // that of the loaded picture.
            made.u = static_cast<float>(made.x) / page.width;
            made.v = static_cast<float>(made.y) / page.height;
            made.u2 = static_cast<float>(made.x + made.width) / page.width;
            made.v2 = static_cast<float>(made.y + made.height) / page.height;
        }
        // Pictures last: a refused atlas loads none.
        for (std::size_t index = 0; index < paths.size(); ++index) {
            atlas->_pages[index].texture = loadPicture(paths[index]);
        }
    } catch (const reading::Refused& refused) {
        if (error) {
            *error = "atlas: " + refused.message;
        }
        return nullptr;
    }
    return atlas;
}

// Searches the regions one by one. The pointer leads into the atlas's own list and is good as long
// as the atlas lives.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    const auto found = std::find_if(_regions.begin(), _regions.end(),
                                    [&](const AtlasRegion& region) { return region.name == name; });
    return found == _regions.end() ? nullptr : &*found;
}

} // namespace skel
