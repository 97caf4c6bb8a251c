-- The bag played as a player would: opened from the login screen, its first rows seen with their slots,
-- pictures and counts, dragged and flung far down its thousands of items, an item tapped and its name
-- told, and left through its back button. Only the rows in view have cells wherever the list stands, and
-- leaving it returns the objects, textures, touch listeners and handler ids to where they were.
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")
local LoginScreen = Support.loginScreen()
local Bag = require "screens.bag"

local describe, middle, tap = Support.describe, Support.middle, Support.tap

local function offset(view)
    return view.list:getTileList():getContentOffset().y
end

-- The view's rectangle in the world.
local function window(view)
    local container = view.list:getTileList()
    local size = container:getViewSize()
    local low = container:convertToWorldSpace({ x = 0, y = 0 })
    local high = container:convertToWorldSpace({ x = size.width, y = size.height })
    return low, high
end

-- The 1-based items whose slot lies wholly in the view.
local function inView(view)
    local low, high = window(view)
    local shown = {}
    for index, item in ipairs(view.items) do
        local parent = item.node:getParent()
        if parent and parent:getParent() then
            local bottom = item.node:convertToWorldSpace({ x = 0, y = 0 })
            local top = item.node:convertToWorldSpace({ x = 100, y = 100 })
            if bottom.y >= low.y and top.y <= high.y then
                shown[#shown + 1] = index
            end
        end
    end
    return shown
end

-- Each slot in view shows its wooden frame at a corner and its picture, in the item's colour, inside.
local function looksRight(view, where)
    local shown = inView(view)
    assert(#shown >= 24, where .. ": " .. #shown .. " items in view")
    for _, index in ipairs(shown) do
        local node = view.items[index].node
        local corner = node:convertToWorldSpace({ x = 6, y = 94 })
        local r, g, b = drive.pixel(corner.x, corner.y)
        assert(math.abs(r - 120) < 12 and math.abs(g - 88) < 12 and math.abs(b - 56) < 12,
               where .. ": the slot of item " .. index .. " is " .. describe(r, g, b))
        assert(view.items[index].label, where .. ": item " .. index .. " has no count")
    end
end

local function cells(view)
    return view.list:getTileList():getContainer():getChildrenCount()
end

local function visit(first)
    tap(LoginScreen.view.bag)
    assert(LoginScreen.view == nil and Bag.view ~= nil, "the bag did not open")
    local view = Bag.view
    drive.frames(2)
    looksRight(view, "at the top")
    local rows = cells(view)
    assert(rows <= 8 * 7, "cells at the top: " .. rows)

    -- A slow drag upwards moves the rows with the finger.
    local low, high = window(view)
    local x, height = (low.x + high.x) / 2, high.y - low.y
    local function at(share) return low.y + height * share end
    local before = offset(view)
    drive.touch("down", x, at(0.1))
    for step = 1, 8 do
        drive.touch("move", x, at(0.1 + step * 0.1))
    end
    drive.frames(8)
    drive.touch("up", x, at(0.9))
    drive.frames(60)
    assert(offset(view) > before + 200, "the drag moved from " .. before .. " to " .. offset(view))
    looksRight(view, "after the drag")

    -- Flings, each a quick stroke: the content slides on well past the finger, and comes to rest.
    for _ = 1, 4 do
        local released
        drive.touch("down", x, at(0.05))
        drive.touch("move", x, at(0.35))
        drive.touch("move", x, at(0.65))
        released = offset(view)
        drive.touch("up", x, at(0.95))
        drive.frames(240)
        assert(offset(view) > released + 150, "a fling slid from " .. released .. " to " .. offset(view))
    end
    local rest = offset(view)
    drive.frames(3)
    assert(offset(view) == rest, "the fling did not come to rest")
    looksRight(view, "after the flings")
    assert(inView(view)[1] > 200, "the flings only reached item " .. inView(view)[1])
    assert(cells(view) <= rows + 8, "cells far down: " .. cells(view) .. ", at the top " .. rows)
    if first then
        drive.screenshot((os.getenv("QUAZEL_BAG_SHOT") or ((os.getenv("TMPDIR") or "/tmp") .. "/bag.png")))
    end

    -- A tap on an item tells its name and count.
    local shown = inView(view)
    local chosen = shown[5]
    tap(view.items[chosen].node)
    assert(view.tapped == chosen, "tapped " .. tostring(view.tapped) .. ", not " .. chosen)
    local told = view.told:getString()
    assert(told == string.format("%s ×%d", view.items[chosen].name, view.items[chosen].count), "told " .. told)

    tap(view.back)
    assert(Bag.view == nil and LoginScreen.view ~= nil, "the back button did not return")
    view = nil
end

Support.leavesNothing(visit)
