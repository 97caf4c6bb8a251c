#pragma once

#include "framework/util/atomic.h"

#include <string>

// Marks the definition of a static counter. It is then built before, and destroyed after, every
// ordinary static object, whatever the link order; so those may count themselves in it.
#define CDF_LOAD_FIRST __attribute__((init_priority(101)))

namespace cdf {

class IIOHandler;

// A named counter of live objects or of events, registered with CObjectManager while it lives.
class CCountHandler {
public:
    explicit CCountHandler(const std::string& counterName);
    virtual ~CCountHandler();

    virtual void print(IIOHandler* out);

    CAtomic count;
    CAtomic countEx;
    const std::string name;
};

// A member that counts its owner in a counter, from construction to destruction.
template <CCountHandler& Counter>
class CCounted {
public:
    CCounted() { Counter.count.increment(); }
    CCounted(const CCounted&) : CCounted() {}
    CCounted& operator=(const CCounted&) = default;
    ~CCounted() { Counter.count.decrement(); }
};

// A base whose only job is to be counted.
class CObjectBase {
public:
    virtual ~CObjectBase() = default;

    static CCountHandler _count;

private:
    CCounted<_count> _counted;
};

} // namespace cdf
