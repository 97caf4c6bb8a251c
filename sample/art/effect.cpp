/*
 * Draws the three pictures of a light burst and writes the two keyframe texts that animate them.
 * The pictures are layered fills on small canvases, mostly coloured by radial. The animations
 * refer to pictures and to each other by file name alone, so these names must match the ones the
 * files are saved under. Elements are built as start, middle and end states, then grouped into
 * frames and layers for writeKeyframeFile.
 */
#include "effect.h"

#include "keyframe_file.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace art {
namespace {

using animation_files::KeyframeElement;
using animation_files::KeyframeLayer;

// From `centre` at the middle to `edge` at `radius`, then nothing; `power` shapes the fall of alpha.
Paint radial(const Colour& centre, const Colour& edge, float x, float y, float radius, float power) {
    return [=](float px, float py) {
        // The cap at 1 keeps the base of the power below from going negative outside the radius,
        // where a fractional power has no real result.
        const float t = std::min(1.0F, std::hypot(px - x, py - y) / radius);
        const Colour colour = mix(centre, edge, t);
        // Halfway out, a power of 1.8 leaves about 0.29 of the alpha and 0.6 about 0.66, so a
        // higher power gathers the light in the middle.
        return colour.withAlpha(colour.a * std::pow(1 - t, power));
    };
}

KeyframeElement image(const char* value, int version, int easeType) {
    KeyframeElement element;
    element.value = value;
    element.version = version;
    element.easeType = easeType;
    return element;
}

} // namespace

Canvas spark() {
    Canvas canvas(32, 32);
    // Softness 0 adds no edge of its own; the paint has already faded to nothing at radius 15.
    canvas.fill(circle(16, 16, 15), radial(rgb(255, 236, 160), rgb(255, 160, 50), 16, 16, 15, 1.8F), 0);
    const Paint white = radial(rgb(255, 255, 255), rgb(255, 226, 150), 16, 16, 16, 0.6F);
    canvas.fill(unite(ellipse(16, 16, 15, 2.2F), ellipse(16, 16, 2.2F, 15)), white, 1.5F);
    canvas.fill(circle(16, 16, 4), rgb(255, 255, 255), 2);
    return canvas;
}

Canvas glow() {
    Canvas canvas(64, 64);
    canvas.fill(circle(32, 32, 32), radial(rgb(255, 246, 214), rgb(255, 120, 30), 32, 32, 32, 1.3F), 0);
    return canvas;
}

Canvas ring() {
    Canvas canvas(64, 64);
    // The band from 23 to 29 and the brighter one from 24.5 to 27.5 share the middle radius 26, so
    // the second lies centred on the first.
    canvas.fill(subtract(circle(32, 32, 29), circle(32, 32, 23)), rgb(255, 214, 120), 3);
    canvas.fill(subtract(circle(32, 32, 27.5F), circle(32, 32, 24.5F)), rgb(255, 252, 230), 1.5F);
    return canvas;
}

std::string effectAnimation() {
    // The glow: small and clear, full at frame 8, then risen, shrunk and gone at frame 30.
    KeyframeElement swell = image("glow.png", 1, 0);
    swell.scaleX = swell.scaleY = 0.3F;
    swell.alpha = 0;
    KeyframeElement full = image("glow.png", 1, 1);
    full.scaleX = full.scaleY = 1.2F;
    KeyframeElement risen = image("glow.png", 1, 1);
    // Element y grows downwards, unlike on a canvas, so a negative value rises.
    risen.y = -48;
    risen.scaleX = risen.scaleY = 0.5F;
    risen.alpha = 0;
    const KeyframeLayer glowLayer{.layerIndex = 0, .frames = {{0, {swell}}, {8, {full}}, {30, {risen}}}};

    // The sparks, one element each, from the middle out along six directions, turning as they go.
    KeyframeLayer sparkLayer{.layerIndex = 1, .frames = {{2, {}}, {12, {}}, {22, {}}}};
    for (int index = 0; index < 6; ++index) {
        // Steps of 60 degrees, all turned by 0.3 radians so that no spark flies exactly level.
        const double angle = std::numbers::pi / 3 * index + 0.3;
        const auto along = [&](float distance) {
            return std::pair{static_cast<float>(std::cos(angle) * distance),
                             static_cast<float>(-std::sin(angle) * distance)};
        };
        // The six sparks share one picture; each keeps its own version, 1 to 6, through all three
        // frames, which tells its states from those of the others.
        KeyframeElement start = image("spark.png", index + 1, 0);
        start.scaleX = start.scaleY = 0.4F;
        KeyframeElement middle = image("spark.png", index + 1, 1);
        std::tie(middle.x, middle.y) = along(52);
        middle.rotation = 90;
        middle.scaleX = middle.scaleY = 1;
        KeyframeElement end = image("spark.png", index + 1, 1);
        std::tie(end.x, end.y) = along(80);
        end.rotation = 180;
        end.scaleX = end.scaleY = 0.3F;
        end.alpha = 0;
        // The indices follow the frames prepared above: 0 is frame 2, 1 is frame 12 and 2 is frame
        // 22.
        sparkLayer.frames[0].elements.push_back(start);
        sparkLayer.frames[1].elements.push_back(middle);
        sparkLayer.frames[2].elements.push_back(end);
    }

    // The ring under everything else, at the start.
    KeyframeElement wave = image("ring.ani", 1, 0);
    // The value names an animation here, not a picture, and the type says so.
    wave.type = 1;
    wave.zOrder = -1;
    const KeyframeLayer ringLayer{.layerIndex = 2, .frames = {{0, {wave}}}};
    return animation_files::writeKeyframeFile({glowLayer, sparkLayer, ringLayer});
}

std::string ringAnimation() {
    KeyframeElement small = image("ring.png", 1, 0);
    small.scaleX = small.scaleY = 0.2F;
    KeyframeElement wide = image("ring.png", 1, 1);
    // The ring's outer radius of 29 grows from 5.8 to 43.5 pixels at these scales.
    wide.scaleX = wide.scaleY = 1.5F;
    wide.alpha = 0;
    return animation_files::writeKeyframeFile({{.frames = {{0, {small}}, {14, {wide}}}}});
}

} // namespace art
