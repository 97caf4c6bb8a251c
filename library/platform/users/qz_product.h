#pragma once

#include "engine/script/script_handler.h"
#include "platform/users/qz_item_info.h"
#include "platform/users/qz_role_info.h"

#include <functional>
#include <type_traits>

// A purchase: the role that buys, the item bought, and the script function that gets the result. It
// holds one reference on each record and owns its handler id. Main thread.
class QZProduct : public eng::Ref {
public:
    // Takes over the handler id; 0 is none.
    static QZProduct* create(int handler, QZRoleInfo* role, QZItemInfo* item);
    static QZProduct* create(eng::ScriptHandler handler, QZRoleInfo* role, QZItemInfo* item);

    // Keeps the records given, retaining them before it releases the earlier ones, and takes over the
    // handler id; an earlier id that differs is removed from the script engine.
    bool init(int handler, QZRoleInfo* role, QZItemInfo* item);
    bool init(eng::ScriptHandler handler, QZRoleInfo* role, QZItemInfo* item);
    // Removes the handler from the script engine, once the purchase result has been delivered.
    void clearHandler() { _handler = {}; }

    int getHandler() const { return _handler.getId(); }
    const eng::ScriptHandler& getScriptHandler() const { return _handler; }
    QZRoleInfo* getRole() const { return _role.get(); }
    QZItemInfo* getItem() const { return _item.get(); }

    // The fields of the records; empty or 0 while a record is missing.
    std::string getUserID() const;
    std::string getRoleID() const;
    std::string getRoleName() const;
    int getRoleLevel() const;
    std::string getServerID() const;
    std::string getUnitServerID() const;
    std::string getZoneName() const;
    int getZoneID() const;
    std::string getToken() const;
    std::string getCreateTime() const;
    int getBalance() const;
    std::string getPartyName() const;
    int getVipLevel() const;
    int getSex() const;
    int getCamp() const;
    int getCareer() const;

    std::string getProductID() const;
    std::string getProductName() const;
    std::string getDesc() const;
    std::string getOrderID() const;
    int getAmount() const;
    int getGold() const;
    std::string getNotifyURL() const;
    std::string getNotifyParams() const;
    std::string getMoneyName() const;

private:
    template <class Getter>
    auto roleField(Getter getter) const {
        using Field = std::remove_cvref_t<std::invoke_result_t<Getter, const QZRoleInfo&>>;
        return _role ? Field(std::invoke(getter, *_role)) : Field{};
    }
    template <class Getter>
    auto itemField(Getter getter) const {
        using Field = std::remove_cvref_t<std::invoke_result_t<Getter, const QZItemInfo&>>;
        return _item ? Field(std::invoke(getter, *_item)) : Field{};
    }

    eng::ScriptHandler _handler;
    eng::RefPtr<QZRoleInfo> _role;
    eng::RefPtr<QZItemInfo> _item;
};
