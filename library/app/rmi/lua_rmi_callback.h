#pragma once

#include "engine/script/script_handler.h"
#include "framework/rmi/rmi_object.h"

// A call object that ends its call in one of two script functions: the first reads the reply from the
// shared stream, the second gets a code and a message.
class CLuaRmiCallback : public cde::CRMIObject {
public:
    void __response(cdf::CSerializeStream& results) override;
    using CRMIObject::cdeException;
    void cdeException(const cdf::CException& exception) override;

protected:
    eng::ScriptHandler _responseHandler;
    eng::ScriptHandler _exceptionHandler;
};

class CDELuaRmiFunction : public CLuaRmiCallback {
public:
    void registerCallBackFunctionHandler(eng::ScriptHandler response, eng::ScriptHandler exception) {
        _responseHandler = std::move(response);
        _exceptionHandler = std::move(exception);
    }
};

class CDELuaRmiObject : public CLuaRmiCallback {
public:
    void registerCallBackObjectHandler(eng::ScriptHandler response) {
        _responseHandler = std::move(response);
    }
    void registerCallBackExceptionHandler(eng::ScriptHandler exception) {
        _exceptionHandler = std::move(exception);
    }
};
