#pragma once

#include "framework/transport/http_header.h"
#include "framework/util/handle.h"

#include <asio/ip/tcp.hpp>

#include <array>

namespace cdf {

// One request, and the receiver of its outcome: read_fun() any number of times, then complete_fun() or
// error_fun(). The defaults report to the standard output.
class CAsioHttpCtx : public CRefShared {
public:
    // That many bytes of the body are in buffer_, until this call returns.
    virtual void read_fun(unsigned long count);
    virtual void complete_fun() {}
    virtual void error_fun(const std::string& message);
    // CAsioHttp reports none of these three.
    virtual void write_fun(unsigned long count);
    virtual void connected_fun() {}
    virtual void closed_fun() {}

    CHttpHeader req_header_;
    // CAsioHttp does not keep the response's headers.
    CHttpHeader resp_header_;
    std::array<char, 1024> buffer_{};
};

// A minimal HTTP client in the poll of CAsioHttpManager. Only status 200 is a success, and the body is
// whatever comes until the server closes; it is also copied to the standard output.
// Hold it in a handle: a request under way keeps it alive.
class CAsioHttp : public CRefShared {
public:
    static constexpr std::size_t kMaxResponseHeadSize = 65536;

    // `service` is the port to connect to, as a name or a number.
    explicit CAsioHttp(std::string service = "http");

    // Each request has a connection of its own. One that is made while another is under way fails.
    void send_asyn(CHandle<CAsioHttpCtx> ctx);

private:
    using Addresses = asio::ip::tcp::resolver::results_type;

    template <class Result = std::size_t, class Step>
    auto then(Step step);

    void connect(const Addresses& addresses);
    void writeRequest();
    void readStatusLine();
    void readHead(std::size_t statusLineSize);
    void deliverEarlyBody(std::size_t headSize);
    void readBody();
    void deliver(std::size_t count);
    void fail(const std::error_code& error);
    CHandle<CAsioHttpCtx> endRequest();

    const std::string service_;
    asio::ip::tcp::resolver resolver_;
    asio::ip::tcp::socket socket_;
    std::string request_;
    std::string response_;
    // Empty unless a request is under way.
    CHandle<CAsioHttpCtx> ctx_;
    enum class EPhase { Request, Head, Body } phase_ = EPhase::Request;
};

} // namespace cdf
