/*
 * Checks the user records and the user system from Lua, with one script that returns one string.
 * The names come from a table of rows that the helper script compares with the bound classes, and
 * the same rows then drive the check that no class has a constructor. A role record is finally
 * passed where a product is expected, so the string also holds the error of a wrong self.
 */
#include "engine/core/ref.h"
#include "tests/library/luabind/class_rows.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// The records and the user system have their functions, none has `new`, and a call on something else
// names the binding.
TEST(UserSystemBindings, EachClassHasItsFunctionsAndItsErrors) {
    // Defines missingFunctions as a global, which the script below needs.
    runLua(kMissingFunctions);
    // The role is a valid bound object of another class, so the call fails on its type and not on
    // a missing value. Cutting the message at 61 characters keeps the closing quote of the binding
    // name and drops the rest.
    EXPECT_EQ(runLua(R"(
        local rows = {
            QZItemInfo = {"create"},
            QZProduct = {"getZoneName", "getProductName", "getServerID", "getProductID", "getNotifyParams",
                "getUnitServerID", "getRoleLevel", "getDesc", "getBalance", "getPartyName", "getGold", "init",
                "getSex", "getMoneyName", "getCareer", "getCreateTime", "getToken", "getAmount", "getCamp",
                "getRoleName", "getUserID", "getZoneID", "getNotifyURL", "getOrderID", "getRoleID",
                "getVipLevel", "create"},
            UserSystemManager = {"userCenter", "switchAccount", "changeAccount", "pause", "setDeviceOrientation",
                "openURL", "setUpdateAddress", "setPurchaseAddress", "update", "extraAPI", "gameEnd",
                "addInMobiADWithWidthAndHeight", "logout", "getAppID", "checkInAuditing", "purchase",
                "hasUserCenter", "isLogined", "getSupportedPayType", "login", "getAppKey", "notifyLoginInfo",
                "getInstance", "setNeedCheckIAPPlugin", "registerLogoutCallback", "registerLoginCallback",
                "registerExtraApiCallBack", "registerChangeAccountCallback", "registerSwitchAccountCallback"},
            QZRoleInfo = {"create2", "create"},
        }
        local missing = missingFunctions(rows)
        for class in pairs(rows) do
            if _G[class].new ~= nil then missing[#missing + 1] = class .. ".new" end
        end
        local role = QZRoleInfo:create("u", "r", "n", 1, "s", "z", 1, "us", "k", "t", 0, "p", 0)
        if type(role.retain) ~= "function" then missing[#missing + 1] = "QZRoleInfo:retain" end
        local ok, message = pcall(QZProduct.getRoleID, role)
        return table.concat(missing, " ") .. "|" .. tostring(ok) .. " " .. message:sub(1, 61))"),
              "|false error in function 'lua_quazel_usersystem_QZProduct_getRoleID'");
    // The role made above may still wait in the autorelease pool, which this empties.
    eng::drainAutoreleasePool();
}

} // namespace
