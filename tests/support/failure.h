#pragma once

#include "framework/util/exception.h"

#include <string>

namespace support {

inline std::string describe(const cdf::CException& exception) {
    return std::to_string(exception.code) + " " + exception.message;
}

// The code and the message of the exception that the function throws, or "none".
template <class Exception = cdf::CException, class Function>
std::string failureOf(Function&& function) {
    try {
        function();
    } catch (const Exception& exception) {
        return describe(exception);
    }
    return "none";
}

} // namespace support
