#pragma once

#include "engine/core/ref.h"

#include <string>

// The player's game role, as the platform calls take it. Immutable after init. Texts are UTF-8 as the
// scripts give them.
class QZRoleInfo : public eng::Ref {
public:
    // The order of the arguments is not that of the fields: zonename, zoneid, then unitserverid.
    static QZRoleInfo* create(const std::string& userid, const std::string& roleid,
                              const std::string& rolename, int rolelevel, const std::string& serverid,
                              const std::string& zonename, int zoneid, const std::string& unitserverid,
                              const std::string& tokenkey, const std::string& createtime, int balance,
                              const std::string& partyname, int viplevel);
    // The thirteen of create, then sex, camp and career, which create leaves 0.
    static QZRoleInfo* create2(const std::string& userid, const std::string& roleid,
                               const std::string& rolename, int rolelevel, const std::string& serverid,
                               const std::string& zonename, int zoneid, const std::string& unitserverid,
                               const std::string& tokenkey, const std::string& createtime, int balance,
                               const std::string& partyname, int viplevel, int sex, int camp, int career);

    bool init(const std::string& userid, const std::string& roleid, const std::string& rolename,
              int rolelevel, const std::string& serverid, const std::string& zonename, int zoneid,
              const std::string& unitserverid, const std::string& tokenkey, const std::string& createtime,
              int balance, const std::string& partyname, int viplevel);
    bool init2(const std::string& userid, const std::string& roleid, const std::string& rolename,
               int rolelevel, const std::string& serverid, const std::string& zonename, int zoneid,
               const std::string& unitserverid, const std::string& tokenkey, const std::string& createtime,
               int balance, const std::string& partyname, int viplevel, int sex, int camp, int career);

    const std::string& userid() const { return _userid; }
    const std::string& roleid() const { return _roleid; }
    const std::string& rolename() const { return _rolename; }
    int rolelevel() const { return _rolelevel; }
    const std::string& serverid() const { return _serverid; }
    const std::string& unitserverid() const { return _unitserverid; }
    const std::string& zonename() const { return _zonename; }
    int zoneid() const { return _zoneid; }
    const std::string& tokenkey() const { return _tokenkey; }
    const std::string& createtime() const { return _createtime; }
    int balance() const { return _balance; }
    const std::string& partyname() const { return _partyname; }
    int viplevel() const { return _viplevel; }
    int sex() const { return _sex; }
    int camp() const { return _camp; }
    int career() const { return _career; }

private:
    std::string _userid;
    std::string _roleid;
    std::string _rolename;
    int _rolelevel = 0;
    std::string _serverid;
    std::string _unitserverid;
    std::string _zonename;
    int _zoneid = 0;
    std::string _tokenkey;
    std::string _createtime;
    int _balance = 0;
    std::string _partyname;
    int _viplevel = 0;
    int _sex = 0;
    int _camp = 0;
    int _career = 0;
};

// The role for the voice library: one line of JSON with nine of its members, and a line feed.
std::string genRoleJson(const QZRoleInfo* role);
