#include "framework/rmi/object_adapter.h"

#include "framework/rmi/keep_active.h"
#include "framework/rmi/session_manager.h"
#include "framework/util/type_transform.h"

namespace cde {

using namespace cdf;
using namespace Engine::RMI;

constinit CSingleton<CObjectAdapter> CObjectAdapter::_instance;

CObjectAdapter* CObjectAdapter::instance() {
    return _instance.get();
}

void CObjectAdapter::closeSingleton() {
    _instance.close();
}

void CObjectAdapter::enter(ServantMap& servants, const CHandle<CRMIObject>& servant) {
    for (const auto& [commandId, info] : servant->getRMIInfos()) {
        servants[commandId] = servant;
        _infos[commandId] = info;
    }
}

bool CObjectAdapter::addObject(const std::string& endPoint, unsigned short commandId,
                               const CHandle<CRMIObject>& servant) {
    if (commandId == IKeepActive::kCommandId) {
        throw CException("CObjectAdapter::addObject 1 is reserved");
    }
    const CRMIObject::Infos& infos = servant->getRMIInfos();
    std::lock_guard guard(_lock);
    if (!_objects.contains(endPoint)) {
        initActiveObject(endPoint);
    }
    ServantMap& servants = _objects[endPoint];
    for (const auto& [id, info] : infos) {
        if (servants.contains(id)) {
            throw CException("CObjectAdapter::addObject endPoint conflict endpoint:" + endPoint +
                             " identity name:" + info.identity + ", operation:" + info.operation);
        }
    }
    enter(servants, servant);
    CSessionManager::instance()->addObject(endPoint, servant);
    return true;
}

bool CObjectAdapter::addObject(const std::string& endPoint, const std::string& identity,
                               const CHandle<CRMIObject>& servant) {
    return addObject(endPoint, identity == IKeepActive::kIdentity ? IKeepActive::kCommandId : 0, servant);
}

bool CObjectAdapter::removeObject(const std::string& endPoint, unsigned short commandId) {
    std::lock_guard guard(_lock);
    const auto found = _objects.find(endPoint);
    if (found == _objects.end()) {
        return false;
    }
    // Kept until the sessions have let go, so that its destructor does not run during that walk.
    const auto entry = found->second.extract(commandId);
    if (entry) {
        CSessionManager::instance()->removeObject(endPoint, commandId);
    }
    return !entry.empty();
}

void CObjectAdapter::initActiveObject(const std::string& endPoint) {
    std::lock_guard guard(_lock);
    enter(_objects[endPoint], makeHandle<IKeepActiveImpl>());
}

bool CObjectAdapter::findObjects(const std::string& endPoint, ServantMap& servants) {
    std::lock_guard guard(_lock);
    const auto found = _objects.find(endPoint);
    if (found == _objects.end()) {
        enter(servants, makeHandle<IKeepActiveImpl>());
        return false;
    }
    servants = found->second;
    return true;
}

bool CObjectAdapter::findObjectInfo(unsigned short commandId, SRMIInfo& info) {
    std::lock_guard guard(_lock);
    const auto found = _infos.find(commandId);
    if (found != _infos.end()) {
        info = found->second;
    }
    return found != _infos.end();
}

std::string CObjectAdapter::findIdentityName(unsigned short commandId) {
    SRMIInfo info;
    return findObjectInfo(commandId, info) ? info.identity : CTypeTransform(int{commandId}).toString();
}

} // namespace cde
