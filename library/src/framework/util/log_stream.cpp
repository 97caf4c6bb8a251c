#include "framework/util/log_stream.h"

namespace cdf {

void CLogStream::flush() {
    const std::string text = _stream.str();
    if (!text.empty()) {
        _level(*CLogger::instance(nullptr), text);
    }
    _stream.str({});
}

CTrace::CTrace(const std::string& tag)
    : CLogStream([tag](CLogger& logger, const std::string& text) { logger.trace(tag, text); }) {}

} // namespace cdf
