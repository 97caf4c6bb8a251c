-- A restart while a file task is at work: the worker finishes on its own copies, and the old state's
-- function is never called.
local root = eng.FileUtils:getInstance():getWritablePath()
local files = eng.FileUtils:getInstance()

if drive.boots == 1 then
    local file = assert(io.open(root .. "big.part", "wb"))
    file:write(string.rep("0123456789abcdef", 1024 * 1024))
    file:close()
    MD5FileTask:create():fileMD5Asyn(root .. "big.part", "", root .. "big.bin", "", function()
        io.open(root .. "called", "wb"):close()
    end)
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

drive.wait(function() return not files:isFileExist(root .. "big.part") end)
local moved = assert(io.open(root .. "big.bin", "rb"))
assert(moved:seek("end") == 16 * 1024 * 1024)
moved:close()
-- Past the second after which the old callback would have run.
drive.frames(90)
assert(not files:isFileExist(root .. "called"), "the old state was called")
