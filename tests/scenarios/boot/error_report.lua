-- An error in a handler, with no handler of the scripts' own, reaches the crash agent once.
local record = eng.FileUtils:getInstance():getWritablePath() .. "crash-agent.txt"
local scheduler = eng.Scheduler:getInstance()
local id
id = scheduler:schedule(function() error("broken 100% %s") end, 0)
drive.frames(3)
scheduler:unschedule(id)
BuglyLuaAgent:printLog(7, "mine", "a %d line")
local lines = {}
for line in io.lines(record) do lines[#lines + 1] = line end
assert(#lines == 2, table.concat(lines, "\n"))
assert(lines[1]:match("^log\t5\tc\t%[LUA ERROR%] .*broken 100%% %%s$"), lines[1])
assert(lines[2] == "log\t0\tmine\ta %d line", lines[2])
