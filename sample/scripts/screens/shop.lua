-- The shop: a few hundred goods on cards in a paged tile list, pages of 2 rows x 5 columns side by side
-- with a row of page dots under them, turned page by page with a swipe. The list holds only the window
-- of three pages around the current one, which this screen builds again at each page change; a tap on
-- a card chooses that good, which the line under the dots tells. "Buy" buys the chosen good through
-- the payment service of the app's Java side, whose answer the line then tells.
local Art = require "Art"
local Config = require "Config"
local Sample = require "Sample"

local VIEW = { width = 840, height = 420 }
local ROWS, COLUMNS, GAP = 2, 5, 10
local PER_PAGE = ROWS * COLUMNS
local GOODS = 288
local PAGES = math.ceil(GOODS / PER_PAGE)
local TAB_HEIGHT, DOT_GAP = 40, 26
local DOT = { x = 0, y = 0, width = 18, height = 18 }
local INK = Art.INK
local CHOSEN = { r = 255, g = 226, b = 150 }
local KINDS = {
    { "Potion", nil },
    { "Signal stone", "marker.connected" },
    { "Gold key", "marker.login" },
    { "Red shield", "marker.hero" },
    { "Sealed letter", "marker.notice" },
}

-- Shop.view holds the shop while it is shown, and is nil otherwise: list (the paged tile list), back,
-- line (the label of the chosen good), chosen (its index from 1, or nil), cards (the cards of the
-- window by the index of their good), changes (how often the page changed), buy (the button that buys
-- the chosen good).
local Shop = {}

-- The good of an index from 1: its name and price in gold.
function Shop.good(index)
    local kind = KINDS[(index - 1) % #KINDS + 1]
    return string.format("%s %d", kind[1], index), 20 + (index * 37) % 480
end

local function card(index, view)
    local width = (VIEW.width - (COLUMNS - 1) * GAP) / COLUMNS
    local height = (VIEW.height - (ROWS - 1) * GAP) / ROWS
    local node = eng.Node:create()
    node:setContentSize({ width = width, height = height })
    local face = Art.panel(width, height)
    face:setPosition(width / 2, height / 2)
    if view.chosen == index then
        face:setColor(CHOSEN)
    end
    node:addChild(face)
    local kind = KINDS[(index - 1) % #KINDS + 1]
    local picture = kind[2] and Art.icon(kind[2]) or Art.sprite(Art.potion)
    picture:setPosition(width / 2, height - 78)
    node:addChild(picture)
    local name, price = Shop.good(index)
    local label = Art.label(name, 20, INK, width - 16)
    label:setPosition(width / 2, 62)
    node:addChild(label)
    local cost = Art.label(price .. " gold", 18, { r = 150, g = 84, b = 22 })
    cost:setPosition(width / 2, 32)
    node:addChild(cost)
    view.cards[index] = face
    return node
end

-- The goods of the window around a page from 0: [page, next] on the first, [two before, previous, page]
-- on the last, [previous, page, next] between them.
local function window(page, view)
    local first = page == 0 and 0 or (page == PAGES - 1 and math.max(page - 2, 0) or page - 1)
    local items = QZArray:create()
    view.cards = {}
    for index = first * PER_PAGE + 1, math.min((first + 3) * PER_PAGE, GOODS) do
        items:addObject(card(index, view))
    end
    return items
end

local function choose(view, index)
    if index > GOODS then
        return
    end
    if view.chosen and view.cards[view.chosen] then
        view.cards[view.chosen]:setColor({ r = 255, g = 255, b = 255 })
    end
    view.chosen = index
    view.cards[index]:setColor(CHOSEN)
    local name, price = Shop.good(index)
    view.line:setString(string.format("Chosen: %s, %d gold", name, price))
end

-- The service answers later, and the shop may be gone by then; the journal keeps the answer.
local function buy(view)
    if view.chosen == nil then
        view.line:setString("Choose a good to buy it")
        return
    end
    local name, price = Shop.good(view.chosen)
    local role = QZRoleInfo:create("local-player", "1", Config.heroName, 1, "1", "Meadow", 1, "1", "", "", 0, "",
                                   0)
    local item = QZItemInfo:create("good-" .. view.chosen, name, "", price, price, "", name, "", "gold")
    UserSystemManager:getInstance():purchase(QZProduct:create(function(result)
        local answer = result and result.c2lua_json or ""
        local bought = answer:find('"result":0', 1, true) ~= nil
        Sample.note("purchase", name .. (bought and ", bought" or ", not bought"))
        if Shop.view == view then
            view.line:setString((bought and "Bought: " or "Not bought: ") .. name)
        end
    end, role, item))
end

local function build(onBack)
    local scene = eng.Scene:create()
    local view = { changes = 0, cards = {} }
    local panel
    panel, view.back = Art.page(scene, "Shop", function()
        Shop.view = nil
        onBack()
    end)

    view.list = QZPageTileList:create(window(0, view), VIEW, PAGES, ROWS, COLUMNS, GAP, true)
    view.list:setPosition(30, 30)
    panel:addChild(view.list)
    view.list:setPageTabStyle(Art.dot, Art.litDot, TAB_HEIGHT, DOT_GAP, DOT, DOT)
    view.list:registerPageChangeScriptFunc(function(map)
        view.changes = view.changes + 1
        view.list:setDataList(window(map.currentPage - 1, view))
    end)
    view.list:registerItemTapScriptFunc(function(map)
        choose(view, map.itemTapIndex)
    end)
    view.line = Art.label(string.format("%d goods on %d pages: swipe to turn them, tap one to choose it",
                                        GOODS, PAGES), 22, INK)
    view.line:setPosition(450, 514)
    panel:addChild(view.line)
    view.buy = Art.button("Buy", 140, 52, function() buy(view) end)
    view.buy:setPosition(790, 548)
    panel:addChild(view.buy)

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Shows the shop in place of the running screen; its back button calls onBack(), which shows another
-- screen.
function Shop.show(onBack)
    Shop.view = build(onBack)
end

return Shop
