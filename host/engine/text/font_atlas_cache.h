#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/text/font_atlas.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace eng {

// Keeps one font atlas per font file and size. One cache serves the process until the director's purge
// destroys it; atlases that labels still hold live on with them. Main thread.
class ENG_EXPORT FontAtlasCache : public Ref {
public:
    static FontAtlasCache* getInstance();
    static void destroyInstance();

    // The atlas of the font file at `size` pixels per em. A file that is not found, or is no font, gives
    // the system's CJK font in its place, which the log says once for each such file. Null when that
    // does not load either, or for a size outside 1 to FontAtlas::kMostFontSize.
    FontAtlas* getFontAtlas(const std::string& file, int size);

    // Where the system's CJK font lies: the Debian path of its package, unless set.
    static std::string getSystemFontFile();
    static void setSystemFontFile(const std::string& path);

    FontAtlasCache() = default;

private:
    // The bytes of a file, read once; null when it cannot be read.
    std::shared_ptr<const std::string> fontData(const std::string& fullPath);
    FontAtlas* atlasOf(const std::string& fullPath, int size);

    std::map<std::string, std::shared_ptr<const std::string>> _files;
    std::map<std::pair<std::string, int>, RefPtr<FontAtlas>> _atlases;
    std::set<std::string> _reportedMissing;
};

} // namespace eng
