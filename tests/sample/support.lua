-- What the sample's drive files share: taps at the middle of a node, the engine's counts once the
-- garbage is gone and after repeated visits of a screen, and looks at the pixels of a node's box. A drive
-- file loads it from its own folder:
--
--     local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")
local Support = {}

-- Waits until the login screen shows, past the update screen. At the first boot the update restarts the
-- game into its new scripts, and the drive file then starts again.
function Support.loginScreen()
    local LoginScreen = require "screens.login"
    drive.wait(function() return LoginScreen.view ~= nil or #Sample.problems > 0 end, 20)
    assert(#Sample.problems == 0, Sample.problems[1])
    return LoginScreen
end

-- The colour drawn at a share (0 to 1) along the filling of a progress bar of that width, centred on its
-- position: the filling starts 6 points inside the groove.
function Support.alongBar(bar, width, share)
    local middle = bar:getPosition()
    local point = bar:getParent():convertToWorldSpace({ x = middle.x - (width / 2 - 6) + (width - 12) * share,
                                                        y = middle.y })
    return drive.pixel(point.x, point.y)
end

function Support.describe(r, g, b)
    return string.format("(%d, %d, %d)", r, g, b)
end

-- The middle of a node in the world.
function Support.middle(node)
    local size = node:getContentSize()
    return node:convertToWorldSpace({ x = size.width / 2, y = size.height / 2 })
end

-- Taps the middle of a node, and lets two frames pass.
function Support.tap(node)
    local point = Support.middle(node)
    drive.tap(point.x, point.y)
    drive.frames(2)
end

-- Puts a finger down at one world point, moves it to the other in that many even steps, and lifts it
-- there.
function Support.drag(from, to, steps)
    drive.touch("down", from.x, from.y)
    for step = 1, steps do
        drive.touch("move", from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps)
    end
    drive.touch("up", to.x, to.y)
end

-- drive.stats() once what the scripts dropped has been collected and its nodes have gone.
function Support.settled()
    collectgarbage()
    collectgarbage()
    drive.frames(3)
    collectgarbage()
    drive.frames(1)
    return drive.stats()
end

-- Calls visit(true) once, and visit() twice more: the first visit makes what stays for good, such as the
-- glyphs of its texts, and the later ones must leave the objects, textures, touch listeners and handler
-- ids as they found them.
function Support.leavesNothing(visit)
    visit(true)
    local first = Support.settled()
    visit()
    visit()
    local last = Support.settled()
    for _, what in ipairs({ "objects", "textures", "listeners", "handlers" }) do
        assert(last[what] == first[what],
               what .. ": " .. last[what] .. " after the visits, " .. first[what] .. " before")
    end
end

-- Whether some pixel of the node's box, every second one, passes test(r, g, b).
function Support.shows(node, test)
    local box = node:getContentSize()
    for y = 0, box.height - 1, 2 do
        for x = 0, box.width - 1, 2 do
            local point = node:convertToWorldSpace({ x = x, y = y })
            if test(drive.pixel(point.x, point.y)) then
                return true
            end
        end
    end
    return false
end

return Support
