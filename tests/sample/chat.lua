-- The chat played as a player would: opened from the login screen, refusing a line before the login;
-- after it, a line typed in Chinese through the keyboard of the Java side and sent with its return key,
-- a line of markup sent as plain text, both coming back from the server, the potion's link tapped, a
-- count of potions set with the keypad and given, and left through its back button. Its lines show their
-- colours and the potion's picture. Leaving it returns the objects, textures, touch listeners and handler
-- ids to where they were.
local LoginScreen = require "screens.login"
local Chat = require "screens.chat"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

local KEYBOARD = "com/mirovale/view/textinput/KeyboardView"

local tap, shows = Support.tap, Support.shows

-- The nodes below a node, depth first, that are of that type and pass the test.
local function find(node, kind, test, found)
    found = found or {}
    for _, child in ipairs(node:getChildren()) do
        if tolua.type(child) == kind and test(child) then
            table.insert(found, child)
        end
        find(child, kind, test, found)
    end
    return found
end

-- The labels of the log that show exactly that text; a line's words follow its speaker's name after a
-- space.
local function labelsOf(text)
    return find(Chat.view.log, "QZLabel", function(label) return label:getText() == text end)
end

local function red(r, g, b)
    return r > 150 and r > g + 70 and r > b + 70
end

-- The keypad's key of that tag: the keys lie on a layer of the keypad.
local function key(tag)
    for _, layer in ipairs(QZNumericKeypad:getInstance():getChildren()) do
        for _, button in ipairs(layer:getChildren()) do
            if button:getTag() == tag then
                return button
            end
        end
    end
    error("the keypad has no key " .. tag)
end

-- Types through the keyboard that the field opened; its reports reach the game in the next frames.
local function type(text)
    drive.java(KEYBOARD, "type", "(Ljava/lang/String;)V", text)
    drive.frames(3)
end

local function pressReturn()
    drive.java(KEYBOARD, "pressReturn", "()V")
    drive.frames(3)
end

-- Waits for the chat's newest line to end with the text, as the server sends it back.
local function heard(text)
    drive.wait(function()
        local last = Chat.lines[#Chat.lines]
        return last:sub(-#text) == text or #Sample.problems > 0
    end)
    assert(#Sample.problems == 0, Sample.problems[1])
end

-- Before the login, a line is not sent: the chat says why.
drive.wait(function() return Sample.done.connected ~= nil or #Sample.problems > 0 end)
tap(LoginScreen.view.chat)
tap(Chat.view.field)
type("hello")
pressReturn()
assert(#labelsOf(" Log in to speak.") == 1, "a line was said before the login")
tap(Chat.view.back)
tap(LoginScreen.view.logIn)
drive.wait(function() return Sample.done.notice ~= nil or #Sample.problems > 0 end)
assert(#Sample.problems == 0, Sample.problems[1])

-- The first visit also looks at the lines that the chat begins with.
local function visit(first)
    tap(LoginScreen.view.chat)
    assert(LoginScreen.view == nil and Chat.view ~= nil, "the chat did not open")
    local view = Chat.view

    -- The lines stand in their colours: a speaker's name in its own, the link in blue beside the potion's
    -- red picture.
    if first then
        local bram = labelsOf("Bram:")
        assert(#bram == 1 and shows(bram[1], function(r, g, b) return r > g + 40 and g > b + 20 end),
               "Bram's name in brown")
        local link = Chat.link("potion")
        assert(link and shows(link, function(r, g, b) return b > r + 60 end), "the blue link")
        local pictures = find(view.log, "QZImage", function() return true end)
        assert(#pictures == 1 and shows(pictures[1]:getSprite(), red), "the potion's red picture in the line")
    end

    -- A line in Chinese, typed into the field and sent by the return key, which the field keeps no
    -- newline of; the field empties again, and the server sends the line back.
    tap(view.field)
    assert(drive.java(KEYBOARD, "isShown", "()Z"), "the keyboard did not open")
    assert(view.field:getTextInputState() == 1, "the field is not focused")
    type("你好，")
    type("我想要药水")
    assert(view.field:getText() == "你好，我想要药水", "the field holds " .. view.field:getText())
    pressReturn()
    assert(view.field:getText() == "", "the field kept " .. view.field:getText())
    heard("你好，我想要药水")
    drive.frames(1)
    local said = labelsOf(" 你好，我想要药水")
    assert(#said > 0, "the sent line is not in the log")
    assert(shows(said[#said], function(r) return r < 140 end), "the sent line is not drawn")
    assert(shows(labelsOf("Aria:")[1], red), "Aria's name in red")

    -- What a player writes is shown as written, markup and all, not read as markup: the line keeps its
    -- coloured name.
    local markup = '<FONT>x</FONT>&"<BR/>'
    type(markup)
    tap(view.send)
    heard(Chat.escape(markup))
    drive.frames(1)
    assert(#labelsOf(" " .. markup) > 0, "the markup was read")
    -- A line of blanks is not said.
    local lines = #Chat.lines
    type("   ")
    pressReturn()
    drive.frames(20)
    assert(#Chat.lines == lines, "a blank line was said")

    -- Lines arrive, short ones, long ones that wrap and one with the potion's link: the log grows row by
    -- row, each as tall as its line, and keeps to its foot, where the newest line shows.
    local log = view.log
    local container = log:getAdaptList()
    local long = string.rep("The river runs cold past the mill, and the meadow is wide. ", 3)
    for round = 1, 5 do
        Chat.hear("Bram", "ok " .. round)
        Chat.hear("Mei", long .. round)
    end
    Chat.say(Chat.item("potion") .. " for sale, cheap")
    drive.frames(2)
    local rows = log:getDataList()
    assert(rows:count() == #Chat.lines, rows:count() .. " rows for " .. #Chat.lines .. " lines")
    local short = rows:objectAtIndex(rows:count() - 3):getContentSize().height
    local wrapped = rows:objectAtIndex(rows:count() - 2):getContentSize().height
    assert(wrapped > 2 * short, "a long line of " .. wrapped .. " points beside a short one of " .. short)
    assert(container:getContentOffset().y == 0, "the log left its foot: " .. container:getContentOffset().y)
    assert(shows(Chat.link("potion"), function(r, g, b) return b > r + 60 end), "the newest line's blue link")

    -- A line's edge lies on the log's foot, or the log rests at an end.
    local function atRest()
        local y = container:getContentOffset().y
        if y == 0 or y == container:minContainerOffset().y then
            return true
        end
        for index = 0, rows:count() - 1 do
            local foot = container:_offsetFromIndex(index).y
            local height = rows:objectAtIndex(index):getContentSize().height
            if math.abs(foot + y) < 0.5 or math.abs(foot + height + y) < 0.5 then
                return true
            end
        end
        return false
    end
    -- A drag downwards brings older lines back and comes to rest on a line's edge; they are drawn.
    local size = log:getViewSize()
    local from = log:convertToWorldSpace({ x = size.width * 0.8, y = size.height * 0.8 })
    local to = log:convertToWorldSpace({ x = size.width * 0.8, y = size.height * 0.3 })
    drive.touch("down", from.x, from.y)
    for step = 1, 10 do
        drive.touch("move", from.x, from.y + (to.y - from.y) * step / 10)
    end
    drive.touch("move", to.x, to.y + 0.5)
    drive.touch("up", to.x, to.y + 0.5)
    drive.frames(60)
    local dragged = container:getContentOffset().y
    assert(dragged < -100 and atRest(), "the drag left the log at " .. dragged)
    local shown = log:getInShowCells()
    assert(shown.y < rows:count() - 1, "the newest line is still at the foot after the drag")
    assert(#labelsOf("Bram:") > 0 and shows(labelsOf("Bram:")[1], function(r, g, b) return r > g + 40 end),
           "an older line of Bram's is not drawn")
    -- A fling upwards runs back to the foot, and stays there.
    Support.drag(to, from, 3)
    drive.frames(200)
    assert(container:getContentOffset().y == 0, "the fling left the log at " .. container:getContentOffset().y)
    assert(log:getInShowCells().y == rows:count() - 1, "the newest line is not at the foot")

    -- The potion's link shows it on the card, with its picture.
    assert(view.shown == nil and not view.picture:isVisible(), "the card shows an item already")
    tap(Chat.link("potion"))
    assert(view.shown == "potion" and view.item:getText() == "Healing potion", "the link showed nothing")
    assert(shows(view.picture:getSprite(), red), "the card's potion")

    -- The count field opens the keypad at its side. The first key replaces the count, the next ones
    -- extend it, backspace shortens it, and the line tells it; a touch outside closes the keypad.
    local count = view.count
    assert(count:getCount() == 1 and view.told:getText() == "1 potion for Bram", view.told:getText())
    tap(count:getLabelButton())
    local keypad = QZNumericKeypad:getInstance()
    assert(keypad:getCurrentNumericInput() == count and keypad:getParent(), "the keypad did not open")
    local five = key(4)
    assert(shows(five, function(r, g, b) return r > 220 and g > 140 and b < 120 end), "the keypad's amber keys")
    -- The keys of tags 1, 0, 9 and 4 are "2", "1", backspace and "5".
    for _, tag in ipairs({ 1, 0, 9, 4 }) do
        tap(key(tag))
    end
    assert(count:getCount() == 25 and view.told:getText() == "25 potions for Bram", view.told:getText())
    local away = view.log:convertToWorldSpace({ x = 20, y = view.log:getContentSize().height - 10 })
    drive.tap(away.x, away.y)
    drive.frames(2)
    assert(keypad:getParent() == nil and keypad:getCurrentNumericInput() == nil, "the keypad stayed")
    tap(view.give)
    assert(Chat.lines[#Chat.lines]:find("Aria gives Bram 25 ", 1, true), "the gift was not said")

    -- Going back with the keyboard shown closes it.
    tap(view.back)
    assert(Chat.view == nil and LoginScreen.view ~= nil, "the back button did not return")
    assert(not drive.java(KEYBOARD, "isShown", "()Z"), "the keyboard stayed open")
    view = nil
end

-- The first visit also makes the shared keypad, which stays.
Support.leavesNothing(visit)
