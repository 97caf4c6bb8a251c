-- The driver's own calls, and the errors they raise for a mistake of the scenario.
local function fails(pattern, ...)
    local ok, message = pcall(...)
    assert(not ok and message:find(pattern, 1, true), tostring(message))
end

-- Java results of each kind, and an exception as an error.
assert(drive.java("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "-42") == -42)
assert(drive.java("java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", "TRUE") == true)
assert(drive.java("java/lang/String", "valueOf", "(D)Ljava/lang/String;", 1.5) == "1.5")
assert(drive.java("java/lang/Long", "signum", "(J)I", -2 ^ 62) == -1)
fails("NumberFormatException", drive.java, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "x")
fails("no class", drive.java, "no/Such", "m", "()V")
fails("no static method", drive.java, "java/lang/Integer", "parseInt", "()I")
fails("takes 1 arguments, not 0", drive.java, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I")
fails("a signature", drive.java, "java/lang/Integer", "valueOf", "(Ljava/lang/Object;)I", "1")
for _, number in ipairs({2 ^ 31, -2 ^ 31 - 1, 0 / 0, 1 / 0}) do
    fails("out of the parameter's range", drive.java, "java/lang/Integer", "signum", "(I)I", number)
end

fails("a count of frames", drive.frames, 0 / 0)
fails("a count of frames", drive.frames, -1)
fails("milliseconds of a frame", drive.frames, 1, 1 / 0)
fails("not true after 0.05 s", drive.wait, function() return false end, 0.05)

local frames = 0
eng.Scheduler:getInstance():schedule(function() frames = frames + 1 end, 0)
drive.wait(function() return frames >= 3 end)
local scene = drive.scene()
assert(eng.Director:getInstance():getRunningScene() == scene)
local before = drive.stats()
assert(before.objects > 0 and before.handlers >= 1)
