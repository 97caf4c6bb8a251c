#pragma once

#include "engine/core/ref.h"

// Remote push: the device's tag and alias for the push service. Main thread.
class QZJPushManager : public eng::Ref {
public:
    // Made on first use; never destroyed.
    static QZJPushManager* getInstance();
    bool init() { return true; }

    void setTagAndAlias(const char* tag, const char* alias);
};
