-- The gallery played as a player would: logged in through a tap on the skinned log-in button, opened
-- from the login screen, its buttons, check boxes and tabs tapped, its slider dragged and its dial
-- turned, scrolled by a drag, its progress bars, marquee and time picker seen, its accordion, radio
-- buttons and window tried, its finger trail dragged, its counter added to and its switch turned
-- on, and left through its back button. Leaving it returns the objects, textures, touch listeners
-- and handler ids to where they were.
local LoginScreen = require "screens.login"
local Gallery = require "screens.gallery"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

local describe, middle, tap = Support.describe, Support.middle, Support.tap

drive.wait(function() return Sample.done.connected ~= nil or #Sample.problems > 0 end)
tap(LoginScreen.view.logIn)
drive.wait(function() return (Sample.done.notice ~= nil and Sample.done.hero ~= nil) or #Sample.problems > 0 end)
assert(#Sample.problems == 0, Sample.problems[1])

-- Opens the gallery, plays with it, and goes back.
local function visit()
    tap(LoginScreen.view.gallery)
    assert(LoginScreen.view == nil and Gallery.view ~= nil, "the gallery did not open")
    local view = Gallery.view

    -- The simple button counts its taps; its amber face shows beside its text.
    local face = view.tap:convertToWorldSpace({ x = 20, y = view.tap:getContentSize().height / 2 })
    local r, g, b = drive.pixel(face.x, face.y)
    assert(r > 220 and g > 140 and b < 120, "the button's face: " .. describe(r, g, b))
    tap(view.tap)
    tap(view.tap)
    assert(view.taps == 2, "taps: " .. view.taps)

    -- A check box toggles at a tap on its box, and the tick shows over the box then.
    local sound = view.checks.Sound
    local box = sound:getSimpleButton()
    local spot = box:convertToWorldSpace({ x = 20, y = 18 })
    r, g, b = drive.pixel(spot.x, spot.y)
    assert(not sound:getSelected() and r > 200 and b > 150, "an empty box: " .. describe(r, g, b))
    drive.tap(spot.x, spot.y)
    drive.frames(1)
    r, g, b = drive.pixel(spot.x, spot.y)
    assert(sound:getSelected() and g > r + 40 and g > b + 40, "a ticked box: " .. describe(r, g, b))
    assert(view.checks.Music:getSelected(), "the other box changed too")

    -- Brings a section into the view, its heading at the top.
    local scroll = view.scroll
    local size = scroll:getViewSize()
    local start = scroll:getScrollView():getContentOffset()
    local function reveal(name)
        local node = view.sections[name]
        local top = node:getPositionY() + node:getContentSize().height
        scroll:getScrollView():setContentOffset({ x = 0, y = size.height - top }, false)
        drive.frames(1)
    end

    -- The live skinned button: amber at rest and darker while pressed; a tap calls its tap handler, and a
    -- second one soon after only its double-tap handler. The held one keeps its pressed look through a
    -- tap, and the disabled one is grey.
    reveal("skinnedButtons")
    local skinned = view.skinned
    local function skinOf(button)
        local point = button:convertToWorldSpace({ x = 22, y = button:getContentSize().height / 2 })
        return drive.pixel(point.x, point.y)
    end
    r, g, b = skinOf(skinned.live)
    assert(r > 220 and g > 140 and b < 120, "the skinned button at rest: " .. describe(r, g, b))
    local press = middle(skinned.live)
    drive.touch("down", press.x, press.y)
    drive.frames(4)
    r, g, b = skinOf(skinned.live)
    assert(r > 150 and r < 210 and g < 130 and b < 80, "the skinned button pressed: " .. describe(r, g, b))
    drive.touch("up", press.x, press.y)
    drive.frames(15)
    tap(skinned.live)
    tap(skinned.live)
    assert(skinned.taps == 2 and skinned.doubleTaps == 1,
           "taps " .. skinned.taps .. ", double taps " .. skinned.doubleTaps)
    tap(skinned.held)
    r, g, b = skinOf(skinned.held)
    assert(r > 150 and r < 210 and g < 130 and b < 80, "the held button after a tap: " .. describe(r, g, b))
    r, g, b = skinOf(skinned.disabled)
    assert(math.abs(r - g) < 16 and math.abs(g - b) < 16 and r > 120,
           "the disabled button: " .. describe(r, g, b))

    -- The first tab is current at first: it stands bright beside its dimmed neighbours, and the pane
    -- shows its gold key. A tap on the second makes it current, and the pane shows the red shield; a
    -- further tap on it changes nothing.
    reveal("tabBar")
    local tabs = view.tabs
    local function bright(index)
        local tab = tabs.buttons[index]
        local point = tab:convertToWorldSpace({ x = 20, y = 12 })
        local r, g, b = drive.pixel(point.x, point.y)
        assert(r > 170 and b < 90, "tab " .. index .. ": " .. describe(r, g, b))
        return g > 135
    end
    -- A spot of the current marker's disc below its glyph.
    local function shown()
        for index, icon in ipairs(tabs.icons) do
            if icon:isVisible() then
                local point = icon:convertToWorldSpace({ x = 36, y = 14 })
                return index, drive.pixel(point.x, point.y)
            end
        end
    end
    local index
    index, r, g, b = shown()
    assert(bright(1) and not bright(2) and not bright(3), "the first tab is not the bright one")
    assert(index == 1 and r > 200 and g > 150 and b < 120, "the key's disc: " .. describe(r, g, b))
    local changes = tabs.changes
    tap(tabs.buttons[2])
    index, r, g, b = shown()
    assert(tabs.bar:getCurrentIndexLua() == 2 and bright(2) and not bright(1) and not bright(3),
           "the second tab did not become the bright one")
    assert(index == 2 and r > 180 and g < 130 and b < 130, "the shield's disc: " .. describe(r, g, b))
    assert(tabs.text:getText():find("shield"), "the pane tells of " .. tabs.text:getText())
    tap(tabs.buttons[2])
    assert(tabs.changes == changes + 1 and bright(2), "tapping the current tab changed it")

    -- The slider's thumb dragged half its way on: the value follows, and the groove fills.
    reveal("slider")
    local slider = view.slider
    local thumb = slider:getThumbScale9Sprite()
    local place = thumb:getPosition()
    local grip = slider:convertToWorldSpace(place)
    local goal = slider:convertToWorldSpace({ x = place.x + 182, y = place.y })
    Support.drag(grip, goal, 4)
    assert(math.abs(slider:getValue() - 85) < 1, "the slider's value: " .. slider:getValue())
    local filled = slider:convertToWorldSpace({ x = place.x + 150, y = place.y })
    r, g, b = drive.pixel(filled.x, filled.y)
    assert(g > r + 40 and g > b + 40, "the slider's filling: " .. describe(r, g, b))

    -- A drag of most of a quarter turn round the dial's ring: the release snaps it on to the quarter,
    -- which brings the marker on the left to the top, and the page is told.
    reveal("dial")
    local dial = view.dial
    local window = dial:getScissor()
    local hub = dial:getCenterPoint()
    -- A point of the window at that distance from the disc's centre, the angle clockwise from the top.
    local function around(distance, degrees)
        local angle = math.rad(degrees)
        return window:convertToWorldSpace({ x = hub.x + distance * math.sin(angle),
                                            y = hub.y + distance * math.cos(angle) })
    end
    local function onRing(degrees)
        local point = around(95, degrees)
        return point.x, point.y
    end
    drive.touch("down", onRing(-40))
    for degrees = -30, 40, 10 do
        drive.touch("move", onRing(degrees))
    end
    drive.touch("up", onRing(40))
    drive.frames(30)
    assert(dial:getContainerNode():getRotation() == 90, "the dial's turn: " .. dial:getContainerNode():getRotation())
    local left = view.markers:getChildren()[1]
    local top = left:getParent():convertToWorldSpace(left:getPosition())
    local expected = around(74, 0)
    assert(math.abs(top.x - expected.x) < 1 and math.abs(top.y - expected.y) < 1, "the marker did not go round")
    local cyan = false
    for _, degrees in ipairs({ 0, 90, 180, 270 }) do
        local angle = math.rad(degrees)
        local spot = window:convertToWorldSpace({ x = hub.x + 20 * math.sin(angle),
                                                  y = hub.y + 74 + 20 * math.cos(angle) })
        r, g, b = drive.pixel(spot.x, spot.y)
        cyan = cyan or (b > 150 and r < 150)
    end
    assert(cyan, "no cyan marker at the top")
    assert(view.page:getText() == "page 4 of 4", "the dial's page: " .. view.page:getText())

    -- A drag upwards, from where no button lies, brings the lower sections into the view and takes
    -- the upper ones out of it.
    scroll:getScrollView():setContentOffset(start, false)
    drive.frames(1)
    local before = scroll:getScrollView():getContentOffset().y
    local from = scroll:convertToWorldSpace({ x = size.width * 0.66, y = size.height * 0.1 })
    local to = scroll:convertToWorldSpace({ x = size.width * 0.66, y = size.height * 0.9 })
    Support.drag(from, to, 6)
    drive.frames(120)
    local after = scroll:getScrollView():getContentOffset().y
    assert(after > before + 200, "the drag scrolled from " .. before .. " to " .. after)
    assert(view.taps == 2, "the drag tapped a button")
    -- The button has left the view: a tap where it was goes nowhere, and the view's clip hides it.
    local gone = middle(view.tap)
    local top = scroll:convertToWorldSpace({ x = 0, y = size.height })
    assert(gone.y > top.y, "the button is still in the view")

    -- The held bar shows its filling, and the other one moves.
    reveal("progressBars")
    -- The bar is 320 points long, centred on its position; its filling starts 6 points inside it.
    local held = view.bars.held
    local function along(share)
        local middle = held:getPosition()
        local point = held:getParent():convertToWorldSpace({ x = middle.x - 154 + 308 * share, y = middle.y })
        return drive.pixel(point.x, point.y)
    end
    r, g, b = along(0.05)
    assert(g > r + 40 and g > b + 40, "the held bar at 5: " .. describe(r, g, b))
    local moving = view.bars.moving:getValue()
    drive.frames(10)
    assert(view.bars.moving:getValue() ~= moving, "the moving bar stands at " .. moving)

    -- The accordion opens its second entry at a tap on its title, which moves up under the first one.
    reveal("accordion")
    local accordion = view.accordion
    local second = accordion.titles[2]:getPositionY()
    tap(accordion.titles[2])
    drive.frames(20)
    assert(accordion.changes == 1 and accordion.widget:getCurrentIndexLua() == 2,
           "the accordion's entry: " .. accordion.widget:getCurrentIndexLua())
    assert(accordion.titles[2]:getPositionY() > second + 60, "the second title stands at " ..
           accordion.titles[2]:getPositionY())

    -- A tap chooses one radio button of the three, and one cell of the grid, framed in green.
    reveal("radioButtons")
    local radios = view.radios
    tap(radios.group:getRadioBtns()[3])
    assert(radios.group:getCurSelectedIndexLua() == 3, "the radio button: " .. radios.group:getCurSelectedIndexLua())
    tap(radios.cells[5])
    local function frame(index)
        local point = radios.cells[index]:convertToWorldSpace({ x = 8, y = 42 })
        return drive.pixel(point.x, point.y)
    end
    local r4, g4 = frame(4)
    r, g, b = frame(5)
    assert(radios.picked == 5 and g > g4 + 20 and r < r4, "the chosen cell's frame: " .. describe(r, g, b))

    -- The window opens over a dark veil, which takes the taps below it, until its close button.
    reveal("dialogWindow")
    local dialog = view.dialog
    tap(dialog.open)
    assert(dialog.window ~= nil, "the window did not open")
    r, g, b = drive.pixel(5, 5)
    assert(r < 90 and g < 90 and b < 90, "the veil: " .. describe(r, g, b))
    tap(view.back)
    assert(Gallery.view == view, "the back button was reached through the veil")
    tap(dialog.window:getCloseButton())
    assert(dialog.window == nil, "the close button did not close the window")

    -- The effects: the cooldown sprite is grey above its coloured part, and a drag on
    -- the pad is heard and draws a white ribbon behind the finger.
    reveal("effects")
    local effects = view.effects
    local rest = scroll:getScrollView():getContentOffset().y
    assert(effects.grey:getOriTexture():getParent() == effects.grey, "the cooldown has no coloured part")
    local pad = effects.trail:convertToWorldSpace({ x = 20, y = 80 })
    drive.touch("down", pad.x, pad.y)
    for step = 1, 10 do
        drive.touch("move", pad.x + step * 8, pad.y)
    end
    r, g, b = drive.pixel(pad.x + 50, pad.y)
    drive.touch("up", pad.x + 80, pad.y)
    assert(effects.trails == 10, "the pad heard " .. effects.trails .. " moves")
    assert(r > 240 and g > 240 and b > 240, "the ribbon: " .. describe(r, g, b))
    assert(scroll:getScrollView():getContentOffset().y == rest, "the drag on the pad scrolled the gallery")
    assert(effects.comet:getParticleCount() > 0, "the comet has no sparks")

    -- The jointed figure stands in its blue tunic with its arm down; a tap on the button cross-fades it
    -- to waving, its arm swung up beside its head, and another one back to rest.
    reveal("figure")
    local figure = view.figure
    local function figurePixel(x, y)
        local at = figure.node:convertToWorldSpace({ x = x, y = y })
        return drive.pixel(at.x, at.y)
    end
    r, g, b = figurePixel(0, 70)
    assert(b > 150 and r < 120, "the tunic: " .. describe(r, g, b))
    r, g, b = figurePixel(21, 81)
    assert(not (b > 150 and r < 120), "an arm up before the wave: " .. describe(r, g, b))
    assert(drive.stats().drawCalls > 6, "one draw per attachment")
    tap(figure.button)
    drive.frames(30)
    assert(figure.waving, "the button did not start the wave")
    r, g, b = figurePixel(21, 81)
    assert(b > 150 and r < 120, "the waving arm: " .. describe(r, g, b))
    tap(figure.button)
    drive.frames(30)
    r, g, b = figurePixel(21, 81)
    assert(not figure.waving and not (b > 150 and r < 120), "the arm at rest again: " .. describe(r, g, b))

    -- The marquee's news runs to the left.
    reveal("marquee")
    local news = view.marquee.item
    local x = news:getPositionX()
    drive.frames(10)
    assert(news:getPositionX() < x - 15, "the news stands at " .. news:getPositionX())

    -- The counter shows 00000, whose units digit has no middle bar lit; the button adds 125 to it, and
    -- once it has rolled there the bar of the 5 is lit in the counter's gold.
    reveal("rollingCounter")
    local counter = view.counter
    local bar = counter.widget:convertToWorldSpace({ x = 4.5 * 28, y = 22 })
    r, g, b = drive.pixel(bar.x, bar.y)
    assert(r < 100 and g < 100, "the 0's middle: " .. describe(r, g, b))
    local ends = counter.ends
    tap(counter.add)
    drive.wait(function() return counter.ends > ends end)
    assert(counter.widget:getCountingNumber() == 125, "counted to " .. counter.widget:getCountingNumber())
    r, g, b = drive.pixel(bar.x, bar.y)
    assert(r > 200 and g > 160 and b < 140, "the 5's middle: " .. describe(r, g, b))

    -- A tap turns the switch on; its handler runs once the thumb has slid over.
    reveal("slideSwitch")
    local switch = view.switch
    tap(switch.widget)
    drive.frames(20)
    assert(switch.widget:isOn() and switch.changes == 1, "the switch: " .. tostring(switch.widget:isOn()))

    -- The picker's two columns show their light blue texts on the dark pane.
    reveal("timePicker")
    assert(Support.shows(view.picker:getTimeList(), function(r, g, b) return b > 180 and g > 160 and r < 200 end),
           "the hours are not shown")

    tap(view.back)
    assert(Gallery.view == nil and LoginScreen.view ~= nil, "the back button did not return")
    assert(LoginScreen.view.status:getString() == Sample.done.notice, "the login screen forgot its notice")
    view = nil
end

Support.leavesNothing(visit)
