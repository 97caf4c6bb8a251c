#pragma once

#include "engine/scene/node.h"

namespace eng {

// The root of what the director shows.
class Scene : public Node {
public:
    // As large as the window.
    static Scene* create();
};

} // namespace eng
