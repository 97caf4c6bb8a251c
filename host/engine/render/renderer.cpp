#include "engine/render/renderer.h"

#include <algorithm>

namespace eng {

void Renderer::render() {
    // Stable: the traversal's order decides between equal ones. The list keeps its memory for the next frame.
    if (!std::ranges::is_sorted(_commands, {}, &RenderCommand::globalZOrder)) {
        std::ranges::stable_sort(_commands, {}, &RenderCommand::globalZOrder);
    }
    for (std::size_t index = 0; index < _commands.size(); ++index) {
        _commands[index]->execute(*this);
    }
    _commands.clear();
}

} // namespace eng
