#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {

// One finger on the screen, from the moment it lands until it leaves. Locations are world points, y up.
// Main thread.
class ENG_EXPORT Touch : public Ref {
public:
    explicit Touch(int id = 0) : _id(id) {}

    // The finger's id, which the next finger may reuse once this one has left.
    int getId() const { return _id; }
    Point getLocation() const { return _location; }
    // Where it was before the last move; at first, where it landed.
    Point getPreviousLocation() const { return _previous; }
    Point getStartLocation() const { return _start; }
    // The last move.
    Point getDelta() const { return {_location.x - _previous.x, _location.y - _previous.y}; }

    // Lands the finger there: its start, previous and current location.
    void setStartLocation(Point location) { _start = _previous = _location = location; }
    void moveTo(Point location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Point _start;
    Point _previous;
    Point _location;
};

// One phase of some fingers, as the dispatcher hands it to the touch listeners.
class ENG_EXPORT EventTouch : public Ref {
public:
    // The values that scripts see.
    enum class EventCode { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

    EventTouch() = default;
    EventTouch(EventCode code, std::vector<RefPtr<Touch>> touches)
        : _code(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _code; }
    const std::vector<RefPtr<Touch>>& getTouches() const { return _touches; }

private:
    EventCode _code = EventCode::Began;
    std::vector<RefPtr<Touch>> _touches;
};

} // namespace eng
