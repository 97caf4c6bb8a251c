-- The chat: the lines said so far, as rich text in the log on the left, each speaker's name in a colour
-- of its own, and an item with its picture and a link that shows it on the card at the right. Under the
-- log, a field for a line of one's own, which "Send" or the keyboard's return key sends to the server; the
-- server sends it back to every player logged in, this one included. Below the card, a count field whose
-- keypad sets how many potions to give, with a line that tells the count, and a button that gives them.
-- A back button returns to the screen that opened it; the lines stay for the next visit.
local Art = require "Art"
local Config = require "Config"
local Protocol = require "Protocol"
local Sample = require "Sample"

local INK = Art.INK
local FONT = "Font/MicrosoftYaHei.ttf"
-- The log's window, in the panel: an adaptive list of the lines, from its top down, the newest at the
-- foot; when they no longer fit, the older ones scroll out above, and a drag brings them back.
local LOG = { x = 52, y = 118, width = 496, height = 364 }
local LINE_GAP = 8
-- The lines kept; older ones are forgotten.
local MOST_LINES = 50
local POTION = Art.potion
local LINK = "#2860AA"
local MOST_POTIONS = 99
-- The keypad's keys and their spacing, in points of the design size.
local KEY, KEY_GAP = 52, 8

-- What a link names: its name, in the link's colour on the card, and what the card says of it.
local ITEMS = {
    potion = { name = "Healing potion", text = "A flask of red draught. It heals 50 points of health at once." },
}

-- Chat.lines holds the markup of the lines said, the oldest first, kept across visits.
-- Chat.view holds the widgets while the chat is shown, and is nil otherwise: back, log (the adaptive list
-- of the lines' rich texts, the newest last), field (the text field), send, picture, item and about (the card's
-- picture, name and text; shown, the key of the item that it shows), count (the count field), told (the
-- line that tells the count) and give.
local Chat = { lines = {} }

-- Markup that shows the text as it is: players write what they like, "<" included.
function Chat.escape(text)
    return (text:gsub('[&<>"]', { ["&"] = "&amp;", ["<"] = "&lt;", [">"] = "&gt;", ['"'] = "&quot;" }))
end

local function speaker(name, colour)
    return string.format('<FONT COLOR="%s">%s:</FONT> ', colour, Chat.escape(name))
end

-- The item's picture and its link, which shows the item on the card.
function Chat.item(key)
    return string.format('<IMG SRC="%s" WIDTH="30" HEIGHT="30" DATA="%s"/><FONT COLOR="%s" DATA="%s">[%s]</FONT>',
                         POTION, key, LINK, key, ITEMS[key].name)
end

local WORLD = '<FONT COLOR="#3A8A46">[World]</FONT> '
-- The colours of this player's name and of the others'.
local HERO, OTHER = "#C0392B", "#B4561C"

table.insert(Chat.lines, WORLD .. "Welcome to the meadow! Be kind.")
table.insert(Chat.lines, speaker("Bram", OTHER) .. "Anyone need a " .. Chat.item("potion") .. "?")
table.insert(Chat.lines, speaker("Mei", "#7A4FC0") .. "你好！我也想要一瓶。明天早上我们在磨坊旁边见面吧，我会带上我的弓和一些面包，路上也许会遇到从河边下来的狼。")

local function label(text, size, color)
    return QZLabel:create(text, { width = 0, height = 0 }, Art.style(size or 20, color or INK))
end

-- The style of the lines: left in their rows, with 2 points between the rows of a long line.
local lineStyle = qzTextStyle(FONT, 20, INK, false, false, 0, 1, false, 0, { r = 0, g = 0, b = 0 }, 2)

local function showItem(key)
    local view = Chat.view
    local entry = ITEMS[key]
    if view == nil or entry == nil then
        return
    end
    view.shown = key
    view.item:setText(entry.name)
    view.about:setText(entry.text)
    view.picture:setVisible(true)
end

-- A line of the log: its rich text, as wide as the log and as tall as its rows of text.
local function lineOf(markup)
    return QZRichText:create(function(map) showItem(map.data) end, markup, lineStyle, { width = LOG.width, height = 0 })
end

-- The log holds every line kept, the oldest first, and is kept at its foot, so that the newest line
-- shows; a drag brings older ones back.
local function fillLog()
    local lines = QZArray:create()
    for _, markup in ipairs(Chat.lines) do
        lines:addObject(lineOf(markup))
    end
    local log = Chat.view.log
    log:setDataList(lines)
    log:reloadData()
end

-- The label of the item's link in the newest line of the log that has one, or nil: for a driver, which
-- taps it as a player would.
function Chat.link(key)
    local found
    local function search(node)
        for _, child in ipairs(node:getChildren()) do
            if tolua.type(child) == "QZLabel" and child:getText() == "[" .. ITEMS[key].name .. "]" then
                found = child
            end
            search(child)
        end
    end
    search(Chat.view.log)
    return found
end

function Chat.say(markup)
    table.insert(Chat.lines, markup)
    local dropped = #Chat.lines > MOST_LINES
    if dropped then
        table.remove(Chat.lines, 1)
    end
    local view = Chat.view
    if view then
        local lines = view.log:getDataList()
        if dropped and lines:count() > 0 then
            lines:removeObjectAtIndex(0)
        end
        lines:addObject(lineOf(markup))
        view.log:reloadData()
    end
end

-- A line that the server sent, from any player logged in, this one included.
function Chat.hear(name, text)
    Chat.say(speaker(name, name == Config.heroName and HERO or OTHER) .. Chat.escape(text))
end

-- The field's line goes to the server, unless it is only blanks; the field empties for the next one.
local function send()
    local field = Chat.view.field
    local text = field:getText()
    field:setInputText("")
    if not text:find("%S") then
        return
    end
    if Sample.done.login == nil then
        Chat.say(WORLD .. "Log in to speak.")
        return
    end
    Protocol.say(text, function(_, message)
        Chat.say(WORLD .. "Not said: " .. Chat.escape(message))
    end)
end

local function tellCount(count)
    Chat.view.told:setText(string.format("%d potion%s for Bram", count, count == 1 and "" or "s"))
end

-- The shared keypad of count fields, made once in a game, in the points of the screen.
local function makeKeypad()
    if Chat.keypad then
        return
    end
    local scale = Art.scale()
    local style = QZKeypadStyle:create(QZKeypadStyle:getDefaultStyleMap())
    style:setKeySize({ width = KEY * scale, height = KEY * scale })
    style:setGap(KEY_GAP * scale)
    style:setPadding({ x = 14 * scale, y = 14 * scale })
    style:setMargin({ x = 12 * scale, y = 12 * scale })
    style:setFontSize(math.floor(28 * scale + 0.5))
    style:setNormalBackground("Image/button.png")
    style:setPressedBackground("Image/tab.png")
    style:setKeypadBackground("Image/panel.png")
    style:setKeyNormalColor("#FFF8E6")
    style:setKeySelectedColor("#7A3A0E")
    Chat.keypad = QZNumericKeypad:create(style, true)
end

-- A panel of that size and tint, centred at (x, y) in its parent.
local function inset(parent, width, height, x, y)
    local panel = Art.panel(width, height)
    panel:setColor({ r = 240, g = 226, b = 198 })
    panel:setPosition(x, y)
    parent:addChild(panel)
    return panel
end

local function build(onBack)
    makeKeypad()
    local scene = eng.Scene:create()
    local view = {}
    Chat.view = view
    local panel
    -- The keyboard closes with the chat.
    panel, view.back = Art.page(scene, "Chat", function()
        if view.field:getTextInputState() == 1 then
            view.field:hideKeyBoard()
        end
        Chat.view = nil
        onBack()
    end)

    inset(panel, 540, 400, 300, 300)
    view.log = QZAdaptList:create(QZArray:create(), { width = LOG.width, height = LOG.height }, LINE_GAP, false)
    -- At rest, a line's foot lies on the log's foot.
    view.log:setCellAdaptStage(1)
    view.log:setPosition(LOG.x, LOG.y)
    panel:addChild(view.log)

    local normal = Art.panel(420, 60)
    local focus = Art.panel(420, 60)
    focus:setColor({ r = 255, g = 224, b = 170 })
    local disabled = Art.panel(420, 60)
    disabled:setGray(true)
    view.field = QZTextInput:create("Say something… 说点什么", normal, focus, disabled, 20, 20, 10, 10)
    -- Thirty characters of at most four bytes, as the server takes lines of up to 120 bytes.
    view.field:setMaxWords(30)
    view.field:setTextInputKeyBoardReturnKeyType(7)
    view.field:registerSendScriptFunc(send)
    view.field:setPosition(30, 32)
    panel:addChild(view.field)
    view.send = Art.button("Send", 100, 56, send)
    view.send:setPosition(510, 62)
    panel:addChild(view.send)

    -- The card of the item that a link shows.
    local card = inset(panel, 280, 236, 735, 382)
    view.picture = QZImage:create(POTION)
    view.picture:setPosition(50, 176)
    view.picture:setVisible(false)
    card:addChild(view.picture)
    view.item = label("", 22, { r = 40, g = 96, b = 170 })
    view.item:setAnchorPoint({ x = 0, y = 0.5 })
    view.item:setPosition(92, 178)
    card:addChild(view.item)
    view.about = label("Tap an item in the chat to see it here.", 19)
    view.about:setDimensions({ width = 236, height = 0 })
    view.about:setPosition(140, 90)
    card:addChild(view.about)

    -- Giving potions: the line that tells the count above the count field, whose keypad opens at its
    -- left, and the button beside it.
    local gift = inset(panel, 280, 224, 735, 142)
    local potion = QZImage:create(POTION, { width = 40, height = 40 })
    potion:setPosition(48, 180)
    gift:addChild(potion)
    local heading = label("Potions to give", 22)
    heading:setPosition(156, 180)
    gift:addChild(heading)
    view.told = label("", 19, { r = 128, g = 96, b = 64 })
    view.told:setPosition(140, 140)
    gift:addChild(view.told)
    view.count = QZNumericInput:create(Art.style(26, Art.CREAM, { r = 150, g = 84, b = 22 }), "Image/button.png",
                                       "Image/tab.png", "Image/button.png", { width = 110, height = 52 }, 1,
                                       MOST_POTIONS)
    view.count:setMinCount(1)
    view.count:setPosition(78, 76)
    view.count:registerCountChangeHandler(function(map) tellCount(map.count) end)
    gift:addChild(view.count)
    tellCount(view.count:getCount())
    view.give = Art.button("Give", 120, 52, function()
        local count = view.count:getCount()
        Chat.say(WORLD .. string.format("%s gives Bram %d ", Config.heroName, count) .. Chat.item("potion") .. ".")
    end)
    view.give:setPosition(204, 76)
    gift:addChild(view.give)

    fillLog()
    eng.Director:getInstance():replaceScene(scene)
end

-- Shows the chat in place of the running screen; its back button calls onBack(), which shows another
-- screen.
function Chat.show(onBack)
    build(onBack)
end

return Chat
