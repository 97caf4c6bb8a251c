-- A short tour of the sample without a window, for the launcher's --drive: it lets the game boot, find
-- its update on the server, download and unpack it and restart into the new scripts, whose update screen
-- then finds nothing to fetch; it lets the game connect, taps "Log in" as a player would, lets the game
-- sign in to the account service of the Java side, log in, look its hero up and receive the server's
-- notice, taps the companion walking on the meadow and lets its burst of sparks play, opens the gallery
-- of widgets, slides it to its buttons and tab bar and taps a tab, scrolls it by a drag and comes back;
-- then opens the chat, types a line in Chinese through the keyboard of the Java side and sends it with
-- the return key to the server, which sends it back, taps the link of an item, sets a count of potions
-- with the keypad and comes back; then opens the bag, scrolls it by a drag and taps an item, and opens the
-- map and taps a cell of grass, to which the hero walks. It reports each step, and where the screenshots
-- are: the update screen while its bar fills, the login screen as it was first drawn, at the end and with
-- the burst, the gallery as it opens, at its buttons and scrolled, the chat with its keypad open, the bag
-- with the item told and the map with the hero at the end of its walk. They go into the
-- folder that QUAZEL_TOUR_SHOTS names, or else into quazel-tour in the temporary folder. The tour fails
-- when a step is missing or the game met a problem.
local LoginScreen = require "screens.login"
local UpdateScreen = require "screens.update"
local Gallery = require "screens.gallery"
local Chat = require "screens.chat"
local Bag = require "screens.bag"
local MapScreen = require "screens.map"
local steps = { "agent", "check", "main", "release", "update", "connected", "account", "login", "hero", "notice" }
local deadline = millisecondNow() + 10000
local shots = os.getenv("QUAZEL_TOUR_SHOTS") or ((os.getenv("TMPDIR") or "/tmp") .. "/quazel-tour")
-- With its closing slash, the last folder is made too.
eng.FileUtils:getInstance():createDirectory(shots .. "/")

-- The first boot: the update screen as it starts and then while its bar fills, until the restart starts
-- this file again; or, when the update fails, the rest of the tour with the old scripts, which then
-- reports the problem. A download that ends before the drive sees its bar leaves the first picture; a
-- restart before even that one leaves the second boot's update screen.
local function showUpdate()
    drive.frames(1)
    drive.screenshot(shots .. "/update.png")
end
if drive.boots == 1 then
    showUpdate()
    drive.wait(function()
        return #Sample.problems > 0 or UpdateScreen.view == nil or UpdateScreen.view.bar:getValue() > 40
    end, 15)
    drive.screenshot(shots .. "/update.png")
    drive.wait(function() return #Sample.problems > 0 or LoginScreen.view ~= nil end, 15)
elseif not eng.FileUtils:getInstance():isFileExist(shots .. "/update.png") then
    showUpdate()
end
drive.wait(function() return #Sample.problems > 0 or LoginScreen.view ~= nil end, 15)
drive.frames(1)
drive.screenshot(shots .. "/first.png")

-- Taps the middle of a widget.
local function tap(node)
    local size = node:getContentSize()
    local point = node:convertToWorldSpace({ x = size.width / 2, y = size.height / 2 })
    drive.tap(point.x, point.y)
end

local function problem(text)
    table.insert(Sample.problems, "tour: " .. text)
end

local function settled()
    if #Sample.problems > 0 or millisecondNow() > deadline then
        return true
    end
    for _, step in ipairs(steps) do
        if Sample.done[step] == nil then
            return false
        end
    end
    return true
end

drive.wait(function() return Sample.done.connected ~= nil or #Sample.problems > 0 end, 15)
tap(LoginScreen.view.logIn)
drive.wait(settled, 15)
-- Long enough for the last marker to settle.
drive.frames(30)
drive.screenshot(shots .. "/login.png")
-- The companion's chest, wherever it has walked to.
local walker = LoginScreen.view.walker
local chest = walker:convertToWorldSpace({ x = 0, y = 36 })
drive.tap(chest.x, chest.y)
drive.frames(16)
drive.screenshot(shots .. "/burst.png")
drive.wait(function() return Sample.done.burst ~= nil or #Sample.problems > 0 end, 5)
if LoginScreen.view.burst ~= nil then
    problem("the companion's burst did not end")
end

tap(LoginScreen.view.gallery)
drive.frames(2)
drive.screenshot(shots .. "/gallery.png")
-- The foot of the tab bar's section slides to the foot of the view, which then shows every kind of
-- button; the second tab becomes the current one.
local scroll = Gallery.view.scroll:getScrollView()
scroll:setContentOffsetInDuration({ x = 0, y = -Gallery.view.sections.tabBar:getPositionY() }, 0.3)
drive.frames(30)
tap(Gallery.view.tabs.buttons[2])
drive.frames(2)
if Gallery.view.tabs.bar:getCurrentIndexLua() ~= 2 then
    problem("the tapped tab did not become the current one")
end
drive.screenshot(shots .. "/gallery-buttons.png")
-- A drag upwards, from low in the gallery's view and right of the tabs, brings its lower sections up: the
-- current tab claims the touches that land on it or close to it, and lets nothing scroll.
local view = Gallery.view.scroll
local size = view:getViewSize()
local from = view:convertToWorldSpace({ x = size.width * 0.9, y = size.height * 0.2 })
local to = view:convertToWorldSpace({ x = size.width * 0.9, y = size.height * 0.9 })
drive.touch("down", from.x, from.y)
for step = 1, 6 do
    drive.touch("move", from.x, from.y + (to.y - from.y) * step / 6)
end
drive.touch("up", to.x, to.y)
drive.frames(90)
drive.screenshot(shots .. "/gallery-scrolled.png")
tap(Gallery.view.back)
drive.frames(2)
if LoginScreen.view == nil then
    problem("the gallery's back button did not return to the login screen")
end

-- The chat: a line typed as a player types it, through the keyboard that the field opens.
tap(LoginScreen.view.chat)
drive.frames(2)
local keyboard = "com/mirovale/view/textinput/KeyboardView"
local said = #Chat.lines
tap(Chat.view.field)
drive.frames(2)
drive.java(keyboard, "type", "(Ljava/lang/String;)V", "我有金币，换两瓶药水吧！")
drive.java(keyboard, "pressReturn", "()V")
-- The line comes back from the server, which sends it to everyone logged in.
drive.wait(function() return #Chat.lines > said end, 5)
if not Chat.lines[#Chat.lines]:find("换两瓶药水", 1, true) then
    problem("the typed line was not sent")
end
-- The link of the potion, in the newest line that names it, shows it on the card.
local link = Chat.link("potion")
if link then
    tap(link)
    drive.frames(2)
end
if Chat.view.shown ~= "potion" then
    problem("the potion's link did not show it")
end
-- Two potions, with the keypad that the count field opens.
tap(Chat.view.count:getLabelButton())
drive.frames(2)
-- The keys lie on a layer of the keypad, each tagged with its place in the key map: 1 is "2".
for _, layer in ipairs(QZNumericKeypad:getInstance():getChildren()) do
    for _, key in ipairs(layer:getChildren()) do
        if key:getTag() == 1 then
            tap(key)
        end
    end
end
drive.frames(2)
if Chat.view.count:getCount() ~= 2 then
    problem("the keypad set the count to " .. Chat.view.count:getCount())
end
drive.screenshot(shots .. "/chat.png")
tap(Chat.view.back)
drive.frames(2)
if LoginScreen.view == nil then
    problem("the chat's back button did not return to the login screen")
end

-- The bag: a drag upwards scrolls its rows, and a tap on the item nearest the middle of its view tells it.
tap(LoginScreen.view.bag)
drive.frames(2)
local bag = Bag.view
local list = bag.list:getTileList()
local low = list:convertToWorldSpace({ x = 0, y = 0 })
local size = list:getViewSize()
local high = list:convertToWorldSpace({ x = size.width, y = size.height })
local offset = list:getContentOffset().y
local middle = (low.x + high.x) / 2
drive.touch("down", middle, low.y + (high.y - low.y) * 0.1)
for step = 1, 6 do
    drive.touch("move", middle, low.y + (high.y - low.y) * (0.1 + step * 0.1))
end
drive.frames(8)
drive.touch("up", middle, low.y + (high.y - low.y) * 0.7)
drive.frames(60)
if list:getContentOffset().y <= offset + 100 then
    problem("the drag did not scroll the bag")
end
-- The item shown nearest the middle of the view.
local centre = { x = middle, y = (low.y + high.y) / 2 }
local chosen, distance
for index, item in ipairs(bag.items) do
    local cell = item.node:getParent()
    if cell and cell:getParent() then
        local point = item.node:convertToWorldSpace({ x = 50, y = 50 })
        local away = math.abs(point.x - centre.x) + math.abs(point.y - centre.y)
        if distance == nil or away < distance then
            chosen, distance = index, away
        end
    end
end
tap(bag.items[chosen].node)
drive.frames(2)
local item = bag.items[chosen]
if bag.tapped ~= chosen or bag.told:getString() ~= string.format("%s ×%d", item.name, item.count) then
    problem("the tapped " .. item.name .. " was not told, but " .. bag.told:getString())
end
drive.screenshot(shots .. "/bag.png")
tap(bag.back)
drive.frames(2)

-- The map: a tap on a cell of grass, to which the hero walks.
tap(LoginScreen.view.map)
drive.frames(2)
local map = MapScreen.view
local target = { x = 8, y = 3 }
local at = MapScreen.worldOf(map, target)
drive.tap(at.x, at.y)
drive.wait(function() return map.walks > 0 end, 5)
if map.cell.x ~= target.x or map.cell.y ~= target.y or #map.route < 4 then
    problem(string.format("the hero walked %d steps to (%d, %d)", #map.route, map.cell.x, map.cell.y))
end
drive.screenshot(shots .. "/map.png")
tap(map.back)
drive.frames(2)
if LoginScreen.view == nil then
    problem("the map's back button did not return to the login screen")
end

local missing = {}
print("The sample's tour:")
for _, step in ipairs(steps) do
    local detail = Sample.done[step]
    print(string.format("  %-10s %s", step, detail or "did not happen"))
    if detail == nil then
        table.insert(missing, step)
    end
end
for _, problem in ipairs(Sample.problems) do
    print("  problem    " .. problem)
end
print("Screenshots: " .. shots .. "/update.png, first.png, login.png, burst.png, gallery.png, gallery-buttons.png, "
      .. "gallery-scrolled.png, chat.png, bag.png and map.png")
if #missing > 0 or #Sample.problems > 0 then
    error("the tour did not end well", 0)
end
print("All steps done.")
