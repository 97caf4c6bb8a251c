#include "framework/rmi/rmi_config.h"

#include <algorithm>
#include <climits>

namespace cde {

constinit cdf::CSingleton<CRMIConfig> CRMIConfig::_instance;

CRMIConfig* CRMIConfig::instance() {
    return _instance.get();
}

void CRMIConfig::closeSingleton() {
    _instance.close();
}

int CRMIConfig::toMilliseconds(int seconds) {
    return std::clamp(seconds, INT_MIN / 1000, INT_MAX / 1000) * 1000;
}

} // namespace cde
