-- data: packs
-- A reload reads the newest packs: a patch written into the update folder over one that the game read
-- from the app is read from there, without a restart.
local files = eng.FileUtils:getInstance()
local scripts = files:getResUpdtDirectory() .. "Script/"

assert(require("Greeting") == "patch 2")
files:createDirectory(scripts)
local file = assert(io.open(scripts .. "Script2", "wb"))
file:write(assert(files:getFileData("extra/Script3")))
file:close()

QZEngineUtil:getInstance():reloadLuaFile()
package.loaded.Greeting = nil
assert(require("Greeting") == "patch 3")
assert(require("Added") == "new in patch 3")

-- So is any file that the game writes over one of the app's that it has read.
local update = files:getResUpdtDirectory()
assert(files:getFileData("extra/WrongKey") ~= "written")
files:createDirectory(update .. "extra/")
assert(QZEngineUtil:getInstance():writeFileStrData(update .. "extra/WrongKey", "written"))
assert(files:getFileData("extra/WrongKey") == "written")
