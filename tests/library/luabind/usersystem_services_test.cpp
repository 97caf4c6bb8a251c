/*
 * Runs one Lua script against the service classes and reduces its findings to a single string. A
 * helper script first defines missingFunctions, which checks a table of names against the bound
 * classes, and further checks append to the same list. The result joins that list, the success
 * flag of a deliberately wrong call and the start of its error message, so one comparison covers
 * them all.
 */
#include "engine/core/ref.h"
#include "tests/library/luabind/class_rows.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// The analytics, notification, push, share and camera classes hold their functions, the manual step's
// included, and `new` only where they have one; a call on something else names the binding.
TEST(ServiceBindings, EachClassHasItsFunctionsAndOnlyTheCameraHasNew) {
    // Must run first: it defines the global missingFunctions that the next script calls, and the
    // Lua state keeps it between the two runs.
    runLua(kMissingFunctions);
    // With nothing missing, the string starts at the bar. The message is cut to 63 characters,
    // which ends exactly at the full stop after the quoted binding name.
    EXPECT_EQ(runLua(R"(
        local rows = {
            QZAnalyzer = {"confirmPay", "setIsDataStatEnabled", "AppSessionEnd", "getCheckVersionUrl",
                "AppSessionStart", "logEvent", "setIsLogEnabled", "tqLoginLog", "tqPayLog", "preparePay"},
            QZCameraManager = {"openAlbum", "openCamera", "new", "getInstance", "unregisterHandler",
                "registerCapturedHandler"},
            QZPushNotificationCenter = {"addLocalNotificationAtNextTime", "addLocalNotificationSinceTime",
                "removeAllNotificationForLua", "setNotificationSoundName", "active", "excuteNotificationHandle",
                "setInvalidNotificationTimeInterval", "getInstance", "registerNotificationHandle"},
            QZSocialManager = {"deauthorize", "send", "getInstance", "registerSharedCallBackScriptFunc"},
            QZJPushManager = {"setTagAndAlias", "getInstance"},
        }
        local missing = missingFunctions(rows)
        for _, class in ipairs({"QZAnalyzer", "QZPushNotificationCenter", "QZSocialManager", "QZJPushManager"}) do
            if _G[class].new ~= nil then missing[#missing + 1] = class .. ".new" end
        end
        -- A manager made with new is one of its own, safe to use.
        local separate = QZCameraManager:new()
        if separate == QZCameraManager:getInstance() then missing[#missing + 1] = "a separate camera" end
        separate:registerCapturedHandler(function() end)
        if QZSocialManager:getInstance() ~= QZSocialManager:getInstance() then
            missing[#missing + 1] = "one share manager"
        end
        local ok, message = pcall(QZSocialManager.send, QZCameraManager:getInstance(), "x")
        return table.concat(missing, " ") .. "|" .. tostring(ok) .. " " .. message:sub(1, 63))"),
              "|false error in function 'lua_quazel_usersystem_QZSocialManager_send'.");
    // Lets go of the autoreleased objects, so that none lingers into the next test.
    eng::drainAutoreleasePool();
}

} // namespace
