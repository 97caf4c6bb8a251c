#include "framework/messaging/proactor.h"

namespace cdf {

constinit CSingleton<CProactor> CProactor::_instance;

CProactor* CProactor::instance() {
    return _instance.get();
}

void CProactor::closeSingleton() {
    _instance.close();
}

} // namespace cdf
