#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/render/texture_2d.h"

#include <memory>
#include <string>
#include <vector>

namespace skel {

struct AtlasPage {
    std::string file;                    // the picture, relative to the atlas file's folder
    eng::RefPtr<eng::Texture2D> texture; // from the engine's texture cache; null when it cannot be read
    int width = 0;
    int height = 0;
};

// A rectangle of a page, in pixels from the page's top left corner, and its texture coordinates.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;
};

// The pages and regions of an atlas file. Shared by every skeleton data read over it; it outlives them.
class Atlas {
public:
    // Null, with a message through the error, when the file cannot be read or is not a valid atlas.
    // The pages' pictures are loaded through the texture cache.
    static std::unique_ptr<Atlas> readFile(const std::string& path, std::string* error = nullptr);
    // The same from the text of an atlas file; the pages are looked up relative to the folder.
    static std::unique_ptr<Atlas> read(const std::string& text, const std::string& folder,
                                       std::string* error = nullptr);

    const std::vector<AtlasPage>& pages() const { return _pages; }
    const std::vector<AtlasRegion>& regions() const { return _regions; }
    const AtlasRegion* findRegion(const std::string& name) const;
    const AtlasPage& pageOf(const AtlasRegion& region) const { return _pages[region.page]; }

private:
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
};

} // namespace skel
