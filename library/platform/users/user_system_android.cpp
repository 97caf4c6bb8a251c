/*
 * Turns a purchase into the JSON text that UserSystemManager::purchase hands to the Java side. The
 * role and the item each become an object of their own, and both are then nested in one outer
 * object.
 */
#include "platform/users/user_system_android.h"

#include "platform/users/json_text.h"
#include "platform/users/qz_product.h"

std::string UserSystemAndroid::genProductJson(const QZProduct* product) {
    // Neither record is checked for null here; purchase refuses a product that lacks one before it
    // calls this.
    const QZRoleInfo& role = *product->getRole();
    Json::Value roleinfo;
    roleinfo["userid"] = role.userid();
    roleinfo["roleid"] = role.roleid();
    roleinfo["rolename"] = role.rolename();
    roleinfo["rolelevel"] = role.rolelevel();
    roleinfo["serverid"] = role.serverid();
    roleinfo["unitserverid"] = role.unitserverid();
    roleinfo["zonename"] = role.zonename();
    roleinfo["zoneid"] = role.zoneid();
    roleinfo["tokenkey"] = role.tokenkey();
    roleinfo["createtime"] = role.createtime();
    roleinfo["balance"] = role.balance();
    roleinfo["partyname"] = role.partyname();
    roleinfo["viplevel"] = role.viplevel();
    roleinfo["sex"] = role.sex();
    roleinfo["camp"] = role.camp();
    roleinfo["career"] = role.career();

    // The getters return the record's own data, so the product must keep the item alive until the
    // text is built.
    const QZItemInfo& item = *product->getItem();
    Json::Value iteminfo;
    iteminfo["productid"] = item.productid();
    iteminfo["productname"] = item.productname();
    iteminfo["description"] = item.description();
    iteminfo["orderid"] = item.orderid();
    iteminfo["amount"] = item.amount();
    iteminfo["gold"] = item.gold();
    iteminfo["notifyurl"] = item.notifyurl();
    iteminfo["notifyparams"] = item.notifyparams();
    iteminfo["moneyname"] = item.moneyname();

    Json::Value json;
    // Json::Value copies the object on assignment, so roleinfo must be complete by now.
    json["roleinfo"] = roleinfo;
    json["iteminfo"] = iteminfo;
    return jsonLine(json);
}
