#include "framework/transport/io_service.h"

#include "framework/util/exception.h"
#include "framework/util/singleton.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace cdf {

CIoService::CIoService() : _service(std::make_unique<asio::io_context>()) {}

CIoService::~CIoService() = default;

void CIoService::runEventLoop() {
    ignoreExceptions([this] { _service->poll(); });
    _service->restart();
}

int CIoService::endEventLoop() {
    _service->stop();
    return 0;
}

CCdfAsio* CCdfAsio::instance() {
    return immortal<CCdfAsio>();
}

bool CCdfAsio::run() {
    auto work = asio::make_work_guard(getService());
    getService().restart();
    while (!_stop.exchange(false)) {
        ignoreExceptions([this] { getService().run_one(); });
    }
    work.reset();
    getService().restart();
    return true;
}

int CCdfAsio::endEventLoop() {
    _stop = true;
    return CIoService::endEventLoop();
}

CAsioHttpManager* CAsioHttpManager::instance() {
    return immortal<CAsioHttpManager>();
}

} // namespace cdf
