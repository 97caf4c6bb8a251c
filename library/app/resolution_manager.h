#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

// The virtual screen that scripts lay out on. All values are zero until its width is set. Main thread.
class ResolutionManager : public eng::Ref {
public:
    static ResolutionManager* getInstance();
    bool init() { return true; }

    // The height follows from the shape of the real screen. Ignores a width that gives no usable size.
    void setVirtualScreenWidth(float width);

    eng::Size getScreenSize() const { return _size; }
    eng::Point getCenter() const { return _center; }
    float getTop() const { return _top; }
    float getRight() const { return _right; }
    float getBottom() const { return 0; }
    float getLeft() const { return 0; }

private:
    eng::Size _size;
    eng::Point _center;
    float _top = 0;
    float _right = 0;
};
