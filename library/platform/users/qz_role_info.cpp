/*
 * Fills role records and writes them out as JSON. The shorter create and init forward to create2
 * and init2 with zeros for the last three values, so init2 is the one place that assigns the
 * fields. genRoleJson reads a filled record back through its getters and leaves the text format to
 * jsonLine.
 */
#include "platform/users/qz_role_info.h"

#include "platform/users/json_text.h"

QZRoleInfo* QZRoleInfo::create(const std::string& userid, const std::string& roleid,
                               const std::string& rolename, int rolelevel, const std::string& serverid,
                               const std::string& zonename, int zoneid, const std::string& unitserverid,
                               const std::string& tokenkey, const std::string& createtime, int balance,
                               const std::string& partyname, int viplevel) {
    // The zeros are sex, camp and career, in that order. The other thirteen arguments pass through
    // unchanged.
    return create2(userid, roleid, rolename, rolelevel, serverid, zonename, zoneid, unitserverid, tokenkey,
                   createtime, balance, partyname, viplevel, 0, 0, 0);
}

QZRoleInfo* QZRoleInfo::create2(const std::string& userid, const std::string& roleid,
                                const std::string& rolename, int rolelevel, const std::string& serverid,
                                const std::string& zonename, int zoneid, const std::string& unitserverid,
                                const std::string& tokenkey, const std::string& createtime, int balance,
                                const std::string& partyname, int viplevel, int sex, int camp, int career) {
    // The caller gets an autoreleased object, so whoever keeps the role longer must hold a
    // reference, as QZProduct does with its RefPtr.
    const auto role = eng::makeRef<QZRoleInfo>();
    // The return value can be ignored here because init2 has no path that returns false.
    role->init2(userid, roleid, rolename, rolelevel, serverid, zonename, zoneid, unitserverid, tokenkey,
                createtime, balance, partyname, viplevel, sex, camp, career);
    return eng::autoreleased(role);
}

bool QZRoleInfo::init(const std::string& userid, const std::string& roleid, const std::string& rolename,
                      int rolelevel, const std::string& serverid, const std::string& zonename, int zoneid,
                      const std::string& unitserverid, const std::string& tokenkey,
                      const std::string& createtime, int balance, const std::string& partyname,
                      int viplevel) {
    return init2(userid, roleid, rolename, rolelevel, serverid, zonename, zoneid, unitserverid, tokenkey,
                 createtime, balance, partyname, viplevel, 0, 0, 0);
}

// Copies the texts, so the caller's strings may change afterwards. Nothing is checked: empty texts
// and negative numbers are stored as they come. Several neighbouring parameters share a type, so
// the compiler does not notice two swapped arguments.
bool QZRoleInfo::init2(const std::string& userid, const std::string& roleid, const std::string& rolename,
                       int rolelevel, const std::string& serverid, const std::string& zonename, int zoneid,
                       const std::string& unitserverid, const std::string& tokenkey,
                       const std::string& createtime, int balance, const std::string& partyname, int viplevel,
                       int sex, int camp, int career) {
    _userid = userid;
    _roleid = roleid;
    _rolename = rolename;
    _rolelevel = rolelevel;
    _serverid = serverid;
    _zonename = zonename;
    _zoneid = zoneid;
    _unitserverid = unitserverid;
    _tokenkey = tokenkey;
    _createtime = createtime;
    _balance = balance;
    _partyname = partyname;
    _viplevel = viplevel;
    _sex = sex;
    _camp = camp;
    _career = career;
    return true;
}

// The role must not be null, since it is read at once. Creation time, balance, party name, VIP
// level, sex, camp and career stay out of this text.
std::string genRoleJson(const QZRoleInfo* role) {
    Json::Value json;
    json["userid"] = role->userid();
    json["roleid"] = role->roleid();
    json["rolename"] = role->rolename();
    json["serverid"] = role->serverid();
    // Levels and zone ids go in as JSON numbers, while the other ids are strings.
    json["rolelevel"] = role->rolelevel();
    json["zonename"] = role->zonename();
    json["zoneid"] = role->zoneid();
    json["unitserverid"] = role->unitserverid();
    json["tokenkey"] = role->tokenkey();
    return jsonLine(json);
}
