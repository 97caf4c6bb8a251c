/*
 * Joins a script handler, a role and an item into one object for a purchase. Both forms of create
 * end in the init that takes a ScriptHandler; the forms with an id first wrap it in an owner. The
 * getters store nothing: each names one getter of the role or the item and passes it to roleField
 * or itemField, so the answer comes from the object that was set last.
 */
#include "platform/users/qz_product.h"

// The product becomes the owner of the handler with this id, so the id must not have another
// owner.
QZProduct* QZProduct::create(int handler, QZRoleInfo* role, QZItemInfo* item) {
    return create(eng::ScriptHandler(handler), role, item);
}

QZProduct* QZProduct::create(eng::ScriptHandler handler, QZRoleInfo* role, QZItemInfo* item) {
    const auto product = eng::makeRef<QZProduct>();
    product->init(std::move(handler), role, item);
    // Autoreleased: the caller takes its own reference to keep the product beyond the current
    // pool.
    return eng::autoreleased(product);
}

bool QZProduct::init(int handler, QZRoleInfo* role, QZItemInfo* item) {
    // The same id twice must not get two owners.
    return init(handler == _handler.getId() ? std::move(_handler) : eng::ScriptHandler(handler), role, item);
}

bool QZProduct::init(eng::ScriptHandler handler, QZRoleInfo* role, QZItemInfo* item) {
    _role = role;
    _item = item;
    _handler = std::move(handler);
    return true;
}

// Texts are returned by value, so they stay valid after the product or its role is gone.
std::string QZProduct::getUserID() const {
    return roleField(&QZRoleInfo::userid);
}
std::string QZProduct::getRoleID() const {
    return roleField(&QZRoleInfo::roleid);
}
std::string QZProduct::getRoleName() const {
    return roleField(&QZRoleInfo::rolename);
}
int QZProduct::getRoleLevel() const {
    return roleField(&QZRoleInfo::rolelevel);
}
std::string QZProduct::getServerID() const {
    return roleField(&QZRoleInfo::serverid);
}
std::string QZProduct::getUnitServerID() const {
    return roleField(&QZRoleInfo::unitserverid);
}
std::string QZProduct::getZoneName() const {
    return roleField(&QZRoleInfo::zonename);
}
int QZProduct::getZoneID() const {
    return roleField(&QZRoleInfo::zoneid);
}
std::string QZProduct::getToken() const {
    return roleField(&QZRoleInfo::tokenkey);
}
std::string QZProduct::getCreateTime() const {
    return roleField(&QZRoleInfo::createtime);
}
int QZProduct::getBalance() const {
    return roleField(&QZRoleInfo::balance);
}
std::string QZProduct::getPartyName() const {
    return roleField(&QZRoleInfo::partyname);
}
int QZProduct::getVipLevel() const {
    return roleField(&QZRoleInfo::viplevel);
}
int QZProduct::getSex() const {
    return roleField(&QZRoleInfo::sex);
}
int QZProduct::getCamp() const {
    return roleField(&QZRoleInfo::camp);
}
int QZProduct::getCareer() const {
    return roleField(&QZRoleInfo::career);
}

// From here on the item answers instead of the role, in the same way.
std::string QZProduct::getProductID() const {
    return itemField(&QZItemInfo::productid);
}
std::string QZProduct::getProductName() const {
    return itemField(&QZItemInfo::productname);
}
std::string QZProduct::getDesc() const {
    return itemField(&QZItemInfo::description);
}
std::string QZProduct::getOrderID() const {
    return itemField(&QZItemInfo::orderid);
}
// The number is passed on as the item holds it, with no conversion of units.
int QZProduct::getAmount() const {
    return itemField(&QZItemInfo::amount);
}
int QZProduct::getGold() const {
    return itemField(&QZItemInfo::gold);
}
std::string QZProduct::getNotifyURL() const {
    return itemField(&QZItemInfo::notifyurl);
}
std::string QZProduct::getNotifyParams() const {
    return itemField(&QZItemInfo::notifyparams);
}
std::string QZProduct::getMoneyName() const {
    return itemField(&QZItemInfo::moneyname);
}
