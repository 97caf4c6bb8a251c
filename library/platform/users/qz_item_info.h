/*
 * Carries the details of one purchase from the code that creates it to QZProduct, which reads them
 * through the getters. The fields are filled together by init, which create runs before it returns
 * the item, and no other method changes them.
 */
#pragma once

#include "engine/core/ref.h"

#include <string>

// The item being bought. Immutable after init.
class QZItemInfo : public eng::Ref {
public:
    // The description is the seventh argument, unlike its place among the fields.
    static QZItemInfo* create(const std::string& productid, const std::string& productname,
                              const std::string& orderid, int amount, int gold, const std::string& notifyurl,
                              const std::string& description, const std::string& notifyparams,
                              const std::string& moneyname);

    // Public, so an item made without create needs this call before it is read. Another call would
    // overwrite all nine fields, also for whoever already shares the item.
    bool init(const std::string& productid, const std::string& productname, const std::string& orderid,
              int amount, int gold, const std::string& notifyurl, const std::string& description,
              const std::string& notifyparams, const std::string& moneyname);

    // The text getters return references to the item's own strings: copy a text that must outlive
    // the item.
    const std::string& productid() const { return _productid; }
    const std::string& productname() const { return _productname; }
    const std::string& description() const { return _description; }
    const std::string& orderid() const { return _orderid; }
    int amount() const { return _amount; }
    int gold() const { return _gold; }
    const std::string& notifyurl() const { return _notifyurl; }
    const std::string& notifyparams() const { return _notifyparams; }
    const std::string& moneyname() const { return _moneyname; }

private:
    std::string _productid;
    std::string _productname;
    std::string _description;
    std::string _orderid;
    // The numbers start at 0, so an item read before init gives defined values.
    int _amount = 0;
    int _gold = 0;
    std::string _notifyurl;
    std::string _notifyparams;
    std::string _moneyname;
};
