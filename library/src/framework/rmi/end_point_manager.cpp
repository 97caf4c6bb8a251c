#include "framework/rmi/end_point_manager.h"

namespace cde {

using namespace cdf;

constinit CSingleton<CEndPointManager> CEndPointManager::_instance;

CEndPointManager* CEndPointManager::instance() {
    return _instance.get();
}

void CEndPointManager::closeSingleton() {
    _instance.close();
}

bool CEndPointManager::insertEndPoint(const SInetAddress& address, const CHandle<CEndPoint>& endPoint) {
    const std::string& name = endPoint->getName();
    std::lock_guard guard(_lock);
    if (_endPoints.contains(name)) {
        throw CException("CEndPointManager::insertEndPoint name is exist name:" + name);
    }
    if (endPoint->binding(address) < 1) {
        throw CException("CEndPointManager::insertEndPoint binding error name:" + name +
                         " address:" + address.toString());
    }
    _endPoints.emplace(name, endPoint);
    return true;
}

CHandle<CEndPoint> CEndPointManager::findEndPoint(const std::string& name) {
    std::lock_guard guard(_lock);
    return _endPoints.contains(name) ? _endPoints.at(name) : nullptr;
}

bool CEndPointManager::removeEndPoint(const std::string& name) {
    std::lock_guard guard(_lock);
    const auto entry = _endPoints.extract(name);
    if (entry) {
        entry.mapped()->close();
    }
    return !entry.empty();
}

int CEndPointManager::close() {
    std::lock_guard guard(_lock);
    while (!_endPoints.empty()) {
        removeEndPoint(_endPoints.begin()->first);
    }
    return 1;
}

} // namespace cde
