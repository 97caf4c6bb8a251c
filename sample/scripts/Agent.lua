-- The first module of the game, from the boot pack: it reports script errors and opens the journal.
-- Only what it requires travels with it in that pack.
local Sample = require "Sample"

-- The library calls this with the error of any script that it runs or calls back.
function __errorTraceback__(message)
    local text = tostring(message)
    LuaLogE("[LUA ERROR] " .. text .. "\n" .. debug.traceback("", 2))
    Sample.fail("script", text)
    return message
end

Sample.note("agent", "script type " .. Quazel:getLuaScriptType())
