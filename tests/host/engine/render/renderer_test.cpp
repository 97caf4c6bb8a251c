#include "engine/render/renderer.h"

#include <gmock/gmock.h>

namespace {

TEST(Renderer, DrawsByGlobalOrderThenInTheOrderOfAddingAndStartsEachFrameEmpty) {
    std::string drawn;
    std::vector<eng::CustomCommand> commands(5);
    const float orders[] = {0, -1, 0, 2, -1};
    for (std::size_t index = 0; index < commands.size(); ++index) {
        commands[index].globalZOrder = orders[index];
        commands[index].function = [&drawn, index](eng::Renderer&) { drawn += std::to_string(index); };
    }
    eng::Renderer renderer;
    for (auto& command : commands) {
        renderer.addCommand(&command);
    }
    renderer.render();
    EXPECT_EQ(drawn, "14023");
    EXPECT_EQ(renderer.countQueued(), 0U);
    renderer.render();
    EXPECT_EQ(drawn, "14023");
}

} // namespace
