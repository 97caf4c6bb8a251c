-- The bag: several thousand items in a tile list of eight to a row, each a slot with its picture, a
-- potion, a key or a letter in a colour of its own, and how many of it the bag holds. A drag or a fling
-- scrolls the rows; a tap on an item tells its name and count above the list. Only the rows in view have
-- cells, and an item gets its count's label only once it first comes into view. A back button returns
-- to the screen that opened it.
local Art = require "Art"

local INK = Art.INK
local ITEMS = 3000
local PER_ROW, SLOT, GAP = 8, 100, 5
local VIEW = { width = (SLOT + GAP) * PER_ROW, height = 440 }
local SLOT_COLOUR = { r = 120, g = 88, b = 56 }
local COUNT_COLOUR = Art.CREAM

local COLOURS = {
    { "Crimson", { r = 230, g = 70, b = 60 } },
    { "Amber", { r = 240, g = 170, b = 50 } },
    { "Meadow", { r = 110, g = 200, b = 80 } },
    { "Sky", { r = 90, g = 160, b = 240 } },
    { "Violet", { r = 170, g = 100, b = 220 } },
    { "Pearl", { r = 240, g = 235, b = 220 } },
    { "Dusk", { r = 90, g = 90, b = 140 } },
}
local KINDS = {
    { "potion", function() return Art.sprite(Art.potion) end },
    { "key", function() return Art.icon("marker.login") end },
    { "letter", function() return Art.icon("marker.notice") end },
}

-- Bag.view holds the screen's widgets while it is shown, and is nil otherwise: back, list (the tile
-- list), told (the line that tells the item tapped last), tapped (its 1-based index, or nil) and items
-- (name and count of each item, by 1-based index).
local Bag = {}

-- The name and count of the 1-based item, the same at every visit.
local function describe(index)
    local colour = COLOURS[(index * 5) % #COLOURS + 1]
    local kind = KINDS[(index * 3 + math.floor(index / 7)) % #KINDS + 1]
    return { name = colour[1] .. " " .. kind[1], count = (index * 37) % 99 + 1, colour = colour[2], kind = kind }
end

local function slot(item)
    local node = eng.ColorNode:create()
    node:setContentSize(SLOT, SLOT)
    node:setColor(SLOT_COLOUR)
    local picture = item.kind[2]()
    local size = picture:getContentSize()
    picture:setScale(64 / math.max(size.width, size.height))
    picture:setPosition(SLOT / 2, SLOT / 2 + 6)
    picture:setColor(item.colour)
    node:addChild(picture)
    return node
end

local function build(onBack)
    local scene = eng.Scene:create()
    local view = { items = {} }
    local panel
    panel, view.back = Art.page(scene, "Bag", function()
        Bag.view = nil
        onBack()
    end)
    view.told = Art.label("Tap an item to see what it is", 24, INK)
    view.told:setPosition(560, 500)
    panel:addChild(view.told)

    local nodes = QZArray:createWithCapacity(ITEMS)
    for index = 1, ITEMS do
        local item = describe(index)
        view.items[index] = item
        item.node = slot(item)
        nodes:addObject(item.node)
    end
    view.list = QZTileList:create(nodes, VIEW, SLOT, PER_ROW, GAP, false)
    view.list:setPosition(30, 30)
    panel:addChild(view.list)

    -- Counts are labelled as their items come into view, with a row to spare on each side.
    view.list:registerItemCreateFunc(-1, function(map)
        for index = math.max(1, map.startIndex - PER_ROW), math.min(ITEMS, map.endIndex + PER_ROW) do
            local item = view.items[index]
            if not item.label then
                item.label = Art.label("×" .. item.count, 20, COUNT_COLOUR)
                item.label:setPosition(SLOT - 24, 14)
                item.node:addChild(item.label)
            end
        end
    end)
    view.list:registerItemTapScriptFunc(function(map)
        local item = view.items[map.itemTapIndex]
        view.tapped = map.itemTapIndex
        view.told:setString(string.format("%s ×%d", item.name, item.count))
    end)
    view.list:getTileList():updateItemCreateIndex()

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Shows the bag in place of the running screen; its back button calls onBack(), which shows another
-- screen.
function Bag.show(onBack)
    Bag.view = build(onBack)
end

return Bag
