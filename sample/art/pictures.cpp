/*
 * Paints the sample's pictures and writes the text of the digits' font. Each picture starts as a
 * new canvas and is built by filling shapes one over the other, so the order of the fills decides
 * what covers what. A shape is a function of x and y that is negative inside and positive outside,
 * a paint gives the colour at a point, and y grows upwards. The digits' image and their font read
 * the same segment tables, so they stay in step.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {
namespace {

const Colour kBlack = rgb(0, 0, 0);
const Colour kWhite = rgb(255, 255, 255);
const Colour kInk = rgb(48, 34, 44);

// The digits' cells, their seven segments a to g (top, upper right, lower right, bottom, lower left,
// upper left, middle) and the segments each digit lights.
constexpr int kDigitWide = 28;
constexpr int kDigitHigh = 44;
constexpr float kStroke = 2.5F;
constexpr float kDigitOutline = 1.5F;
struct Segment {
    float x0, y0, x1, y1;
};
// In the order a to g, so that a letter minus 'a' is its index: 'b' gives entry 1, the upper right
// stroke. Stroke and outline reach 4 pixels out, from 2 to 26 across and 2 to 42 up, so the ink
// stays in its cell.
constexpr Segment kSegments[] = {{8, 38, 20, 38}, {22, 36, 22, 24}, {22, 20, 22, 8}, {8, 6, 20, 6},
                                 {6, 20, 6, 8},   {6, 36, 6, 24},   {8, 22, 20, 22}};
constexpr const char* kLit[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// The same pseudo-random numbers on every build, from 0 to 1.
class Dice {
public:
    float roll() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits are as many as a float holds exactly, so nothing is rounded and the
        // result stays below 1.
        return static_cast<float>(_state >> 40) / static_cast<float>(1ULL << 24);
    }

private:
    std::uint64_t _state = 7;
};

// A vertical gradient from `bottom` at y0 to `top` at y1.
Paint vertical(const Colour& bottom, float y0, const Colour& top, float y1) {
    // Copies both colours, as the paint may outlive them. y0 and y1 must differ, as their distance
    // is the divisor; with 8 and 58, y = 33 gives the halfway mix.
    return [=](float, float y) { return mix(bottom, top, (y - y0) / (y1 - y0)); };
}

// A glow that fades from `colour` at the centre to nothing at `radius`.
Paint glow(const Colour& colour, float x, float y, float radius) {
    return [=](float px, float py) {
        // At half the radius the fade is 0.5 and the alpha a quarter of the centre's. Beyond the
        // radius the fade would turn negative and its square grow again, so it stops at 0.
        const float fade = std::max(0.0F, 1 - std::hypot(px - x, py - y) / radius);
        return colour.withAlpha(colour.a * fade * fade);
    };
}

void cloud(Canvas& canvas, float x, float y, float size) {
    const Shape puffs = unite(
        unite(circle(x, y, size), circle(x - size * 1.1F, y - size * 0.35F, size * 0.7F)),
        unite(circle(x + size * 1.2F, y - size * 0.3F, size * 0.75F),
              roundedBox(x - size * 1.8F, y - size * 0.9F, x + size * 1.9F, y - size * 0.2F, size * 0.35F)));
    canvas.fill(puffs, vertical(rgb(232, 222, 236), y - size, kWhite, y + size), 2);
}

// The trunk starts 4 pixels under `ground`, so that a hill painted afterwards hides its end. The
// crown comes after the trunk and covers its top.
void tree(Canvas& canvas, float x, float ground, float size) {
    canvas.fill(capsule(x, ground - 4, x, ground + size, size * 0.12F), rgb(96, 70, 52));
    canvas.fill(unite(circle(x, ground + size * 1.25F, size * 0.6F),
                      circle(x + size * 0.3F, ground + size * 0.95F, size * 0.45F)),
                vertical(rgb(52, 112, 70), ground + size * 0.5F, rgb(84, 150, 88), ground + size * 1.8F));
}

// The parts of the hero without its outline, from the back to the front.
std::vector<Figure> heroFigures() {
    const Colour skin = rgb(248, 210, 176);
    const Colour tunic = rgb(198, 52, 60);
    const Colour sleeve = rgb(172, 42, 52);
    const Colour hair = rgb(156, 84, 40);
    const Colour gold = rgb(236, 190, 72);
    const auto flat = [](const Colour& colour) -> Paint { return [colour](float, float) { return colour; }; };
    // The order matters at the sword: blade, guard and pommel come first, then the sleeve, then
    // the hand, which covers the grip. The hair is a disc with a box cut out up to y = 146, which
    // leaves the face free below.
    return {
        {roundedBox(30, 30, 98, 120, 20), vertical(rgb(34, 52, 116), 30, rgb(58, 86, 164), 120)},
        {capsule(54, 14, 54, 50, 8), flat(rgb(72, 52, 44))},
        {capsule(74, 14, 74, 50, 8), flat(rgb(72, 52, 44))},
        {roundedBox(40, 2, 62, 18, 6), flat(rgb(58, 40, 34))},
        {roundedBox(66, 2, 88, 18, 6), flat(rgb(58, 40, 34))},
        {roundedBox(40, 44, 88, 118, 14), vertical(tunic, 44, rgb(222, 78, 80), 118)},
        {roundedBox(40, 60, 88, 70, 3), flat(rgb(104, 66, 40))},
        {roundedBox(58, 58, 70, 72, 3), flat(gold)},
        {capsule(40, 110, 30, 74, 8), flat(sleeve)},
        {circle(29, 68, 8), flat(skin)},
        {capsule(104, 78, 104, 160, 4), vertical(rgb(176, 184, 200), 78, rgb(236, 240, 248), 160)},
        {capsule(94, 82, 114, 82, 4), flat(gold)},
        {circle(104, 64, 5), flat(gold)},
        {capsule(88, 110, 100, 78, 8), flat(sleeve)},
        {circle(102, 74, 8), flat(skin)},
        {circle(64, 142, 28), flat(skin)},
        {subtract(circle(64, 148, 31), roundedBox(38, 100, 90, 146, 12)),
         vertical(hair, 140, rgb(190, 110, 56), 178)},
        {capsule(38, 150, 36, 126, 6), flat(hair)},
        {capsule(90, 150, 92, 126, 6), flat(hair)},
    };
}

// A marker: a glossy disc of that colour, with a glyph in its darker shade.
Canvas marker(const Colour& colour, const Shape& glyph) {
    Canvas canvas(72, 72);
    const Colour dark = mix(colour, kBlack, 0.4F);
    canvas.fill(circle(36, 35, 32), kBlack.withAlpha(0.3F), 4);
    canvas.fill(circle(36, 36, 30), dark);
    canvas.fill(circle(36, 36, 27), [&](float x, float y) {
        return mix(mix(colour, kWhite, 0.4F), colour, std::hypot(x - 28, y - 46) / 34);
    });
    canvas.fill(ellipse(36, 52, 15, 7), kWhite.withAlpha(0.35F), 2);
    canvas.fill(glyph, mix(colour, kBlack, 0.55F));
    return canvas;
}

// Arcs rising from a dot, as of a signal.
Shape signal() {
    // Inside where a point lies further above the dot than to its side. The factor is 1 / sqrt(2),
    // which turns the difference into a distance from the slanted edges: (36, 40) gives about
    // -9.9, inside, and (50, 26) gives 9.9, outside.
    const Shape wedge = [](float x, float y) { return (std::abs(x - 36) - (y - 26)) * 0.7071F; };
    const Shape arcs = unite(outline(circle(36, 26, 14), 4), outline(circle(36, 26, 22), 4));
    // Only the rings are cut by the wedge; the dot joins afterwards and so stays whole.
    return unite(circle(36, 26, 4), intersect(arcs, wedge));
}

Shape key() {
    return unite(unite(outline(circle(26, 38, 10), 4), capsule(34, 38, 54, 38, 3)),
                 unite(capsule(47, 38, 47, 29, 3), capsule(53, 38, 53, 31, 3)));
}

// A shield with a cross on it.
Shape shield() {
    // Two discs of radius 32, centred 18 pixels to either side of x = 36, overlap in a lens from x
    // = 22 to 50. Its lower point is the shield's tip; the upper one is cut off flat at y = 56.
    const Shape outer =
        intersect(intersect(circle(54, 42, 32), circle(18, 42, 32)), below([](float) { return 56.0F; }));
    const Shape cross = unite(capsule(36, 22, 36, 50, 2.5F), capsule(26, 42, 46, 42, 2.5F));
    return subtract(outer, cross);
}

// A letter in its envelope.
Shape letter() {
    const Shape flap = unite(capsule(21, 47, 36, 35, 2), capsule(36, 35, 51, 47, 2));
    return subtract(roundedBox(17, 23, 55, 50, 4), flap);
}

// The frame of a check box, empty.
Canvas checkBox() {
    Canvas canvas(40, 40);
    canvas.fill(roundedBox(3, 1, 37, 35, 7), kBlack.withAlpha(0.3F), 3);
    canvas.fill(roundedBox(3, 4, 37, 38, 7), rgb(96, 64, 40));
    canvas.fill(roundedBox(6, 7, 34, 35, 5), vertical(rgb(236, 222, 190), 7, rgb(252, 246, 228), 35));
    return canvas;
}

// A green tick with its shadow, to lie over the check box.
Canvas tick() {
    Canvas canvas(40, 40);
    const Shape mark = unite(capsule(11, 22, 18, 14, 3.2F), capsule(18, 14, 31, 31, 3.2F));
    // Asking the mark 1.5 higher draws it 1.5 lower: the point at y = 20.5 takes the distance at
    // 22.
    canvas.fill([&](float x, float y) { return mark(x, y + 1.5F); }, kBlack.withAlpha(0.25F), 2);
    canvas.fill(mark, rgb(58, 150, 70));
    return canvas;
}

} // namespace

Canvas landscape() {
    Canvas canvas(960, 640);
    const auto everywhere = [](float, float) { return -1.0F; };
    canvas.fill(everywhere, [](float, float y) {
        // 0 up to y = 240 and 1 at the top; at 440 the power lifts 0.5 to about 0.62. The clamp
        // has to come first, as a negative number to a fractional power gives NaN.
        const float t = std::pow(std::clamp((y - 240) / 400, 0.0F, 1.0F), 0.7F);
        return mix(rgb(255, 216, 172), rgb(86, 148, 222), t);
    });
    // The circle has the same radius as the fade, so the alpha is 0 where the shape ends and no
    // rim shows.
    canvas.fill(circle(150, 365, 220), glow(rgb(255, 244, 214).withAlpha(0.7F), 150, 365, 220));
    canvas.fill(circle(150, 365, 40), rgb(255, 248, 222), 1.5F);
    cloud(canvas, 400, 420, 26);
    cloud(canvas, 660, 580, 22);
    cloud(canvas, 900, 565, 24);

    const auto far = [](float x) { return 262 + 34 * std::sin(x / 150 + 0.5F) + 16 * std::sin(x / 53 + 2); };
    canvas.fill(below(far), vertical(rgb(150, 176, 186), 180, rgb(132, 162, 182), 300), 1.5F);
    const auto middle = [](float x) { return 196 + 30 * std::sin(x / 120 + 2.2F) + 10 * std::sin(x / 41); };
    // Painted before the hill that they stand on: `ground` is 6 pixels under the hill's line and
    // the trunk starts 4 lower still, so the hill's fill hides the foot.
    for (const float x : {70.0F, 110.0F, 520.0F, 566.0F, 760.0F, 905.0F}) {
        tree(canvas, x, middle(x) - 6, 30);
    }
    canvas.fill(below(middle), vertical(rgb(86, 150, 84), 140, rgb(118, 178, 96), 230), 1.5F);
    const auto near = [](float x) { return 124 + 14 * std::sin(x / 200 + 1); };
    canvas.fill(below(near), vertical(rgb(78, 146, 66), 0, rgb(132, 196, 96), 140), 1.5F);

    Dice dice;
    const Colour petals[] = {rgb(255, 250, 240), rgb(255, 214, 90), rgb(246, 150, 176)};
    for (int index = 0; index < 70; ++index) {
        // Each flower takes its numbers in the order x, y, radius; another roll in between would
        // move the flowers that follow. The 12 pixels keep even the largest, of radius 3.2, under
        // the hill's line.
        const float x = dice.roll() * 960;
        const float y = dice.roll() * (near(x) - 12);
        canvas.fill(circle(x, y, 1.6F + dice.roll() * 1.6F), petals[index % 3]);
    }
    return canvas;
}

Canvas hero() {
    Canvas canvas(128, 188);
    fillOutlined(canvas, heroFigures(), kInk, 2.5F);
    // The face.
    for (const float x : {53.0F, 75.0F}) {
        canvas.fill(ellipse(x, 138, 3.2F, 4.6F), kInk);
        canvas.fill(circle(x + 1, 140, 1.3F), kWhite);
        canvas.fill(circle(x - 5, 128, 5), rgb(240, 120, 120).withAlpha(0.35F), 2);
    }
    canvas.fill(capsule(60, 125, 68, 125, 1.6F), rgb(150, 70, 70));
    return canvas;
}

Canvas panel() {
    Canvas canvas(64, 64);
    // Rounded corners must end within the cap insets of 24, or stretching would distort them: the
    // frame's end 3 + 16 = 19 pixels in, the shadow's upper ones 64 - 43 = 21.
    canvas.fill(roundedBox(3, 1, 61, 59, 16), kBlack.withAlpha(0.35F), 5);
    canvas.fill(roundedBox(3, 5, 61, 61, 16), rgb(96, 64, 40));
    canvas.fill(roundedBox(7, 9, 57, 57, 12), rgb(248, 238, 212));
    canvas.fill(outline(roundedBox(10, 12, 54, 54, 9), 1.5F), rgb(214, 180, 110));
    return canvas;
}

Canvas button() {
    Canvas canvas(64, 64);
    canvas.fill(roundedBox(3, 1, 61, 57, 18), kBlack.withAlpha(0.35F), 5);
    canvas.fill(roundedBox(3, 5, 61, 61, 18), rgb(150, 84, 22));
    canvas.fill(roundedBox(6, 8, 58, 58, 15), vertical(rgb(232, 150, 40), 8, rgb(255, 200, 92), 58));
    // The shine starts at y = 40, just where the upper cap of 24 pixels begins, so it keeps its
    // height when the button stretches.
    canvas.fill(roundedBox(10, 40, 54, 55, 8), kWhite.withAlpha(0.3F), 2);
    return canvas;
}

Canvas tab() {
    Canvas canvas(64, 64);
    // Below the canvas, so that the foot is cut off flat.
    canvas.fill(roundedBox(1, -30, 63, 60, 18), kBlack.withAlpha(0.3F), 4);
    canvas.fill(roundedBox(3, -30, 61, 61, 18), rgb(150, 84, 22));
    // The gradient starts at 0, where the tab is cut off, and not at the box's hidden foot, so the
    // visible part shows all of it.
    canvas.fill(roundedBox(6, -30, 58, 58, 15), vertical(rgb(232, 150, 40), 0, rgb(255, 200, 92), 58));
    canvas.fill(roundedBox(10, 40, 54, 55, 8), kWhite.withAlpha(0.3F), 2);
    return canvas;
}

Canvas barTrack() {
    Canvas canvas(32, 32);
    canvas.fill(roundedBox(1, 1, 31, 31, 12), rgb(96, 64, 40));
    canvas.fill(roundedBox(3, 3, 29, 29, 10), vertical(rgb(120, 84, 56), 3, rgb(70, 46, 30), 29));
    return canvas;
}

Canvas barFill() {
    Canvas canvas(32, 32);
    canvas.fill(roundedBox(1, 1, 31, 31, 12), vertical(rgb(58, 150, 70), 1, rgb(130, 214, 110), 31));
    canvas.fill(roundedBox(5, 19, 27, 28, 5), kWhite.withAlpha(0.3F), 2);
    return canvas;
}

Canvas pageDot(bool lit) {
    Canvas canvas(18, 18);
    canvas.fill(circle(9, 9, 8), kInk.withAlpha(0.6F));
    canvas.fill(circle(9, 9, 6.5F), lit ? vertical(rgb(214, 140, 30), 3, rgb(255, 214, 90), 15)
                                        : vertical(rgb(120, 96, 70), 3, rgb(160, 132, 100), 15));
    if (lit) {
        canvas.fill(ellipse(7, 12, 2.5F, 1.5F), kWhite.withAlpha(0.7F), 1);
    }
    return canvas;
}

Canvas potion() {
    Canvas canvas(64, 64);
    // Bowl and neck form one shape, so that no outline crosses their joint. The liquid below is a
    // smaller circle on the bowl's centre, with its surface at y = 30, 6 above that centre.
    const Shape flask = unite(circle(32, 24, 19), roundedBox(25, 36, 39, 52, 3));
    canvas.fill(ellipse(32, 5, 18, 4), kBlack.withAlpha(0.3F), 3);
    // Taking 2.5 off the distance grows the flask by that much all round, which leaves a rim of
    // ink.
    canvas.fill([&](float x, float y) { return flask(x, y) - 2.5F; }, kInk);
    canvas.fill(flask, rgb(214, 234, 240).withAlpha(0.85F));
    // The potion fills the bowl up to a little below its middle.
    canvas.fill(intersect(circle(32, 24, 16), below([](float) { return 30.0F; })),
                vertical(rgb(150, 20, 40), 8, rgb(236, 64, 72), 30));
    canvas.fill(ellipse(25, 31, 4, 6), kWhite.withAlpha(0.6F), 2);
    canvas.fill(roundedBox(25, 50, 39, 60, 3), rgb(150, 100, 58));
    canvas.fill(roundedBox(27, 56, 37, 59, 2), rgb(186, 134, 82));
    return canvas;
}

Canvas digits() {
    Canvas canvas(kDigitWide * 10, kDigitHigh);
    for (int digit = 0; digit < 10; ++digit) {
        const auto left = static_cast<float>(digit * kDigitWide);
        // Far outside at each point, so an empty shape to start from: uniting the first segment
        // with it changes nothing.
        Shape lit = [](float, float) { return 1e9F; };
        for (const char* segment = kLit[digit]; *segment; ++segment) {
            const Segment& part = kSegments[*segment - 'a'];
            lit = unite(lit, capsule(left + part.x0, part.y0, left + part.x1, part.y1, kStroke));
        }
        // The strokes are united before they are outlined, so no ink crosses a joint, and the
        // white then covers any ink within them.
        canvas.fill(outline(lit, kDigitOutline), kInk);
        canvas.fill(lit, kWhite);
    }
    return canvas;
}

std::string digitsFont() {
    // The sizes are written out and must follow the constants: 280 is ten cells of 28, and 44 the
    // height of one.
    std::string text = "info face=\"Sample digits\" size=44 bold=0 italic=0 unicode=1\n"
                       "common lineHeight=44 base=40 scaleW=280 scaleH=44 pages=1\n"
                       "page id=0 file=\"digits.png\"\n"
                       "chars count=11\n"
                       "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0\n";
    // A glyph spans the digit's lit strokes and their outline, and its advance leaves a little room.
    const auto reach = static_cast<int>(std::ceil(kStroke + kDigitOutline));
    for (int digit = 0; digit < 10; ++digit) {
        auto least = static_cast<float>(kDigitWide);
        float most = 0;
        for (const char* segment = kLit[digit]; *segment; ++segment) {
            const Segment& part = kSegments[*segment - 'a'];
            least = std::min({least, part.x0, part.x1});
            most = std::max({most, part.x0, part.x1});
        }
        // For 1, whose strokes both stand at x = 22, the reach of 4 gives left 18 and width 8, so
        // x = 28 + 18 = 46 and an advance of 10. For 0, from 6 to 22, the width is 24.
        const int left = static_cast<int>(least) - reach;
        const int width = static_cast<int>(most) + reach - left;
        // '0' + digit is an int, so to_string writes the character's code, 48 for the digit 0.
        text += "char id=" + std::to_string('0' + digit) + " x=" + std::to_string(digit * kDigitWide + left) +
                " y=0 width=" + std::to_string(width) + " height=" + std::to_string(kDigitHigh) +
                " xoffset=1 yoffset=0 xadvance=" + std::to_string(width + 2) + " page=0\n";
    }
    return text;
}

std::vector<Frame> icons() {
    Canvas shadow(96, 32);
    shadow.fill(ellipse(48, 16, 40, 11), kBlack.withAlpha(0.3F), 6);
    std::vector<Frame> frames;
    frames.push_back({"marker.connected", marker(rgb(70, 196, 206), signal())});
    frames.push_back({"marker.login", marker(rgb(244, 194, 62), key())});
    frames.push_back({"marker.hero", marker(rgb(232, 96, 84), shield())});
    frames.push_back({"marker.notice", marker(rgb(156, 116, 226), letter())});
    // Moved in, so `shadow` must not be used below this line.
    frames.push_back({"shadow", std::move(shadow)});
    frames.push_back({"box", checkBox()});
    frames.push_back({"tick", tick()});
    return frames;
}

} // namespace art
