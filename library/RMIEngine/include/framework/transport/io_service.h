#pragma once

#include <atomic>
#include <memory>

namespace asio {
class io_context;
}

namespace cdf {

// An asio I/O service that the reactor's tick polls.
class CIoService {
public:
    CIoService();
    virtual ~CIoService();

    // Runs every completion that is ready, and never blocks. An exception from one of them is dropped
    // and ends the poll; the rest run in the next.
    void runEventLoop();
    // The next poll runs nothing. Returns 0.
    virtual int endEventLoop();

    asio::io_context& getService() { return *_service; }

private:
    const std::unique_ptr<asio::io_context> _service;
};

// The service of every connection, connector and acceptor.
class CCdfAsio : public CIoService {
public:
    static CCdfAsio* instance();

    void start() {}
    // Runs completions, blocking, until endEventLoop(). Returns true.
    bool run();
    int endEventLoop() override;

private:
    std::atomic<bool> _stop = false;
};

// The service of the HTTP client.
class CAsioHttpManager : public CIoService {
public:
    static CAsioHttpManager* instance();
};

} // namespace cdf
