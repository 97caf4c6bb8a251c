-- The news played as a player would: opened from the login screen, its first notice at the top and on
-- the card, a notice tapped, the list dragged and flung a long way with only the cells of the view made,
-- a notice tapped down there, and left through its back button. Leaving it returns the objects,
-- textures, touch listeners and handler ids to where they were. With QUAZEL_SHOTS set, it leaves a
-- screenshot news.png there.
local Art = require "Art"
local News = require "screens.news"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

local describe, middle, tap = Support.describe, Support.middle, Support.tap
local LoginScreen = Support.loginScreen()

local function visit(first)
    tap(LoginScreen.view.news)
    assert(LoginScreen.view == nil and News.view ~= nil, "the news did not open")
    local view = News.view
    local list = view.list
    local table = list:getTableView()
    local size = list:getViewSize()
    local bottom = list:convertToWorldSpace({ x = 0, y = 0 })
    local top = list:convertToWorldSpace({ x = size.width, y = size.height })

    -- A spot on an item's background, left of its texts.
    local function spot(number)
        return view.items[number]:convertToWorldSpace({ x = 30, y = 40 })
    end
    local function inView(point)
        return point.y > bottom.y + 2 and point.y < top.y - 2
    end
    -- The first notice stands at the top, marked and shown on the card; the second in its own tint.
    local at = spot(1)
    assert(inView(at) and at.y > top.y - (top.y - bottom.y) / 5, "the first notice is not at the top")
    -- Marked, its parchment is yellow; else pale.
    local function marked(number)
        local r, g, b = drive.pixel(spot(number).x, spot(number).y)
        assert(r > 200 and g > 180, "notice " .. number .. " has no parchment: " .. describe(r, g, b))
        return b < 136
    end
    assert(marked(1) and not marked(2), "the first notice is not the marked one")
    assert(view.card.title:getString() == News.notices[1].title, "the card shows " .. view.card.title:getString())

    tap(view.items[2])
    assert(#view.tapped == 1 and view.tapped[1] == 2, "the tap reported " .. tostring(view.tapped[1]))
    assert(view.card.title:getString() == News.notices[2].title, "the card shows " .. view.card.title:getString())
    assert(marked(2) and not marked(1), "the tapped notice is not the marked one")

    -- A slow drag upwards, held still before the lift, moves the list with the finger.
    local offset = table:getContentOffset().y
    local x = (bottom.x + top.x) / 2
    local from, to = bottom.y + (top.y - bottom.y) * 0.2, bottom.y + (top.y - bottom.y) * 0.8
    drive.touch("down", x, from)
    for step = 1, 6 do
        drive.touch("move", x, from + (to - from) * step / 6)
    end
    drive.touch("move", x, to)
    drive.touch("up", x, to)
    drive.frames(60)
    local dragged = table:getContentOffset().y
    assert(math.abs(dragged - offset - (to - from) / Art.scale()) < 2,
           "the drag moved the list from " .. offset .. " to " .. dragged)

    -- Flings: quick moves that the list slides on from, to its foot.
    for _ = 1, 4 do
        drive.touch("down", x, from)
        drive.touch("move", x, from + 20)
        drive.touch("move", x, from + 60)
        drive.touch("move", x, to)
        drive.touch("up", x, to)
        drive.frames(90)
    end
    assert(table:getContentOffset().y > -2, "the flings left the list at " .. table:getContentOffset().y)
    assert(#view.tapped == 1, "a drag tapped a notice")
    local last = #News.notices
    assert(inView(spot(last)) and not inView(spot(1)), "the last notice is not in view")
    assert(view.read:getString() == "Read down to notice " .. last .. " of " .. last,
           "the line under the list: " .. view.read:getString())
    assert(table:getCellsInUseCount() + table:getFreeCellCount() <= 7,
           table:getCellsInUseCount() .. " cells in use and " .. table:getFreeCellCount() .. " free")
    if first and os.getenv("QUAZEL_SHOTS") then
        drive.screenshot(os.getenv("QUAZEL_SHOTS") .. "/news-foot.png")
    end

    -- A tap on a notice down there.
    local number = last - 2
    tap(view.items[number])
    assert(view.tapped[2] == number, "the tap reported " .. tostring(view.tapped[2]))
    assert(view.card.title:getString() == News.notices[number].title, "the card shows " .. view.card.title:getString())
    if first and os.getenv("QUAZEL_SHOTS") then
        list:setCurrentIndexLua(7, false, true)
        tap(view.items[8])
        drive.frames(2)
        drive.screenshot(os.getenv("QUAZEL_SHOTS") .. "/news.png")
    end

    tap(view.back)
    assert(News.view == nil and LoginScreen.view ~= nil, "the back button did not return")
end

Support.leavesNothing(visit)
