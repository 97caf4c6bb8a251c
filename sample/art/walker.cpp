#include "walker.h"

#include "animation-files/spx_file_writer.h"
#include "canvas.h"

#include <vector>

namespace art {
namespace {

const Colour kInk = rgb(48, 34, 44);
const Colour kSkin = rgb(248, 210, 176);
const Colour kTunic = rgb(198, 52, 60);
const Colour kSleeve = rgb(172, 42, 52);
const Colour kHair = rgb(156, 84, 40);
const Colour kGold = rgb(236, 190, 72);
const Colour kTrousers = rgb(72, 52, 44);
const Colour kBoot = rgb(58, 40, 34);

constexpr int kWidth = 48;
constexpr int kUpperHeight = 44;
constexpr int kLegsHeight = 24;
// The gap between tiles, against the bleeding of smooth sampling.
constexpr int kGap = 2;

Paint flat(const Colour& colour) {
    return [colour](float, float) { return colour; };
}

// Head, tunic and arms, 48x44; the tunic's foot reaches below the top of the legs. A hand swung forward
// is raised by `raise` pixels.
Canvas upper(float leftRaise, float rightRaise) {
    Canvas canvas(kWidth, kUpperHeight);
    fillOutlined(canvas,
                 {
                     {capsule(15, 21, 13, 8 + leftRaise, 3.5F), flat(kSleeve)},
                     {circle(13, 7 + leftRaise, 3.5F), flat(kSkin)},
                     {roundedBox(16, 2, 32, 24, 5), flat(kTunic)},
                     {roundedBox(16, 8, 32, 11, 1), flat(rgb(104, 66, 40))},
                     {roundedBox(22, 7, 26, 12, 1), flat(kGold)},
                     {capsule(33, 21, 35, 8 + rightRaise, 3.5F), flat(kSleeve)},
                     {circle(35, 7 + rightRaise, 3.5F), flat(kSkin)},
                     {circle(24, 31, 10), flat(kSkin)},
                     {subtract(circle(24, 33, 11), roundedBox(14, 18, 34, 32, 5)), flat(kHair)},
                 },
                 kInk, 1.5F);
    for (const float x : {20.0F, 28.0F}) {
        canvas.fill(ellipse(x, 30, 1.3F, 1.9F), kInk);
    }
    canvas.fill(capsule(22.5F, 25, 25.5F, 25, 0.8F), rgb(150, 70, 70));
    return canvas;
}

// Two legs from the hips to boots, 48x24; each foot is `stride` pixels from under its hip, and lifted by
// `lift`.
Canvas legs(float leftStride, float leftLift, float rightStride, float rightLift) {
    Canvas canvas(kWidth, kLegsHeight);
    std::vector<Figure> parts;
    for (const auto& [hip, stride, lift] :
         {std::tuple{20.0F, leftStride, leftLift}, std::tuple{28.0F, rightStride, rightLift}}) {
        const float foot = hip + stride;
        parts.push_back({capsule(hip, 21, foot, 6 + lift, 3.5F), flat(kTrousers)});
        parts.push_back({roundedBox(foot - 4, 1 + lift, foot + 5, 6 + lift, 2), flat(kBoot)});
    }
    fillOutlined(canvas, parts, kInk, 1.5F);
    return canvas;
}

// A frame of the legs tile and the upper tile `bob` pixels below its place, legs at the back.
SpxFrame frame(int legsTile, int upperTile, int bob) {
    SpxFrame frame;
    frame.bounds = {-kWidth / 2, -(kUpperHeight + kLegsHeight) + 2, kWidth / 2, 0};
    frame.elements = {
        {1, 0, 0, legsTile, 0, -kWidth / 2, -kLegsHeight},
        {1, 0, 0, upperTile, 0, -kWidth / 2, -(kUpperHeight + kLegsHeight) + 4 + bob},
    };
    frame.collisions = {{-12, -62, 12, 0}};
    return frame;
}

SpxAction action(const std::string& name, const std::vector<SpxEntry>& sequence) {
    SpxAction action;
    action.name = name;
    action.delayFlag = 1;
    action.sequence = sequence;
    action.points = {{"foot", 0, 0, {}}, {"head", 0, -66, {}}};
    return action;
}

} // namespace

bool saveWalker(const std::string& folder, const std::string& imageName, const std::string& spriteName) {
    const std::vector<Canvas> tiles = {
        upper(0, 0),       // 0: arms at rest
        upper(4, 0),       // 1: left arm forward
        upper(0, 4),       // 2: right arm forward
        legs(0, 0, 0, 0),  // 3: standing
        legs(-3, 0, 3, 4), // 4: right foot lifted
        legs(-1, 1, 1, 1), // 5: passing
        legs(-3, 4, 3, 0), // 6: left foot lifted
    };
    int width = 0;
    for (const Canvas& tile : tiles) {
        width += tile.width() + kGap;
    }
    // The tiles in one row, their tops at the top of the image, where the file's y starts.
    Canvas image(width, kUpperHeight);
    SpxTileSet set;
    int x = 0;
    for (const Canvas& tile : tiles) {
        image.draw(tile, x, kUpperHeight - tile.height());
        set.tiles.push_back({x, 0, x + tile.width(), tile.height()});
        x += tile.width() + kGap;
    }

    SpxFile file;
    file.bitmaps = {{0, 0, 0, imageName, {}}};
    file.tileSets = {set};
    file.frames = {frame(3, 0, 0),  frame(3, 0, 1), frame(4, 1, 0),
                   frame(5, 0, -1), frame(6, 2, 0), frame(5, 0, -1)};
    file.actions = {action("idle", {{0, 600}, {1, 400}}),
                    action("walk", {{2, 140}, {3, 140}, {4, 140}, {5, 140}})};
    return image.save(folder + "/" + imageName) && SpxFileWriter::save(file, folder + "/" + spriteName);
}

} // namespace art
