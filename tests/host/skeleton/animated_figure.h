#pragma once

#include "skeleton/skeleton_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// An arm on a root with one hand, whose pictures are "fist" and "palm", and a skin "gloved" with a
// palm of its own; the animations are the test's.
namespace skel::animated {

class AcceptingLoader : public AttachmentLoader {
public:
    bool configure(Attachment&) override { return true; }
};

inline std::unique_ptr<SkeletonData> figure(const std::string& animations) {
    const std::string text = R"({
  "skeleton": 1,
  "name": "arm",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 20, "scaleX": 2}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "fist"}],
  "skins": [
    {"name": "default", "attachments": [{"slot": "hand", "name": "fist", "width": 1, "height": 1},
                                        {"slot": "hand", "name": "palm", "width": 1, "height": 1}]},
    {"name": "gloved", "attachments": [{"slot": "hand", "name": "palm", "width": 2, "height": 2}]}
  ],
  "events": [{"name": "tick", "int": 7}, {"name": "tock"}],
  "animations": )" + animations +
                             "}";
    AcceptingLoader loader;
    std::string error;
    auto data = readJson(text, loader, 1, &error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

} // namespace skel::animated
