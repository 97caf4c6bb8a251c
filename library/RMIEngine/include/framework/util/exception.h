#pragma once

#include <string>

namespace cdf {

// These numbers travel to peers and reach scripts.
enum EExceptionCode : int {
    ExceptionCodeUnknown = 10000,
    ExceptionCodeOutOfMemory = 10001,
    ExceptionCodeGeneric = 10002,
    ExceptionCodeStandard = 10003,
    ExceptionCodeDateTime = 10004,
    ExceptionCodeNumber = 10005,
    ExceptionCodeSerialize = 10008,
    ExceptionCodeLang = 10009,
    ExceptionCodeMessageType = 10011,
    ExceptionCodeReadOnly = 10012,
};

// Deliberately no std::exception: boundaries catch the two separately and report them differently.
class CException {
public:
    CException();
    explicit CException(std::string text, int number = ExceptionCodeGeneric);

    std::string message;
    int code;
};

class CNullHandleException : public CException {
public:
    CNullHandleException(const char* file, int line);
};

// Inside a catch block: the exception being handled, as a CException. One that is neither a CException
// nor a std::exception gets `unknownText` as its message.
CException currentException(const char* unknownText);

// Runs foreign code at a boundary that must go on whatever it does. False if it threw.
template <class Function>
bool ignoreExceptions(Function&& function) {
    try {
        function();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace cdf
