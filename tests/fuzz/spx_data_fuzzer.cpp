// Reads hostile sprite-animation files. Every input gives one of the reader's results, and a file that
// loads holds what its users rely on: at least one bitmap, frame and action, names within their fields,
// a found bitmap for every tile set, and no empty element.

#include "animation/spx/spx_data.h"
#include "require.h"
#include "tests/support/temporary_folder.h"

#include <cstring>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    const std::string path = folder.path() + "input.sprite";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    SPX_Data sprite;
    const int result = sprite.ReadData(path);
    require(result == SPX_OK || result == SPX_OUT_OF_MEMORY || result == SPX_MISSING_BITMAP ||
                result == SPX_BAD_KIND || result == SPX_READ_ERROR || result == SPX_NOT_SPRITE_FILE,
            "a result of the reader");
    if (result != SPX_OK) {
        return 0;
    }
    require(!sprite.bitmaps.empty() && !sprite.frames.empty() && !sprite.actions.empty(),
            "a loaded file has bitmaps, frames and actions");
    for (const SPX_Bitmap& bitmap : sprite.bitmaps) {
        require(std::memchr(bitmap.name, '\0', sizeof(bitmap.name)) != nullptr,
                "a bitmap name ends in its field");
    }
    for (const SPX_Action& action : sprite.actions) {
        require(std::memchr(action.name, '\0', sizeof(action.name)) != nullptr,
                "an action name ends in its field");
        require(sprite.GetActionIndex(action.name) >= 0, "an action is found by its name");
    }
    for (const SPX_TileSet& set : sprite.tileSets) {
        require(set.bitmapIndex >= 0 && set.bitmapIndex < static_cast<int>(sprite.bitmaps.size()) &&
                    sprite.bitmaps[static_cast<std::size_t>(set.bitmapIndex)].id == set.bitmapId,
                "a tile set's bitmap is found");
    }
    for (const SPX_Frame& frame : sprite.frames) {
        for (const auto& element : frame.elements) {
            require(element != nullptr, "no empty element");
        }
    }
    return 0;
}
