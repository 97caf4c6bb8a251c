#pragma once

#include "framework/util/exception.h"

namespace cde {

// These numbers travel to peers and reach scripts.
enum ERMIExceptionCode : int {
    ExceptionCodeRMI = 20000,
    ExceptionCodeNotSupported = 20001,
    ExceptionCodeInvoke = 20002,
    ExceptionCodeTimeOut = 20003,
    ExceptionCodeNotConnected = 20004,
    ExceptionCodeConnectionClosed = 20005,
    ExceptionCodeConnectionWrite = 20006,
    ExceptionCodeObjectNotExist = 20007,
    ExceptionCodeOperationNotExist = 20008,
};

class CRMIException : public cdf::CException {
public:
    explicit CRMIException(const char* text, int number = ExceptionCodeRMI) : CException(text, number) {}
};

// The message of each is its own name.
#define CDE_EXCEPTION(Name, number)                                                                          \
    class Name : public CRMIException {                                                                      \
    public:                                                                                                  \
        Name() : CRMIException(#Name, number) {}                                                             \
    }

CDE_EXCEPTION(CNotSupportedException, ExceptionCodeNotSupported);
CDE_EXCEPTION(CInvokeException, ExceptionCodeInvoke);
CDE_EXCEPTION(CTimeOutException, ExceptionCodeTimeOut);
CDE_EXCEPTION(CConnectionNotConnectException, ExceptionCodeNotConnected);
CDE_EXCEPTION(CConnectionClosedException, ExceptionCodeConnectionClosed);
CDE_EXCEPTION(CConnectionWriteException, ExceptionCodeConnectionWrite);
CDE_EXCEPTION(CObjectNotExistException, ExceptionCodeObjectNotExist);
CDE_EXCEPTION(COperationNotExistException, ExceptionCodeOperationNotExist);

#undef CDE_EXCEPTION

} // namespace cde
