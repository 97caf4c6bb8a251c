-- The counts of drive.stats() once what the scripts dropped is gone: collections around the frames at
-- whose end the engine releases it. A scenario loads it with
-- dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/settled.lua").
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "expect.lua")

local Settled = {}

function Settled.stats()
    collectgarbage()
    drive.frames(2)
    collectgarbage()
    drive.frames(1)
    return drive.stats()
end

-- Fails unless each named count is again what it was in `before`.
function Settled.expectAsBefore(before, names)
    local after = Settled.stats()
    for _, name in ipairs(names) do
        expect(after[name], before[name], name)
    end
end

return Settled
