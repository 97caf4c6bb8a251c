/*
 * Makes an item in two steps, an object with default fields and then init, which copies every
 * argument into it.
 */
#include "platform/users/qz_item_info.h"

QZItemInfo* QZItemInfo::create(const std::string& productid, const std::string& productname,
                               const std::string& orderid, int amount, int gold, const std::string& notifyurl,
                               const std::string& description, const std::string& notifyparams,
                               const std::string& moneyname) {
    const auto item = eng::makeRef<QZItemInfo>();
    item->init(productid, productname, orderid, amount, gold, notifyurl, description, notifyparams,
               moneyname);
    // The local reference ends here and the autorelease pool holds the item for a while; a caller
    // that wants to keep it must take a reference of its own.
    return eng::autoreleased(item);
}

// Many arguments share a type, amount and gold even side by side, so swapped ones still compile:
// check the order at each call.
bool QZItemInfo::init(const std::string& productid, const std::string& productname,
                      const std::string& orderid, int amount, int gold, const std::string& notifyurl,
                      const std::string& description, const std::string& notifyparams,
                      const std::string& moneyname) {
    _productid = productid;
    _productname = productname;
    _orderid = orderid;
    _amount = amount;
    _gold = gold;
    _notifyurl = notifyurl;
    _description = description;
    _notifyparams = notifyparams;
    _moneyname = moneyname;
    return true;
}
