#pragma once

#include <stdexcept>

namespace eng {

// One level of a recursive walk over data that a script has built, which may contain itself.
// Throws instead of going too deep.
class Nesting {
public:
    Nesting() {
        if (_depth == kMaxDepth) {
            throw std::runtime_error("values are nested too deeply, or contain themselves");
        }
        ++_depth;
    }
    Nesting(const Nesting&) = delete;
    ~Nesting() { --_depth; }

    static constexpr int kMaxDepth = 200;

private:
    static inline thread_local int _depth = 0;
};

} // namespace eng
