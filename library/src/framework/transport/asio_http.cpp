/*
 * Runs one HTTP request at a time as a chain of asynchronous steps: resolve, connect, write,
 * status line, head, then body reads until the server ends the stream. Each step is wrapped by
 * then(), which sends errors to fail() and turns exceptions into error_fun. A set ctx_ marks a
 * request as under way, and phase_ tells fail() how to judge an error. Body bytes reach the
 * context through its own buffer_, announced by read_fun.
 */
#include "framework/transport/asio_http.h"

#include "framework/transport/io_service.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <iostream>
#include <sstream>

namespace cdf {

void CAsioHttpCtx::read_fun(unsigned long count) {
    std::cout << "read size:" << count << std::endl;
}

void CAsioHttpCtx::write_fun(unsigned long count) {
    std::cout << "write size:" << count << std::endl;
}

void CAsioHttpCtx::error_fun(const std::string& message) {
    std::cout << message << std::endl;
}

// Members are initialised in declaration order, so resolver_ has to be declared ahead of socket_,
// which takes its executor.
CAsioHttp::CAsioHttp(std::string service)
    : service_(std::move(service)), resolver_(CAsioHttpManager::instance()->getService()),
      socket_(resolver_.get_executor()) {}

// The completion of an operation: on success, the next step with the operation's result. A step that
// throws, as a context may, gives its request up.
template <class Result, class Step>
auto CAsioHttp::then(Step step) {
    // The captured handle holds this object while the operation is pending; the steps themselves
    // capture a bare this and rely on it.
    return [self = CHandle(this), step](const std::error_code& error, const Result& result) {
        if (error) {
            self->fail(error);
            return;
        }
        try {
            step(result);
        } catch (...) {
            self->endRequest()->error_fun(currentException("unknown exception").message);
        }
    };
}

void CAsioHttp::send_asyn(CHandle<CAsioHttpCtx> ctx) {
    // Refers into the context object, not the handle, so it stays usable after ctx is moved into
    // ctx_ below.
    const CHttpHeader& header = ctx->req_header_;
    std::ostringstream request;
    try {
        if (ctx_) {
            throw CException("another HTTP request is under way");
        }
        header.format_req_header(request);
    } catch (const CException& refusal) {
        // Posted so that error_fun runs from a later poll and not inside this call. No member has
        // been changed yet, so a request under way goes on undisturbed.
        asio::post(resolver_.get_executor(), [ctx, message = refusal.message] { ctx->error_fun(message); });
        return;
    }
    ctx_ = std::move(ctx);
    // Kept in a member because the asynchronous write reads these bytes until it completes.
    request_ = request.str();
    phase_ = EPhase::Request;
    resolver_.async_resolve(header.host_, service_,
                            then<Addresses>([this](const Addresses& addresses) { connect(addresses); }));
}

void CAsioHttp::connect(const Addresses& addresses) {
    asio::async_connect(socket_, addresses,
                        then<asio::ip::tcp::endpoint>([this](const auto&) { writeRequest(); }));
}

void CAsioHttp::writeRequest() {
    asio::async_write(socket_, asio::buffer(request_), then([this](std::size_t) { readStatusLine(); }));
}

void CAsioHttp::readStatusLine() {
    // The size passed on counts up to and including the CR LF, while response_ may already hold
    // more. "HTTP/1.1 200 OK" gives 17, whatever has arrived behind it.
    asio::async_read_until(socket_, asio::dynamic_buffer(response_, kMaxResponseHeadSize), "\r\n",
                           then([this](std::size_t size) { readHead(size); }));
}

void CAsioHttp::readHead(std::size_t statusLineSize) {
    std::istringstream statusLine(response_.substr(0, statusLineSize));
    std::string version;
    int status = 0;
    if (!(statusLine >> version >> status) || !version.starts_with("HTTP/")) {
        throw CException("invalid HTTP status line");
    }
    // Only 200 goes on to the body; a redirect such as 301 also ends in error_fun.
    if (status != 200) {
        throw CException("HTTP status " + std::to_string(status));
    }
    phase_ = EPhase::Head;
    // The status line stays in the buffer: if no header follows, its CR LF is half of the head's end.
    asio::async_read_until(socket_, asio::dynamic_buffer(response_, kMaxResponseHeadSize), "\r\n\r\n",
                           then([this](std::size_t size) { deliverEarlyBody(size); }));
}

void CAsioHttp::deliverEarlyBody(std::size_t headSize) {
    phase_ = EPhase::Body;
    auto& buffer = ctx_->buffer_;
    // What was read past the head is already body, and copy returns how much it took. With a head
    // of 100 bytes, 350 bytes in response_ and a buffer of 100, the deliveries are 100, 100 and
    // 50.
    for (std::size_t offset = headSize; offset < response_.size(); offset += buffer.size()) {
        deliver(response_.copy(buffer.data(), buffer.size(), offset));
    }
    readBody();
}

void CAsioHttp::readBody() {
    // The bytes are delivered before the next read starts, since that may fill the buffer at once.
    socket_.async_read_some(asio::buffer(ctx_->buffer_), then([this](std::size_t count) {
                                deliver(count);
                                readBody();
                            }));
}

void CAsioHttp::deliver(std::size_t count) {
    std::cout.write(ctx_->buffer_.data(), static_cast<std::streamsize>(count));
    ctx_->read_fun(count);
}

void CAsioHttp::fail(const std::error_code& error) {
    // The end of the stream is what marks the body as complete, so it is success in this phase and
    // an error in the earlier ones.
    if (phase_ == EPhase::Body && error == asio::error::eof) {
        endRequest()->complete_fun();
        return;
    }
    if (phase_ != EPhase::Request) {
        std::cout << "Error: " << error << std::endl;
    }
    // async_read_until reports not_found when the buffer reaches its maximum size without the
    // delimiter.
    endRequest()->error_fun(error == asio::error::not_found ? "the HTTP response head is too long"
                                                            : error.message());
}

// Comes before the last callback, so that the context may start another request from there.
CHandle<CAsioHttpCtx> CAsioHttp::endRequest() {
    std::error_code ignored;
    socket_.close(ignored);
    request_.clear();
    response_.clear();
    // Leaves ctx_ null, which lets send_asyn take a new request, and gives the caller the handle
    // for the final callback.
    return std::exchange(ctx_, nullptr);
}

} // namespace cdf
