#pragma once

#include "framework/util/singleton.h"

namespace cdf {

// A server's loop that is driven by completions. The framework brings none.
class IProactorImpl {
public:
    virtual ~IProactorImpl() = default;

    virtual int runEventLoop() = 0;
    virtual int endEventLoop() = 0;
    virtual int runProactorEventLoop(int threads) = 0;
    virtual int wakeupEventLoop() = 0;
};

// Forwards to its implementation. Without one, every operation does nothing and returns 0.
class CProactor {
public:
    virtual ~CProactor() = default;

    static CProactor* instance();
    static void closeSingleton();

    int runEventLoop() { return _impl ? _impl->runEventLoop() : 0; }
    int endEventLoop() { return _impl ? _impl->endEventLoop() : 0; }
    int runProactorEventLoop(int threads) { return _impl ? _impl->runProactorEventLoop(threads) : 0; }
    int wakeupEventLoop() { return _impl ? _impl->wakeupEventLoop() : 0; }

    // Set it before any thread uses the proactor.
    std::unique_ptr<IProactorImpl> _impl;

private:
    static CSingleton<CProactor> _instance;
};

} // namespace cdf
