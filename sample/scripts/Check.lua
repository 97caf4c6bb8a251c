-- Runs before the game when the start is to be checked: makes sure that the library offers what the
-- game needs to reach its server.
local Sample = require "Sample"

local missing = {}
for _, name in ipairs({ "CLuaSessionManager", "CLuaCdeOutgoing", "CLuaCdeSerializestream",
                        "CDELuaMessageHandler" }) do
    if _G[name] == nil then
        table.insert(missing, name)
    end
end

if #missing == 0 then
    Sample.note("check", "the network API is there")
else
    Sample.fail("check", "the library lacks " .. table.concat(missing, ", "))
end
