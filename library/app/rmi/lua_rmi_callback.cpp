/*
 * Ends a remote call in one of two script functions, for a reply or an exception.
 */
#include "app/rmi/lua_rmi_callback.h"

#include "app/rmi/lua_serialize_stream.h"

void CLuaRmiCallback::__response(cdf::CSerializeStream& results) {
    const CLuaCdeSerializestream::Delivery delivery(&results);
    _responseHandler.call();
}

void CLuaRmiCallback::cdeException(const cdf::CException& exception) {
    _exceptionHandler.call({exception.code, exception.message});
}
