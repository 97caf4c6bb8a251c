#include "engine/core/ref.h"
#include "engine/script/lua_engine.h"
#include "platform/users/qz_product.h"
#include "platform/users/user_system_android.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;

QZRoleInfo* annRole() {
    return QZRoleInfo::create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t0", 7, "P", 2);
}

QZItemInfo* gemItem() {
    return QZItemInfo::create("p1", "Gems", "o1", 600, 60, "http://n", "Six hundred", "np", "CNY");
}

long handlerCount() {
    return eng::LuaEngine::getInstance()->getHandlerCount();
}

struct Records : testing::Test {
    // Counts start from what earlier tests of the process left.
    void SetUp() override {
        runLua("collectgarbage()");
        eng::drainAutoreleasePool();
    }
};

TEST_F(Records, TheRoleJsonHasItsNineMembersInKeyOrderOnOneLine) {
    EXPECT_EQ(
        genRoleJson(annRole()),
        R"({"roleid":"r1","rolelevel":12,"rolename":"Ann","serverid":"s1","tokenkey":"","unitserverid":"us",)"
        R"("userid":"u1","zoneid":3,"zonename":"Z"})"
        "\n");
}

TEST_F(Records, TheProductJsonCarriesEveryFieldOfBothRecords) {
    const auto product = eng::RefPtr(QZProduct::create(0, annRole(), gemItem()));
    const std::string item =
        R"("iteminfo":{"amount":600,"description":"Six hundred","gold":60,"moneyname":"CNY","notifyparams":"np",)"
        R"("notifyurl":"http://n","orderid":"o1","productid":"p1","productname":"Gems"})";
    EXPECT_EQ(
        UserSystemAndroid::genProductJson(product.get()),
        "{" + item +
            R"(,"roleinfo":{"balance":7,"camp":0,"career":0,"createtime":"t0","partyname":"P","roleid":"r1",)"
            R"("rolelevel":12,"rolename":"Ann","serverid":"s1","sex":0,"tokenkey":"","unitserverid":"us",)"
            R"("userid":"u1","viplevel":2,"zoneid":3,"zonename":"Z"}})"
            "\n");

    product->init(0, QZRoleInfo::create2("u", "r", "n", 1, "s", "z", 1, "us", "k", "t", 0, "p", 0, 1, 2, 3),
                  gemItem());
    EXPECT_THAT(UserSystemAndroid::genProductJson(product.get()),
                testing::HasSubstr(R"("camp":2,"career":3,"createtime":"t")"));
    EXPECT_THAT(UserSystemAndroid::genProductJson(product.get()), testing::HasSubstr(R"("sex":1,)"));
}

TEST_F(Records, TextsAreEscapedAndTheirUtf8BytesKeptAsTheyAre) {
    const std::string name = "A\"B\\C\n\x01 \xe5\x90\x8d \xf0\x9f\x98\x80";
    const std::string json =
        genRoleJson(QZRoleInfo::create("", "", name, 0, "", "", 0, "", "", "", 0, "", 0));
    EXPECT_THAT(json, testing::HasSubstr(R"("rolename":"A\"B\\C\n\u0001 )"
                                         "\xe5\x90\x8d \xf0\x9f\x98\x80\""));
    EXPECT_EQ(json.find('\n'), json.size() - 1);
}

TEST_F(Records, ScriptsBuildProductsAndReadEveryField) {
    EXPECT_EQ(runLua(R"(
        local role = QZRoleInfo:create2("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "k", "t0", 7, "P", 2, 1, 4, 5)
        local item = QZItemInfo:create("p1", "Gems", "o1", 600, 60, "http://n", "Six hundred", "np", "CNY")
        local product = QZProduct:create(function() end, role, item)
        local names = {"getUserID", "getRoleID", "getRoleName", "getRoleLevel", "getServerID", "getZoneName",
            "getZoneID", "getUnitServerID", "getToken", "getCreateTime", "getBalance", "getPartyName",
            "getVipLevel", "getSex", "getCamp", "getCareer", "getProductID", "getProductName", "getOrderID",
            "getAmount", "getGold", "getNotifyURL", "getDesc", "getNotifyParams", "getMoneyName"}
        local values = {}
        for _, name in ipairs(names) do values[#values + 1] = tostring(product[name](product)) end
        return table.concat(values, ",")
    )"),
              "u1,r1,Ann,12,s1,Z,3,us,k,t0,7,P,2,1,4,5,p1,Gems,o1,600,60,http://n,Six hundred,np,CNY");
}

TEST_F(Records, AProductNeedsARoleAndAnItem) {
    const long handlers = handlerCount();
    runLua(R"(
        role = QZRoleInfo:create("u", "r", "n", 1, "s", "z", 1, "us", "k", "t", 0, "p", 0)
        item = QZItemInfo:create("p", "n", "o", 1, 1, "", "", "", "")
    )");
    EXPECT_EQ(runLua("return QZProduct:create(function() end, item, role)"), "nil");
    EXPECT_EQ(runLua("return QZProduct:create(function() end, role, nil)"), "nil");
    EXPECT_EQ(runLua("return QZProduct:create(function() end, nil, item)"), "nil");
    EXPECT_EQ(runLua("return QZProduct:create(function() end, role, eng.Node:create())"), "nil");
    // Arguments that do not convert make nothing, silently, as everywhere in the API.
    EXPECT_EQ(runLua("return QZProduct:create(function() end, role, 5)"), "nil");
    EXPECT_EQ(runLua(R"(return QZItemInfo:create("p", "n", "o", "many", 1, "", "", "", ""))"), "nil");
    EXPECT_EQ(runLua(R"(return QZItemInfo:create("p", "n", "o", 1, 1, "", "", ""))"), "nil");
    // The refused products took no handler with them.
    runLua("role, item = nil, nil collectgarbage()");
    eng::drainAutoreleasePool();
    EXPECT_EQ(handlerCount(), handlers);
}

TEST_F(Records, TheLastReleaseOfAProductReleasesItsRecordsAndItsHandler) {
    const long handlers = handlerCount();
    eng::RefPtr<QZRoleInfo> role(annRole());
    eng::RefPtr<QZItemInfo> item(gemItem());
    eng::drainAutoreleasePool();
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    lua_pushcfunction(state, [](lua_State*) { return 0; });
    const int spare = eng::LuaEngine::getInstance()->addScriptHandler(state, -1);
    lua_pop(state, 1);

    {
        eng::RefPtr<QZProduct> product(QZProduct::create(spare, role.get(), item.get()));
        eng::drainAutoreleasePool();
        EXPECT_EQ(role->getReferenceCount(), 2);
        EXPECT_EQ(handlerCount(), handlers + 1);

        // The same id again keeps it; another record replaces the old one, which is released.
        product->init(spare, role.get(), gemItem());
        eng::drainAutoreleasePool();
        EXPECT_EQ(handlerCount(), handlers + 1);
        EXPECT_EQ(item->getReferenceCount(), 1);
        product->init(spare, role.get(), item.get());
        EXPECT_EQ(item->getReferenceCount(), 2);
    }
    EXPECT_EQ(role->getReferenceCount(), 1);
    EXPECT_EQ(item->getReferenceCount(), 1);
    EXPECT_EQ(handlerCount(), handlers);

    // A handler cleared before the last release is removed once only.
    eng::RefPtr<QZProduct> product(QZProduct::create(0, role.get(), item.get()));
    lua_pushcfunction(state, [](lua_State*) { return 0; });
    product->init(eng::LuaEngine::getInstance()->addScriptHandler(state, -1), role.get(), item.get());
    lua_pop(state, 1);
    EXPECT_EQ(handlerCount(), handlers + 1);
    product->clearHandler();
    EXPECT_EQ(product->getHandler(), 0);
    EXPECT_EQ(handlerCount(), handlers);
    product = nullptr;
    eng::drainAutoreleasePool();
    EXPECT_EQ(handlerCount(), handlers);
}

TEST_F(Records, AProductFromAScriptOwnsItsFunctionUntilItGoes) {
    const long handlers = handlerCount();
    runLua(R"(
        local role = QZRoleInfo:create("u", "r", "n", 1, "s", "z", 1, "us", "k", "t", 0, "p", 0)
        local item = QZItemInfo:create("p", "n", "o", 1, 1, "", "", "", "")
        product = QZProduct:create(function() end, role, item)
        product:retain()
    )");
    EXPECT_EQ(handlerCount(), handlers + 1);
    EXPECT_EQ(runLua("return product:getProductID()"), "p");
    runLua("product:release() product = nil collectgarbage()");
    eng::drainAutoreleasePool();
    EXPECT_EQ(handlerCount(), handlers);
}

} // namespace
