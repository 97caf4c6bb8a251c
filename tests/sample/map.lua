-- The map played as a player would: opened from the login screen, its tiles drawn from the map file, a
-- tap on an open cell across the river that the hero walks to step by step, a tap on the pond that
-- takes the hero as far as its route goes, and left through its back button. Leaving it returns the
-- objects, textures, touch listeners and handler ids to where they were.
local MapScreen = require "screens.map"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

local describe, tap = Support.describe, Support.tap
local LoginScreen = Support.loginScreen()

-- Taps a cell, and waits until the hero has ended its walk there.
local function walkTo(view, cell, expected)
    local walks = view.walks
    local at = MapScreen.worldOf(view, cell)
    drive.tap(at.x, at.y)
    drive.wait(function() return view.walks > walks end, 10)
    assert(view.cell.x == expected.x and view.cell.y == expected.y,
           string.format("the hero stands at (%d, %d), not (%d, %d)", view.cell.x, view.cell.y, expected.x,
                         expected.y))
    local last = view.route[#view.route]
    assert(last.x == expected.x and last.y == expected.y, "the route ends elsewhere")
    local stands = view.hero:getPosition()
    local middle = MapScreen.worldOf(view, expected)
    local feet = view.hero:getParent():convertToWorldSpace(stands)
    assert(math.abs(feet.x - middle.x) < 1 and math.abs(feet.y - middle.y) < 1, "the hero is not on its cell")
end

local function visit()
    tap(LoginScreen.view.map)
    local view = MapScreen.view
    assert(LoginScreen.view == nil and view ~= nil, "the map did not open")
    drive.frames(1)

    -- Water, grass and road are drawn in their colours.
    local function colourAt(cell)
        local at = MapScreen.worldOf(view, cell)
        return drive.pixel(at.x, at.y)
    end
    local r, g, b = colourAt({ x = 15, y = 3 })
    assert(b > r + 80 and b > g, "the river: " .. describe(r, g, b))
    r, g, b = colourAt({ x = 8, y = 3 })
    assert(g > r + 40 and g > b + 60, "the grass: " .. describe(r, g, b))
    r, g, b = colourAt({ x = 10, y = 7 })
    assert(r > 200 and g > 180 and b > 120 and b < 170, "the road: " .. describe(r, g, b))

    -- Across the river by the bridge, past the rocks' gap; every step goes to a neighbouring open cell.
    local from = view.cell
    walkTo(view, { x = 20, y = 2 }, { x = 20, y = 2 })
    local finder = MapAStar:getInstance():create(1)
    local x, y = from.x, from.y
    for _, step in ipairs(view.route) do
        local value = finder:getPointType(step.x, step.y)
        assert(math.abs(step.x - x) <= 1 and math.abs(step.y - y) <= 1, "a step leaps")
        assert(value == 1 or value > 3, string.format("a step on a blocked cell (%d, %d)", step.x, step.y))
        x, y = step.x, step.y
    end
    assert(#view.route >= 18, "the route is too short to cross the bridge: " .. #view.route)

    -- The pond is blocked: the hero stops on the last open cell of the line back toward it.
    walkTo(view, { x = 22, y = 11 }, { x = 20, y = 9 })

    tap(view.back)
    assert(MapScreen.view == nil and LoginScreen.view ~= nil, "the back button did not return")
end

Support.leavesNothing(visit)
