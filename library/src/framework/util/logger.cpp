#include "framework/util/logger.h"

namespace cdf {

constinit CSingleton<CLogger> CLogger::_logger;

CLogger* CLogger::instance(CLogger* logger) {
    if (logger) {
        _logger.exchange(logger);
    }
    return _logger.get("", true);
}

} // namespace cdf
