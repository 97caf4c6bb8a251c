-- A short tour of the sample without a window, for the launcher's --drive: it lets the game boot, log
-- in, look its hero up and receive the server's notice, then reports each step, and where the
-- screenshots of the screen are: as it was first drawn, and at the end. They go into the folder that
-- QUAZEL_TOUR_SHOTS names, or else into quazel-tour in the temporary folder. The tour fails when a step
-- is missing or the game met a problem.
local steps = { "agent", "check", "main", "connected", "login", "hero", "notice" }
local deadline = millisecondNow() + 10000
local shots = os.getenv("QUAZEL_TOUR_SHOTS") or ((os.getenv("TMPDIR") or "/tmp") .. "/quazel-tour")
-- With its closing slash, the last folder is made too.
eng.FileUtils:getInstance():createDirectory(shots .. "/")

drive.frames(1)
drive.screenshot(shots .. "/first.png")

local function settled()
    if #Sample.problems > 0 or millisecondNow() > deadline then
        return true
    end
    for _, step in ipairs(steps) do
        if Sample.done[step] == nil then
            return false
        end
    end
    return true
end

drive.wait(settled, 15)
-- Long enough for the last marker to settle.
drive.frames(30)
drive.screenshot(shots .. "/login.png")

local missing = {}
print("The sample's tour:")
for _, step in ipairs(steps) do
    local detail = Sample.done[step]
    print(string.format("  %-10s %s", step, detail or "did not happen"))
    if detail == nil then
        table.insert(missing, step)
    end
end
for _, problem in ipairs(Sample.problems) do
    print("  problem    " .. problem)
end
print("Screenshots: " .. shots .. "/first.png and " .. shots .. "/login.png")
if #missing > 0 or #Sample.problems > 0 then
    error("the tour did not end well", 0)
end
print("All steps done.")
