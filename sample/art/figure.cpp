#include "figure.h"

namespace art {
namespace {

const Colour kInk = rgb(48, 34, 44);

// Rectangles of the page, from its top left corner: x, y, width, height.
constexpr const char* kAtlas = R"({"atlas": 1,
  "pages": [{"file": "figure.png", "width": 128, "height": 64}],
  "regions": [{"name": "torso", "x": 0, "y": 0, "width": 32, "height": 48},
              {"name": "head", "x": 32, "y": 0, "width": 32, "height": 32},
              {"name": "arm", "x": 64, "y": 0, "width": 32, "height": 16},
              {"name": "leg", "x": 32, "y": 32, "width": 16, "height": 32},
              {"name": "cape", "x": 96, "y": 0, "width": 32, "height": 48}]}
)";

// The hip stands 36 above the feet; the arm and the legs hang down from their joints, their bones
// turned a quarter, and the cape, a mesh, falls wider from the shoulders behind the torso. Idle, the
// figure breathes; waving, its arm swings high.
constexpr const char* kSkeleton = R"({"skeleton": 1, "name": "figure",
  "bones": [{"name": "root"},
            {"name": "hip", "parent": "root", "y": 36},
            {"name": "torso", "parent": "hip"},
            {"name": "head", "parent": "torso", "y": 56, "length": 20},
            {"name": "arm", "parent": "torso", "x": 14, "y": 38, "rotation": -90, "length": 28},
            {"name": "legLeft", "parent": "hip", "x": -7, "rotation": -90, "length": 32},
            {"name": "legRight", "parent": "hip", "x": 7, "rotation": -90, "length": 32}],
  "slots": [{"name": "cape", "bone": "torso", "attachment": "cape"},
            {"name": "legLeft", "bone": "legLeft", "attachment": "leg"},
            {"name": "legRight", "bone": "legRight", "attachment": "leg"},
            {"name": "torso", "bone": "torso", "attachment": "torso"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "cape", "name": "cape", "type": "mesh",
     "vertices": [-14, 44, 0, 44, 14, 44, -26, -10, 0, -10, 26, -10],
     "uvs": [0, 0, 0.5, 0, 1, 0, 0, 1, 0.5, 1, 1, 1], "triangles": [0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5]},
    {"slot": "legLeft", "name": "leg", "x": 14, "rotation": 90, "width": 16, "height": 32},
    {"slot": "legRight", "name": "leg", "x": 14, "rotation": 90, "width": 16, "height": 32},
    {"slot": "torso", "name": "torso", "y": 20, "width": 32, "height": 48},
    {"slot": "head", "name": "head", "y": 4, "width": 32, "height": 32},
    {"slot": "arm", "name": "arm", "x": 14, "width": 32, "height": 16}]}],
  "animations": [
    {"name": "idle", "bones": [
      {"bone": "hip", "translate": [[0, 0, 0], [1, 0, -2], [2, 0, 0]]},
      {"bone": "arm", "rotate": [[0, 0], [1, 8], [2, 0]]}]},
    {"name": "wave", "bones": [
      {"bone": "arm", "rotate": [[0, 150], [0.4, 120], [0.8, 150]]},
      {"bone": "head", "rotate": [[0, 0], [0.4, 8], [0.8, 0]]}]}]}
)";

} // namespace

// The parts, each drawn inside its rectangle of the page (y up from the page's foot).
Canvas figurePage() {
    Canvas canvas(128, 64);
    // The torso: a blue tunic with a belt, x 0 to 32, y 16 to 64.
    canvas.fill(roundedBox(1, 17, 31, 63, 8), kInk);
    canvas.fill(roundedBox(3, 19, 29, 61, 6), rgb(60, 110, 200));
    canvas.fill(roundedBox(3, 30, 29, 35, 1), rgb(120, 80, 40));
    // The head: x 32 to 64, y 32 to 64.
    canvas.fill(circle(48, 48, 15), kInk);
    canvas.fill(circle(48, 48, 13), rgb(240, 200, 160));
    canvas.fill(circle(43, 50, 2), kInk);
    canvas.fill(circle(53, 50, 2), kInk);
    // The arm, along its bone to the right: x 64 to 96, y 48 to 64.
    canvas.fill(capsule(71, 56, 89, 56, 7), kInk);
    canvas.fill(capsule(71, 56, 89, 56, 5), rgb(60, 110, 200));
    canvas.fill(circle(89, 56, 5), rgb(240, 200, 160));
    // The leg, standing: x 32 to 48, y 0 to 32.
    canvas.fill(roundedBox(33, 1, 47, 31, 5), kInk);
    canvas.fill(roundedBox(35, 3, 45, 29, 3), rgb(70, 60, 60));
    // The cape: x 96 to 128, y 16 to 64, red, darker towards its hem.
    canvas.fill(roundedBox(96, 16, 128, 64, 2),
                [](float, float y) { return mix(rgb(120, 20, 30), rgb(210, 40, 50), (y - 16) / 48); });
    return canvas;
}

std::string figureAtlas() {
    return kAtlas;
}

std::string figureSkeleton() {
    return kSkeleton;
}

} // namespace art
