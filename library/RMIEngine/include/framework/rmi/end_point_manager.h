#pragma once

#include "framework/rmi/end_point.h"

namespace cde {

// The end points that listen, by name.
class CEndPointManager {
public:
    static CEndPointManager* instance();
    static void closeSingleton();

    // Binds the end point and enters it. Throws for a name in use, and what the binding throws.
    bool insertEndPoint(const cdf::SInetAddress& address, const cdf::CHandle<CEndPoint>& endPoint);
    cdf::CHandle<CEndPoint> findEndPoint(const std::string& name);
    // Both stop the listening; connections already accepted go on.
    bool removeEndPoint(const std::string& name);
    int close();

private:
    static cdf::CSingleton<CEndPointManager> _instance;

    cdf::CLightLock _lock;
    std::map<std::string, cdf::CHandle<CEndPoint>> _endPoints;
};

} // namespace cde
