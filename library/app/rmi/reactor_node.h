#pragma once

#include "engine/scene/node.h"

// Drives the network from the frame loop: every RMI callback runs inside its tick. It is in no scene.
class CReactorNode : public eng::Node {
public:
    // Ticks every "net_interval" milliseconds of the settings, or every frame.
    void regist();
    void unregist();
    // A script may destroy the node meanwhile.
    void tickHanlder(float elapsed);
};
