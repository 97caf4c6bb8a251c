#include "framework/util/exception.h"

#include <utility>

namespace cdf {

CException::CException() : CException("CException") {}

CException::CException(std::string text, int number) : message(std::move(text)), code(number) {}

CNullHandleException::CNullHandleException(const char* file, int line)
    : CException(std::string("CNullHandleException ") + file + "(" + std::to_string(line) + ")") {}

} // namespace cdf
