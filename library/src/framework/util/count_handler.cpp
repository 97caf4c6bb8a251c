#include "framework/util/count_handler.h"

#include "framework/util/io_handler.h"
#include "framework/util/object_manager.h"

namespace cdf {

CDF_LOAD_FIRST CCountHandler CObjectBase::_count("cdf::CObjectBase");

CCountHandler::CCountHandler(const std::string& counterName) : name(counterName) {
    CObjectManager::registCountHandler(this);
}

CCountHandler::~CCountHandler() {
    CObjectManager::removeCountHandler(this);
}

void CCountHandler::print(IIOHandler* out) {
    const std::string text = "Object:" + name + " count:" + std::to_string(count.get()) +
                             " countEx:" + std::to_string(countEx.get());
    out->write(text.data(), static_cast<int>(text.size()), nullptr);
}

} // namespace cdf
