-- data: packs
-- The game boots from the app's packs: Agent from the boot pack, then the main pack with the app's
-- own patch over it. A module is served from the packs once.
assert(booted == "Agent Check Main", booted)
assert(Quazel:getLuaScriptType() == 1 and Quazel:getLuaDirectory() == "Script/")
assert(require("Greeting") == "patch 2")

package.loaded.Greeting = nil
local found, message = pcall(require, "Greeting")
assert(not found and message:find("module 'Greeting' not found", 1, true), message)

-- The scripts can read the packs again; what was required comes back once more.
QZEngineUtil:getInstance():reloadLuaFile()
package.loaded.Greeting = nil
assert(require("Greeting") == "patch 2")
