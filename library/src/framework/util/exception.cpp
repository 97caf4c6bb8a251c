#include "framework/util/exception.h"

#include <exception>
#include <utility>

namespace cdf {

CException::CException() : CException("CException") {}

CException::CException(std::string text, int number) : message(std::move(text)), code(number) {}

CNullHandleException::CNullHandleException(const char* file, int line)
    : CException(std::string("CNullHandleException ") + file + "(" + std::to_string(line) + ")") {}

CException currentException(const char* unknownText) {
    try {
        throw;
    } catch (const CException& failure) {
        return failure;
    } catch (const std::exception& failure) {
        return CException(failure.what(), ExceptionCodeStandard);
    } catch (...) {
        return CException(unknownText, ExceptionCodeUnknown);
    }
}

} // namespace cdf
