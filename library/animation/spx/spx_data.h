#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/render/texture_2d.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One sprite-animation file in memory: its images, the tiles cut from them, the frames placed from
// tiles and the actions that play frames. docs/sprite-animation-files.md gives the bytes. Main thread.

class SPX_Sprite;

// Results of SPX_Data::ReadData.
enum SPX_Result : int {
    SPX_OK = 0,
    SPX_OUT_OF_MEMORY = 3,
    SPX_MISSING_BITMAP = 4,
    SPX_NO_SUCH_FILE = 5,
    SPX_BAD_KIND = 7,
    SPX_READ_ERROR = 11,
    SPX_NOT_SPRITE_FILE = 12,
};

// The stored names hold 127 bytes and their terminator.
constexpr int SPX_NAME_SIZE = 128;

// File coordinates, y down.
struct SPX_Rect {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;

    float GetWidth() const { return x2 > x1 ? x2 - x1 : x1 - x2; }
    float GetHeight() const { return y2 > y1 ? y2 - y1 : y1 - y2; }
};

struct SPX_Point {
    int x = 0;
    int y = 0;
};

// An action's named reference points.
class SPX_PointMap {
public:
    // Null when there is no point of that name. The pointer lasts until the map changes.
    SPX_Point* getPoint(std::string name);
    // Replaces a point of the same name.
    void addPoint(const std::string& name, SPX_Point point);
    int getPointCount() const { return static_cast<int>(_points.size()); }

private:
    std::unordered_map<std::string, SPX_Point> _points;
};

struct SPX_Bitmap {
    SPX_Bitmap() = default;
    SPX_Bitmap(SPX_Bitmap&&) noexcept = default;
    // Gives up the texture held before, as the destructor does.
    SPX_Bitmap& operator=(SPX_Bitmap&& other) noexcept;
    // Releases the texture, and takes it out of the engine's texture cache when the cache would then be
    // its last holder.
    ~SPX_Bitmap();

    int id = 0;
    int a = 0;
    int b = 0;
    // Null until loaded.
    eng::RefPtr<eng::Texture2D> texture;
    // Relative to the folder of the file; NUL-terminated.
    char name[SPX_NAME_SIZE] = {};
    bool loadedByAsync = false;
    // The texture is the shared placeholder image.
    bool placeholder = false;
};

struct SPX_Tile {
    SPX_Rect rect;
};

class SPX_TileSet {
public:
    SPX_TileSet() = default;
    SPX_TileSet(SPX_TileSet&&) noexcept = default;
    SPX_TileSet& operator=(SPX_TileSet&&) noexcept = default;
    virtual ~SPX_TileSet() = default;

    // 1 grid, 2 list. A grid has its four values and a tile count, but no tile rectangles.
    int kind = 1;
    int bitmapId = 0;
    // Position of the bitmap of that id; -1 when none.
    int bitmapIndex = -1;
    int g1 = 0;
    int g2 = 0;
    int g3 = 0;
    int g4 = 0;
    int tileCount = 0;
    std::vector<SPX_Tile> tiles;
};

class SPX_Element {
public:
    virtual ~SPX_Element() = default;

    // Direct drawing, which the player node does not use: it draws through engine sprites.
    virtual void Render(SPX_Sprite* sprite, float left, float top) = 0;
    virtual void Render(SPX_Sprite* /*sprite*/, float /*left*/, float /*top*/, int /*transform*/) {}

    int value = 0;
    // The placed tile's left and top edge, frame coordinates.
    float x = 0;
    float y = 0;
    // 0 to 7 in valid files.
    int transform = 0;
};

// Its indexes are as the file gives them, unchecked: the player hides an element whose tile is absent.
class SPX_TileElement : public SPX_Element {
public:
    // Draws the tile at once with GL, under the director's projection, after what its renderer has
    // batched: at (left + x, top + y) in `sprite`'s frame, with the element's transform or the one
    // given, placed, turned and tinted as the player node shows the tile there. Nothing for a null
    // sprite, one without data, or a tile set, tile or texture that is absent. Main (GL) thread.
    void Render(SPX_Sprite* sprite, float left, float top) override;
    void Render(SPX_Sprite* sprite, float left, float top, int turn) override;

    int tileSetIndex = 0;
    int tileIndex = 0;
};

struct SPX_Frame {
    int value = 0;
    SPX_Rect bounds;
    // Drawn in this order, first at the back. Never null.
    std::vector<std::unique_ptr<SPX_Element>> elements;
    std::vector<SPX_Rect> collisionRects;
};

struct SPX_SequenceItem {
    // Unchecked, as the file gives it.
    std::int16_t frameIndex = 0;
    // Milliseconds; 0 when the file has none.
    std::uint32_t delay = 0;
};

struct SPX_FrameSequence {
    std::vector<SPX_SequenceItem> items;
};

struct SPX_Action {
    char name[SPX_NAME_SIZE] = {};
    SPX_Rect rect;
    SPX_FrameSequence sequence;
    int transform = 0;
    SPX_PointMap pointMap;
};

class SPX_Data {
public:
    SPX_Data() = default;
    SPX_Data(const SPX_Data&) = delete;
    SPX_Data& operator=(const SPX_Data&) = delete;

    // Reads the file that the engine's file utilities find under `name`, into this fresh data. An
    // SPX_Result; after a failure the data is partly filled, and is discarded.
    int ReadData(const std::string& name);

    // The first action of exactly that name; -1 for none or a null name.
    int GetActionIndex(const char* name) const;
    // The first bitmap of that id, or -1.
    int GetBitmapIndex(int id) const;

    // Textures. Each bitmap holds one reference to its texture and gives up the one it replaces.
    // Every bitmap: the image BASE + id + ".png", or no texture when it cannot be made. `loaded` stays.
    void LoadBitmap(const std::string& base);
    // Every bitmap: the placeholder image; loaded.
    void LoadBitmap();
    // The first bitmap of that id: the image at `image`, or no texture when it cannot be made. Nothing
    // when no bitmap has the id. `loaded` stays.
    void LoadBitmap(const std::string& image, int id);
    // Every bitmap without a texture: the image FOLDER + name; loaded, also when some failed.
    void LoadBitmapBySprite(const std::string& folder);
    // Every bitmap, also one that has a texture or shows the placeholder: the image FOLDER + name, or no
    // texture when it cannot be made; loaded afterwards.
    void LoadBitmapBySpriteForce(const std::string& folder);
    // With canFree, once loaded: every bitmap shows the one placeholder texture.
    void freeTextures();
    // With canFree, once loaded, for a data with a path: every placeholder bitmap gets its own image
    // back from beside the file, or no texture when it cannot be made.
    void revertTextgures();
    void setCanFree(bool flag) { canFree = flag; }

    // Every bitmap has a texture.
    bool loaded = false;
    // The name the file was asked for under, not its full path.
    std::string path;
    // Player nodes that show this data.
    int useCount = 0;
    std::vector<SPX_Bitmap> bitmaps;
    std::vector<SPX_TileSet> tileSets;
    std::vector<SPX_Frame> frames;
    std::vector<SPX_Action> actions;
    bool canFree = true;
};
