#pragma once

#include "framework/util/lock.h"

#include <list>

namespace cdf {

class CCountHandler;
class IIOHandler;

// The framework's process-wide locks and its registry of counters. Usable at any time, also from
// static constructors and destructors.
class CObjectManager {
public:
    CObjectManager();

    static CLightLock& getSingletonLock();
    static CLightLock& getAtomicLock();
    static CLightLock& getCountHandlersLock();

    // In registration order. Hold getCountHandlersLock() while using it.
    static std::list<CCountHandler*>& getCountHandlers();
    static void registCountHandler(CCountHandler* handler);
    static void removeCountHandler(CCountHandler* handler);
    static void clearCountHandlers();
    static void print(IIOHandler* out);

private:
    static CObjectManager _initManager;
};

} // namespace cdf
