-- The shop played as a player would: opened from the login screen, its first page of goods and its lit
-- first dot seen, swiped page by page (a short drag springs back, a fling turns one page, and the list
-- only ever holds the window of three pages), a good chosen by a tap and bought through the payment
-- service of the Java side, and left through its back button.
-- Leaving it returns the objects, textures, touch listeners and handler ids to where they were. With
-- QUAZEL_SHOP_SHOT set, it leaves a screenshot of the shop there.
local Shop = require "screens.shop"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

local describe, tap = Support.describe, Support.tap
local LoginScreen = Support.loginScreen()

local function visit()
    tap(LoginScreen.view.shop)
    assert(LoginScreen.view == nil and Shop.view ~= nil, "the shop did not open")
    local view = Shop.view
    local list = view.list
    local size = list:getViewSize()
    drive.frames(2)

    -- Where a point of the pages, or of the dot row under them, lies in the world.
    local function onPages(x, y)
        return list:getScrollView():convertToWorldSpace({ x = x, y = y })
    end
    local function dot(page)
        local node = list:getChildByTag(page - 1 + 100)
        return node:getParent():convertToWorldSpace(node:getPosition())
    end
    local function lit(page)
        local point = dot(page)
        local r, g, b = drive.pixel(point.x, point.y)
        return r > 200 and g > 150 and b < 130, describe(r, g, b)
    end
    -- A card's face, at its upper left, away from its picture and its texts.
    local function face(index)
        local column = (index - 1) % 5
        local row = math.floor(((index - 1) % 10) / 5)
        local width = (size.width - 40) / 5
        local height = (size.height - 10) / 2
        return onPages(column * (width + 10) + 14, (1 - row) * (height + 10) + height - 14)
    end

    local on, text = lit(1)
    assert(on, "the first dot: " .. text)
    on, text = lit(2)
    assert(not on, "the second dot: " .. text)
    local point = face(1)
    local r, g, b = drive.pixel(point.x, point.y)
    assert(r > 200 and g > 170 and b > 120, "the first card's parchment: " .. describe(r, g, b))

    local function swipe(fromX, toX, steps)
        local from, to = onPages(fromX, size.height / 2), onPages(toX, size.height / 2)
        Support.drag(from, to, steps)
        drive.frames(30)
    end
    -- A short drag springs back; a long one turns a page, and the window follows it.
    swipe(600, 540, 3)
    assert(list:getCurrentPage() == 0 and view.changes == 0, "a short drag turned the page")
    swipe(600, 300, 6)
    assert(list:getCurrentPageLua() == 2 and view.changes == 1, "a swipe left the list on " .. list:getCurrentPageLua())
    on, text = lit(2)
    assert(on, "the second dot after the swipe: " .. text)
    assert(list:getScrollLayer():getChildrenCount() == 30, "attached: " .. list:getScrollLayer():getChildrenCount())
    -- A fling turns one page only.
    swipe(800, 20, 2)
    assert(list:getCurrentPageLua() == 3 and view.changes == 2, "the fling reached page " .. list:getCurrentPageLua())
    assert(list:getScrollLayer():getChildrenCount() <= 30, "more than three pages attached")

    -- A tap on the fourth good of the third page chooses good 24, whose card turns golden.
    point = face(24)
    drive.tap(point.x, point.y)
    drive.frames(2)
    assert(view.chosen == 24, "chosen: " .. tostring(view.chosen))
    assert(view.line:getString():find("Red shield 24", 1, true), "the line tells " .. view.line:getString())
    r, g, b = drive.pixel(point.x, point.y)
    assert(r > 230 and g > 190 and b < 170, "the chosen card: " .. describe(r, g, b))
    tap(view.buy)
    drive.wait(function() return view.line:getString():find("Bought", 1, true) ~= nil end)
    assert(view.line:getString() == "Bought: Red shield 24", view.line:getString())
    assert(Sample.done.purchase == "Red shield 24, bought", Sample.done.purchase)
    local sent = drive.java("com/mirovale/jni/usersystem/UserSystemManager", "takeRequests", "()Ljava/lang/String;")
    assert(sent:find('"productid":"good-24"', 1, true), sent)
    local shot = os.getenv("QUAZEL_SHOP_SHOT")
    if shot then
        drive.screenshot(shot)
    end

    -- Back to the first page, where the chosen good is out of the window.
    swipe(100, 500, 4)
    swipe(100, 500, 4)
    assert(list:getCurrentPage() == 0 and view.changes == 4, "back on page " .. list:getCurrentPage())

    tap(view.back)
    assert(Shop.view == nil and LoginScreen.view ~= nil, "the back button did not return")
end

Support.leavesNothing(visit)
