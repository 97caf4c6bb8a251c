#pragma once

#include "framework/util/singleton.h"

#include <string>

namespace cde {

// The RMI layer's settings. Make them before there is a connection.
// The five setters that name seconds take seconds; every getter gives milliseconds.
class CRMIConfig {
public:
    static CRMIConfig* instance();
    static void closeSingleton();

    // How long a call waits for its reply.
    void setTimeOut(int seconds) { _timeOut = toMilliseconds(seconds); }
    int getTimeOut() const { return _timeOut; }
    // How long a server waits for a peer's first record.
    void setFirstCommandTime(int seconds) { _firstCommandTime = toMilliseconds(seconds); }
    int getFirstCommandTime() const { return _firstCommandTime; }
    // How long a client may be silent before it sends a keep-alive; also how often a server checks.
    void setKeepActiveTime(int seconds) { _keepActiveTime = toMilliseconds(seconds); }
    int getKeepActiveTime() const { return _keepActiveTime; }
    // How long a server puts up with a silent peer.
    void setActiveTime(int seconds) { _activeTime = toMilliseconds(seconds); }
    int getActiveTime() const { return _activeTime; }
    // How long a connection stays open after its first-packet protocol has answered.
    void setCloseTime(int seconds) { _closeTime = toMilliseconds(seconds); }
    int getCloseTime() const { return _closeTime; }

    // These three are only stored. The first says from when a reply counts as slow.
    void setBackTimeOutMill(int milliseconds) { _backTimeOutMill = milliseconds; }
    int getBackTimeOutMill() const { return _backTimeOutMill; }
    void setSingleThread(bool single) { _singleThread = single; }
    bool isSingleThread() const { return _singleThread; }
    void setPath(const std::string& path) { _path = path; }
    std::string getPath() const { return _path; }

private:
    static int toMilliseconds(int seconds);

    static cdf::CSingleton<CRMIConfig> _instance;

    int _timeOut = 10000;
    int _firstCommandTime = 2000;
    int _keepActiveTime = 10000;
    int _activeTime = 30000;
    int _closeTime = 1000;
    int _backTimeOutMill = 0;
    bool _singleThread = false;
    std::string _path;
};

} // namespace cde
