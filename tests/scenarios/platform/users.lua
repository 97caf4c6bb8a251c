-- The user system through the app's Java side, whose stand-in answers each request on a thread of its
-- own; results that were on their way when the game restarted reach none of the old game's handlers.
local USERS = "com/mirovale/jni/usersystem/UserSystemManager"
local CALLBACK = "com/mirovale/jni/usersystem/UserSystemCallback"
local RESULT = "(ILjava/lang/String;)V"
local store = StoreManager:getInstance()
local users = UserSystemManager:getInstance()

local function role(name)
    return QZRoleInfo:create2("u1", "r1", name, 12, "s1", "Zone", 3, "us", "", "t0", 0, "", 0, 1, 2, 3)
end

local function item(id)
    return QZItemInfo:create(id, "Gems", "o1", 600, 60, "", "Six hundred", "", "CNY")
end

if drive.boots == 1 then
    -- The store outlasts the restart; the old game's handlers would mark it.
    store:setInt("old_handler_ran", 0)
    local function old()
        store:setInt("old_handler_ran", 1)
    end
    users:registerLoginCallback(old)
    users:registerExtraApiCallBack(old)
    drive.java(USERS, "setAnswering", "(Z)V", false)
    users:purchase(QZProduct:create(old, role("Old"), item("old")), 1)
    drive.java(CALLBACK, "nativeLoginCallback", RESULT, 0, "before")
    drive.java(CALLBACK, "nativePurchaseCallback", RESULT, 0, "before")
    Quazel:getInstance():purgeGame()
    drive.java(CALLBACK, "nativeExtraCallback", RESULT, 0, "during")
    drive.frames(1)
    error("the restart did not happen")
end

drive.java(CALLBACK, "nativeExtraCallback", RESULT, 0, "after")
drive.frames(12)
assert(store:getInt("old_handler_ran") == 0, "a handler of the old game ran")
drive.java(USERS, "takeRequests", "()Ljava/lang/String;")
drive.java(USERS, "setAnswering", "(Z)V", true)

local heard = {}
users:registerLoginCallback(function(result) heard.login = result.c2lua_json end)
users:login()
drive.wait(function() return heard.login end)
assert(heard.login:find('"userid":"local-player"', 1, true), heard.login)
assert(users:isLogined())

users:purchase(QZProduct:create(function(result) heard.purchase = result.c2lua_json end, role("Ann 😀"),
                                item("gem 💎")), 2)
drive.wait(function() return heard.purchase end)
assert(heard.purchase:find('"productid":"gem 💎"', 1, true), heard.purchase)
local sent = drive.java(USERS, "takeRequests", "()Ljava/lang/String;")
assert(sent:find('purchase 2 {"iteminfo":{"amount":600,"description":"Six hundred",', 1, true), sent)
assert(sent:find('"rolename":"Ann 😀","serverid":"s1","sex":1,', 1, true), sent)

-- Texts cross as they are, emoji included, and extra results need no delay.
users:registerExtraApiCallBack(function(result) heard.extra = result.c2lua_json end)
drive.java(CALLBACK, "nativeExtraCallback", RESULT, 7, "名前 😀")
drive.frames(1)
assert(heard.extra == "名前 😀", heard.extra)

-- The other natives of the callback class are found under their names too, and the account results
-- reach their handlers whatever their code.
users:registerSwitchAccountCallback(function(result) heard.switch = result.c2lua_json end)
users:registerChangeAccountCallback(function(result) heard.change = result.c2lua_json end)
drive.java(CALLBACK, "nativeOpenUserCenterCallback", RESULT, 0, "centre")
drive.java(CALLBACK, "nativeSwitchAccountCallback", RESULT, 4, "switched")
drive.java(CALLBACK, "nativeChangeAccountCallback", RESULT, 5, "changed")
drive.wait(function() return heard.switch and heard.change end)
assert(heard.switch == "switched" and heard.change == "changed", tostring(heard.switch))

users:registerLogoutCallback(function(...) heard.logout = select("#", ...) end)
users:logout()
drive.wait(function() return heard.logout end)
assert(heard.logout == 0 and not users:isLogined())
