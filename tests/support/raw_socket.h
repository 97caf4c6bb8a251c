#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace support {

// A loopback TCP socket that shares no code with the framework. Nothing but connecting blocks.
class RawSocket {
public:
    explicit RawSocket(int descriptor);
    RawSocket(RawSocket&& other) noexcept;
    ~RawSocket() { close(); }

    static RawSocket connectTo(int port);

    // Returns how many bytes the system took.
    std::size_t send(std::string_view data);
    // What has arrived, up to the limit.
    std::string read(std::size_t limit = 1 << 16);
    // Drops what has arrived, and tells whether the other side has closed.
    bool hasEnded();
    // Whether a read has met the end.
    bool sawEnd() const { return _ended; }
    // Spins until all that was sent is in the other side's socket.
    void waitUntilDelivered();
    void close();
    // Closes so that the other side sees an error instead of the end of the data.
    void reset();

    int descriptor() const { return _descriptor; }

private:
    int _descriptor;
    bool _ended = false;
};

// Listens on a free loopback port.
class RawListener {
public:
    explicit RawListener(int backlog = 128);

    std::optional<RawSocket> accept();
    // Connects are refused from now on, while the port stays reserved.
    void refuse();

    int port() const { return _port; }
    std::string url() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    RawSocket _socket;
    int _port = 0;
};

} // namespace support
