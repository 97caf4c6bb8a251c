#pragma once

#include <functional>
#include <vector>

namespace eng {

class Renderer;

// Something to draw in a frame. Its owner keeps it alive until the frame has been drawn.
class RenderCommand {
public:
    virtual ~RenderCommand() = default;

    // Over the whole frame, a lower order is drawn first; equal ones in the order of their adding.
    float globalZOrder = 0;

    virtual void execute(Renderer& renderer) = 0;
};

// Runs a function of its owner's.
class CustomCommand : public RenderCommand {
public:
    std::function<void(Renderer&)> function;

    void execute(Renderer& renderer) override {
        if (function) {
            function(renderer);
        }
    }
};

// The commands of one frame: the traversal of the scene adds them, and render() draws them. Main thread.
class Renderer {
public:
    void addCommand(RenderCommand* command) { _commands.push_back(command); }
    // Draws the commands in their order, and forgets them.
    void render();
    std::size_t countQueued() const { return _commands.size(); }

private:
    std::vector<RenderCommand*> _commands;
};

} // namespace eng
