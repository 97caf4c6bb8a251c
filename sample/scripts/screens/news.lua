-- The news: the server's notices, the newest first, in a list that a drag or a fling moves up and down.
-- Each notice is an item built once, with its kind, its title, its day and the start of its text; the
-- list moves each into the cell that shows it. A tap on a notice marks it and shows it whole on the card
-- at the right; the line under the list tells how far down the player has read. A back button returns to
-- the screen that opened it.
local Art = require "Art"

local INK = Art.INK
local FONT = "Font/MicrosoftYaHei.ttf"
local VIEW = { width = 520, height = 440 }
local CELL = { width = 520, height = 80 }
-- The items' backgrounds: two tints in turn, and a brighter one for the notice shown on the card.
local TINTS = { { r = 238, g = 224, b = 196 }, { r = 222, g = 206, b = 176 } }
local MARKED = { r = 255, g = 236, b = 150 }
-- The colour of each kind's name.
local KINDS = {
    Event = { r = 46, g = 128, b = 70 },
    Maintenance = { r = 170, g = 60, b = 40 },
    Update = { r = 40, g = 96, b = 170 },
    Market = { r = 150, g = 96, b = 20 },
}

-- The notices of one season; the server sends the same few every season, with a new day.
local SEASON = {
    { "Event", "The harvest fair opens", "Bring your turnips to the meadow: the biggest wins a golden hoe." },
    { "Maintenance", "Servers rest at dawn", "The realm sleeps for one hour at dawn while the smiths mend its walls." },
    { "Update", "New quests in the hills", "Three shepherds need help with wolves, ghosts and one very loud goat." },
    { "Market", "Potions at half price", "Healing potions cost half their gold until the moon is full again." },
    { "Event", "Lantern night", "Light a lantern by the river and make a wish; the fish are listening." },
    { "Update", "Guild banners", "Guilds may now raise a banner of their own colours over their hall." },
    { "Maintenance", "Chat grows quieter", "Lines longer than a scroll are cut short, so that the chat stays readable." },
    { "Market", "Traders from the east", "Silk, spices and a mysterious box arrive at the market square." },
    { "Event", "The great race", "Saddle your pony: the race around the lake starts at noon." },
    { "Update", "Heroes rest better", "Sleeping at an inn now heals all wounds, even those of pride." },
    { "Market", "Smiths buy old swords", "Bring rusty blades to the forge and trade them for shiny coins." },
    { "Event", "Snow in the mountains", "The passes are white: wear a warm cloak before you climb." },
}
local SEASONS = 3

-- News.notices: every notice, the newest first: kind, title, day and text.
-- News.view holds the screen's nodes while it is shown, and is nil otherwise: back, list, items (the item
-- node of each notice, by number), backgrounds (their backgrounds), card (title and text, the card's
-- labels), read (the line under the list), marked (the number of the notice on the card) and tapped (the
-- numbers that taps reported, in order).
local News = { notices = {} }
for season = SEASONS, 1, -1 do
    for index = #SEASON, 1, -1 do
        local entry = SEASON[index]
        table.insert(News.notices, { kind = entry[1], title = entry[2], text = entry[3],
                                     day = (season - 1) * 30 + index * 2 })
    end
end

-- A line of text on one row, that colour and size, its left end at its position.
local function line(text, size, color)
    local label = eng.Label:create(text, FONT, size, { width = 0, height = 0 }, 0, 0)
    label:setColor(color)
    label:setAnchorPoint(0, 0.5)
    return label
end

-- The item of a notice: a node of the cell's size, its background a panel in the notice's tint.
local function item(number, notice, view)
    local node = eng.Node:create()
    node:setContentSize(CELL.width, CELL.height)
    local background = Art.panel(CELL.width - 8, CELL.height - 6)
    background:setColor(TINTS[number % 2 + 1])
    background:setPosition(CELL.width / 2, CELL.height / 2)
    node:addChild(background)
    local kind = line(notice.kind, 16, KINDS[notice.kind])
    kind:setPosition(22, 56)
    node:addChild(kind)
    local title = line(notice.title, 22, INK)
    title:setPosition(130, 56)
    node:addChild(title)
    local day = line("Day " .. notice.day, 16, { r = 128, g = 96, b = 64 })
    day:setAnchorPoint(1, 0.5)
    day:setPosition(CELL.width - 22, 56)
    node:addChild(day)
    local start = notice.text:sub(1, 52) .. (#notice.text > 52 and "..." or "")
    local summary = line(start, 16, { r = 110, g = 80, b = 50 })
    summary:setPosition(22, 24)
    node:addChild(summary)
    view.backgrounds[number] = background
    return node
end

-- Shows the notice on the card and marks its item.
local function mark(view, number)
    if view.marked then
        view.backgrounds[view.marked]:setColor(TINTS[view.marked % 2 + 1])
    end
    view.marked = number
    view.backgrounds[number]:setColor(MARKED)
    local notice = News.notices[number]
    view.card.title:setString(notice.title)
    view.card.text:setString(notice.text .. "\n\n" .. notice.kind .. ", day " .. notice.day)
end

local function build(onBack)
    local scene = eng.Scene:create()
    local view = { items = {}, backgrounds = {}, tapped = {}, card = {} }
    local panel
    panel, view.back = Art.page(scene, "News", function()
        News.view = nil
        onBack()
    end)

    local items = QZArray:create()
    for number, notice in ipairs(News.notices) do
        view.items[number] = item(number, notice, view)
        items:addObject(view.items[number])
    end
    view.list = QZList:create(items, VIEW, CELL, 1)
    view.list:setAnchorPoint({ x = 0, y = 0 })
    view.list:setPosition(40, 60)
    panel:addChild(view.list)
    view.list:registerItemTapScriptFunc(function(map)
        table.insert(view.tapped, map.itemTapIndex)
        mark(view, map.itemTapIndex)
    end)

    view.read = Art.label("", 18, INK)
    view.read:setPosition(40 + VIEW.width / 2, 36)
    panel:addChild(view.read)
    local function readTo(number)
        view.read:setString(string.format("Read down to notice %d of %d", number, #News.notices))
    end
    readTo(math.floor(VIEW.height / CELL.height) + 1)
    -- The far edge's notice, from 1; 0 once it lies past the last one.
    view.list:registerIntervalScriptFunc(1, function(map)
        readTo(map.triggerIndex > 0 and map.triggerIndex or #News.notices)
    end)

    local card = Art.panel(300, 460)
    card:setColor({ r = 222, g = 206, b = 176 })
    card:setPosition(730, 280)
    panel:addChild(card)
    view.card.title = Art.label("", 24, INK, 260)
    view.card.title:setPosition(150, 400)
    card:addChild(view.card.title)
    view.card.text = Art.label("", 19, INK, 260)
    view.card.text:setPosition(150, 240)
    card:addChild(view.card.text)
    mark(view, 1)

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Shows the news in place of the running screen; its back button calls onBack(), which shows another
-- screen.
function News.show(onBack)
    News.view = build(onBack)
end

return News
