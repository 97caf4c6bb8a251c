#pragma once

#include <cstdint>
#include <map>
#include <string>

// Which images the game has loaded, and at which player level it first needed them. Main thread.
class ImageLoadLog {
public:
    // What gives the player level: at first the texture manager's; with null it is 0.
    using LevelSource = int (*)();
    static void setLevelSource(LevelSource source);

    // At the texture manager's player level. For a known image it only lowers the level.
    void addImgInfo(const std::string& name, int time, bool flag);
    // Does nothing for a known image.
    void addConfigImage(const std::string& name, int time, bool flag, int level);
    // Adds the images of "log/LoadedImageConfigFile.txt" in the writable path.
    void loadConfigImage();
    // Empties the log into the file "log/img-info-<time>.txt" of the writable path, making that folder:
    // for each level from 0 up, "#level" and its names, and one more header. A level below 0 is written
    // as 0.
    void writeImgInfoToFile();

private:
    struct Record {
        std::uint32_t frameTime;
        int level;
        int loadTime;
        bool flag;
    };

    std::map<std::string, Record> _records;
};
