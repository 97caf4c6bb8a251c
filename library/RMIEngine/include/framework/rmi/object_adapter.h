#pragma once

#include "framework/rmi/rmi_object.h"
#include "framework/util/singleton.h"

namespace cde {

// The servants of each end point, and the names behind every command id. Every end point also has a
// keep-alive servant. Its lock comes before the session manager's.
class CObjectAdapter {
public:
    static CObjectAdapter* instance();
    static void closeSingleton();

    // Registers the servant under the command ids of its own table, also in the live sessions. The second
    // argument is only checked not to name the keep-alive. A conflict throws and changes nothing.
    bool addObject(const std::string& endPoint, unsigned short commandId,
                   const cdf::CHandle<CRMIObject>& servant);
    bool addObject(const std::string& endPoint, const std::string& identity,
                   const cdf::CHandle<CRMIObject>& servant);
    // The names of the command id stay known.
    bool removeObject(const std::string& endPoint, unsigned short commandId);
    // Gives the end point a new keep-alive servant.
    void initActiveObject(const std::string& endPoint);

    // For an unknown end point: false, and only a keep-alive servant is added to `servants`.
    bool findObjects(const std::string& endPoint, ServantMap& servants);
    bool findObjectInfo(unsigned short commandId, Engine::RMI::SRMIInfo& info);
    // The id in decimal if it is unknown.
    std::string findIdentityName(unsigned short commandId);

private:
    void enter(ServantMap& servants, const cdf::CHandle<CRMIObject>& servant);

    static cdf::CSingleton<CObjectAdapter> _instance;

    cdf::CLightLock _lock;
    std::map<std::string, ServantMap> _objects;
    CRMIObject::Infos _infos;
};

} // namespace cde
