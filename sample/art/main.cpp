// sample_art FOLDER [MAP_FOLDER]: draws the sample's pictures into FOLDER, the app's Image folder:
// background.png, hero.png, panel.png, button.png, tab.png, track.png, fill.png, potion.png, digits.png
// and its bitmap font digits.fnt, the page dots dot.png and dot_lit.png, the sheet icons.png with its frames
// in icons.sheet, the walking hero: hero0.png, its tiles, placed by hero.sprite, and the effect: spark.png,
// glow.png, ring.png, effect.ani and ring.ani; sparks.json, the particles of the gallery's effects
// (docs/particle-files.md); and the jointed figure: figure.png, figure.atlas and figure.json
// (docs/skeleton-files.md). With MAP_FOLDER it also writes the map screen's meadow.map there.
#include "effect.h"
#include "engine/files/file_io.h"
#include "figure.h"
#include "meadow_map.h"
#include "pathfinding/records/map_file.h"
#include "pictures.h"
#include "walker.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kSparks = R"({
    "maxParticles": 60,
    "emissionRate": 50,
    "life": 0.7,
    "lifeVariance": 0.2,
    "speed": 30,
    "speedVariance": 10,
    "angleVariance": 180,
    "startSize": 14,
    "endSize": 3,
    "startColor": [1, 0.85, 0.4, 1],
    "endColor": [1, 0.3, 0.1, 0],
    "additive": true,
    "texture": "Image/spark.png"
}
)";

bool saveText(const std::string& path, const std::string& text) {
    return eng::writeAtomically(path, [&](const eng::PieceSink& write) { return write(text); });
}

// The frames side by side, their tops aligned, with a gap against the bleeding of smooth sampling.
bool saveSheet(const std::string& folder, const std::vector<art::Frame>& frames) {
    constexpr int kGap = 2;
    int width = 0;
    int height = 0;
    for (const art::Frame& frame : frames) {
        width += frame.picture.width() + kGap;
        height = std::max(height, frame.picture.height());
    }
    art::Canvas sheet(width, height);
    std::string text = "sprite-sheet 1\n# name  x  y  width  height\n";
    int x = 0;
    for (const art::Frame& frame : frames) {
        sheet.draw(frame.picture, x, height - frame.picture.height());
        text += frame.name + " " + std::to_string(x) + " 0 " + std::to_string(frame.picture.width()) + " " +
                std::to_string(frame.picture.height()) + "\n";
        x += frame.picture.width() + kGap;
    }
    return sheet.save(folder + "/icons.png") && saveText(folder + "/icons.sheet", text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: sample_art FOLDER [MAP_FOLDER]\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const bool saved =
        art::landscape().save(folder + "/background.png") && art::hero().save(folder + "/hero.png") &&
        art::panel().save(folder + "/panel.png") && art::button().save(folder + "/button.png") &&
        art::tab().save(folder + "/tab.png") && art::barTrack().save(folder + "/track.png") &&
        art::barFill().save(folder + "/fill.png") && art::potion().save(folder + "/potion.png") &&
        art::digits().save(folder + "/digits.png") && saveText(folder + "/digits.fnt", art::digitsFont()) &&
        art::pageDot(false).save(folder + "/dot.png") && art::pageDot(true).save(folder + "/dot_lit.png") &&
        saveSheet(folder, art::icons()) && art::saveWalker(folder, "hero0.png", "hero.sprite") &&
        art::spark().save(folder + "/spark.png") && art::glow().save(folder + "/glow.png") &&
        art::ring().save(folder + "/ring.png") && saveText(folder + "/effect.ani", art::effectAnimation()) &&
        saveText(folder + "/ring.ani", art::ringAnimation()) && saveText(folder + "/sparks.json", kSparks) &&
        art::figurePage().save(folder + "/figure.png") &&
        saveText(folder + "/figure.atlas", art::figureAtlas()) &&
        saveText(folder + "/figure.json", art::figureSkeleton()) &&
        (argc == 2 ||
         saveText(std::string(argv[2]) + "/meadow.map", Message::Public::toMapFile(art::meadowMap())));
    if (!saved) {
        std::fprintf(stderr, "sample_art: cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
