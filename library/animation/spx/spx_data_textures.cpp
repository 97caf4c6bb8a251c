/*
 * Gives the bitmaps of an SPX_Data their textures, and swaps them for one shared placeholder and
 * back. Images come through SPX_CreateTexture. freeTextures and revertTextgures work as a pair
 * through each bitmap's placeholder flag, and both do nothing until loaded is set.
 */
#include "animation/spx/spx_data.h"
#include "animation/spx/spx_manager.h"
#include "resources/texture_manager.h"

namespace {

// Image paths are limited to 511 bytes; a longer one names no image.
constexpr std::size_t kMaxImagePath = 511;

eng::RefPtr<eng::Texture2D> imageAt(const std::string& path) {
    if (path.size() > kMaxImagePath) {
        return {};
    }
    return eng::RefPtr<eng::Texture2D>(SPX_CreateTexture(path));
}

eng::RefPtr<eng::Texture2D> placeholder() {
    return eng::RefPtr<eng::Texture2D>(SPX_CreateTexture(TextureManager::kEmptyImage));
}

} // namespace

void SPX_Data::LoadBitmap(const std::string& base) {
    for (SPX_Bitmap& bitmap : bitmaps) {
        // With base "ui/a" and id 7 this asks for "ui/a7.png"; the stored bitmap name plays no
        // part.
        bitmap.texture = imageAt(base + std::to_string(bitmap.id) + ".png");
    }
}

void SPX_Data::LoadBitmap() {
    const eng::RefPtr<eng::Texture2D> shared = placeholder();
    for (SPX_Bitmap& bitmap : bitmaps) {
        bitmap.texture = shared;
    }
    loaded = true;
}

void SPX_Data::LoadBitmap(const std::string& image, int id) {
    const int index = GetBitmapIndex(id);
    if (index >= 0) {
        SPX_Bitmap& bitmap = bitmaps[static_cast<std::size_t>(index)];
        bitmap.texture = imageAt(image);
        bitmap.placeholder = false;
    }
}

void SPX_Data::LoadBitmapBySpriteForce(const std::string& folder) {
    for (SPX_Bitmap& bitmap : bitmaps) {
        bitmap.texture = imageAt(folder + bitmap.name);
        bitmap.placeholder = false;
    }
    loaded = true;
}

void SPX_Data::LoadBitmapBySprite(const std::string& folder) {
    for (SPX_Bitmap& bitmap : bitmaps) {
        if (!bitmap.texture) {
            bitmap.texture = imageAt(folder + bitmap.name);
        }
    }
    loaded = true;
}

void SPX_Data::freeTextures() {
    if (!canFree || !loaded) {
        return;
    }
    // Fetched once, so that all bitmaps share it. If it cannot be made they are left with no
    // texture but are flagged all the same, so revertTextgures still restores them.
    const eng::RefPtr<eng::Texture2D> shared = placeholder();
    for (SPX_Bitmap& bitmap : bitmaps) {
        bitmap.texture = shared;
        bitmap.placeholder = true;
    }
}

void SPX_Data::revertTextgures() {
    if (!canFree || !loaded || path.empty()) {
        return;
    }
    const std::string folder = GE_GetFilePath(path);
    for (SPX_Bitmap& bitmap : bitmaps) {
        if (bitmap.placeholder) {
            bitmap.texture = imageAt(folder + bitmap.name);
            // A failed image keeps the flag set, so the next call tries this bitmap again.
            bitmap.placeholder = !bitmap.texture;
        }
    }
}
