#pragma once

#include "framework/util/handle.h"

namespace cdf {

class CDateTime;

// The receiver of events and timers. Results are not used.
class IEventHandler : public virtual CRefShared {
public:
    virtual int handleInput(int) { return 0; }
    virtual int handleOutput(int) { return 0; }
    virtual int handleException(int) { return 0; }
    // `now` is the time at the start of the expiry pass; `arg` is what the timer was armed with.
    virtual int handleTimeout(const CDateTime& /*now*/, const void* /*arg*/) { return 0; }
    virtual int handleClose(int, unsigned long) { return 0; }
};

} // namespace cdf
