-- The gallery: the sample's widgets on a large panel, one section each in a scroll view that a drag
-- moves up and down, and a back button that returns to the screen that opened it. Each section is one
-- function that fills an area of the section's width and height, its origin at the lower left; a
-- widget joins the gallery with a function of its own and a line in SECTIONS.
local Art = require "Art"

local WIDTH = 840
local VIEW = { width = WIDTH, height = 470 }
-- Above each section's area: its heading and the rule under it.
local HEADING = 52
local INK = Art.INK
local RULE = { r = 214, g = 180, b = 110 }

-- Gallery.view holds the widgets of the gallery while it is shown, and is nil otherwise: scroll (the
-- scroll view), back, tap (a simple button), taps (how often it was tapped), link, checks (the check
-- boxes by name), skinned (the skinned buttons: live, held and disabled; taps and doubleTaps, how often
-- the live one was tapped and double-tapped), tabs (bar, the tab bar; buttons, its tabs; icons, one
-- per tab; text, the line of the current one; changes, how often the current one changed), bars (the
-- progress bars), slider, dial, markers (the dial's cells) and page (the line that tells the dial's
-- page), accordion (widget, titles; changes, how often its open entry changed), radios (group,
-- grid, its cells, and picked, the cell last chosen), dialog (open, its button; window, while shown),
-- effects (trail, the finger-trail area, and trails, how many touches it heard; grey, the cooldown
-- sprite; glow; poly; comet, the particle system that the particle action moves), marquee (widget,
-- and passes, how many passes have ended), counter (widget, add, its button, and ends, how many
-- counts have ended), switch (widget, and changes, how often its handler ran), picker, figure (node,
-- the skeleton; button; waving, whether it waves), and the sections by their function's name.
local Gallery = {}

local function label(text, size, color)
    return QZLabel:create(text, { width = 0, height = 0 }, Art.style(size or 20, color or INK))
end

-- A small caption centred under a sample.
local function caption(area, text, x, y)
    local line = label(text, 18, { r = 128, g = 96, b = 64 })
    line:setPosition(x, y)
    area:addChild(line)
end

local function labels(area, view)
    local outlined = label("An outlined title", 34, Art.CREAM)
    outlined:setStyle(Art.style(34, Art.CREAM, { r = 150, g = 84, b = 22 }))
    outlined:setPosition(200, 120)
    area:addChild(outlined)

    local shortened = label("A text far too long for the little room that it is given", 22)
    shortened:setElipsisWidth(300)
    shortened:setElipsisEnabled(true)
    shortened:setPosition(620, 120)
    area:addChild(shortened)
    caption(area, "shortened to 300 points", 620, 88)

    local chinese = label("你好，世界！欢迎来到游戏。", 26)
    chinese:setPosition(200, 40)
    area:addChild(chinese)

    local taps = 0
    local tapped = label("", 18, { r = 128, g = 96, b = 64 })
    tapped:setPosition(620, 10)
    area:addChild(tapped)
    view.link = QZLinkLabel:create("Follow this link", { width = 0, height = 0 },
                                   Art.style(24, { r = 40, g = 96, b = 170 }))
    view.link:setColorForState({ r = 200, g = 60, b = 40 }, 2)
    view.link:setPosition(620, 44)
    view.link:registerScriptFunc(function()
        taps = taps + 1
        tapped:setText(string.format("followed %d time%s", taps, taps == 1 and "" or "s"))
    end)
    area:addChild(view.link)
end

local function buttons(area, view)
    view.taps = 0
    local count = label("Not tapped yet", 20)
    count:setPosition(310, 50)
    area:addChild(count)
    view.tap = Art.button("Tap me", 160, 56, function()
        view.taps = view.taps + 1
        count:setText(string.format("Tapped %d time%s", view.taps, view.taps == 1 and "" or "s"))
    end)
    view.tap:setPosition(100, 50)
    area:addChild(view.tap)

    view.checks = {}
    local state = label("", 18, { r = 128, g = 96, b = 64 })
    state:setPosition(660, 10)
    area:addChild(state)
    for index, name in ipairs({ "Music", "Sound" }) do
        local box = Art.checkBox(index, name, function(map)
            state:setText(string.format("%s is %s", name, map.isSelected and "on" or "off"))
        end)
        box:setPosition(460 + (index - 1) * 170, 50)
        area:addChild(box)
        view.checks[name] = box
    end
    view.checks.Music:setSelected(true)
end

-- One skinned button that counts its taps and its double taps, one locked in its pressed look, which
-- takes touches and ignores them, and one disabled.
local function skinnedButtons(area, view)
    local skinned = { taps = 0, doubleTaps = 0 }
    view.skinned = skinned
    local count = label("", 18, { r = 128, g = 96, b = 64 })
    count:setPosition(150, 18)
    area:addChild(count)
    local function tell()
        count:setText(string.format("tapped %d, double-tapped %d", skinned.taps, skinned.doubleTaps))
    end
    tell()
    skinned.live = Art.skinnedButton("Tap me", 170, 56, function()
        skinned.taps = skinned.taps + 1
        tell()
    end)
    skinned.live:registerDoubleScriptFunc(function()
        skinned.doubleTaps = skinned.doubleTaps + 1
        tell()
    end)
    skinned.held = Art.skinnedButton("Held down", 170, 56)
    skinned.held:setCurrentState(2, true)
    skinned.disabled = Art.skinnedButton("Disabled", 170, 56)
    skinned.disabled:setEnabled(false)
    for index, entry in ipairs({ { skinned.live }, { skinned.held, "locked in its pressed look" },
                                 { skinned.disabled, "disabled" } }) do
        local x = 150 + (index - 1) * 270
        entry[1]:setPosition(x, 66)
        area:addChild(entry[1])
        if entry[2] then
            caption(area, entry[2], x, 18)
        end
    end
end

-- What each tab of the tab bar chooses: its text, the marker shown on the pane below, and a line.
local TABS = {
    { "Key", "marker.login", "The key: it opens the gate to the world." },
    { "Shield", "marker.hero", "The shield: it keeps the hero from harm." },
    { "Letter", "marker.notice", "The letter: it brings the news of the day." },
}

-- A bar of tabs standing on a pane that shows what the current one chooses; the first one at first.
local function tabBar(area, view)
    local tabs = { buttons = {}, icons = {}, changes = 0 }
    view.tabs = tabs
    local pane = Art.panel(640, 110)
    pane:setColor({ r = 240, g = 226, b = 198 })
    pane:setPosition(420, 58)
    area:addChild(pane)
    tabs.text = label("", 22)
    tabs.text:setPosition(370, 55)
    pane:addChild(tabs.text)

    for index, entry in ipairs(TABS) do
        tabs.buttons[index] = Art.tab(entry[1], 140, 46)
        local icon = Art.icon(entry[2])
        icon:setPosition(80, 55)
        icon:setVisible(false)
        pane:addChild(icon)
        tabs.icons[index] = icon
    end
    tabs.bar = QZTabBar:create(tabs.buttons, 0, false)
    local size = tabs.bar:getContentSize()
    -- Their feet over the pane's upper rim.
    tabs.bar:setPosition(420 - size.width / 2, 104)
    area:addChild(tabs.bar)
    tabs.bar:registerChangeScriptFunc(function(map)
        tabs.changes = tabs.changes + 1
        if map.lastIndex > 0 then
            tabs.icons[map.lastIndex]:setVisible(false)
        end
        tabs.icons[map.currentIndex]:setVisible(true)
        tabs.text:setText(TABS[map.currentIndex][3])
    end)
    tabs.bar:setCurrentIndexLua(1, false)
end

-- The hero fitted into a square of 120 points, keeping its proportions; stretched to it; cropped to it;
-- and fitted and drawn in grey.
local function images(area)
    local size = { width = 120, height = 120 }
    for index, kind in ipairs({ "fitted", "stretched", "cropped", "grey" }) do
        local image = QZImage:create("Image/hero.png")
        image:setImageSize(size, kind ~= "cropped", kind ~= "stretched")
        image:setDiscolored(kind == "grey")
        local x = 110 + (index - 1) * 210
        image:setPosition(x, 95)
        area:addChild(image)
        caption(area, kind, x, 12)
    end
end

local function boxes(area)
    local row = QZHBox:create(1, 1, 14, { x = 0, y = 0 })
    for _, step in ipairs({ "connected", "login", "hero", "notice" }) do
        -- A sprite lies centred on its position; the box places its children by their lower left corner.
        local cell = eng.Node:create()
        cell:setContentSize(72, 72)
        local marker = Art.icon("marker." .. step)
        marker:setPosition(36, 36)
        cell:addChild(marker)
        row:addChild(cell)
    end
    row:setPosition(40, 40)
    area:addChild(row)
    caption(area, "a row, centred, 14 apart", 190, 12)

    -- A vertical box aligns its lines across by its vertical alignment: 0 puts them at the left.
    local column = QZVBox:create(1, 0, 4, { x = 0, y = 0 })
    for _, text in ipairs({ "A column of lines,", "each one a label,", "aligned on the left." }) do
        column:addChild(label(text, 22))
    end
    column:setPosition(500, 30)
    area:addChild(column)
end

local function scissor(area)
    local window = QZScissor:create({ width = 320, height = 120 })
    window:setPosition(200, 70)
    area:addChild(window)
    local meadow = Art.sprite(Art.background)
    meadow:setScale(0.6)
    meadow:setPosition(0, 60)
    window:addChild(meadow)
    local hero = Art.sprite(Art.hero)
    hero:setScale(0.5)
    hero:setPosition(-220, -20)
    window:addChild(hero)
    hero:runAction(eng.RepeatForever:create(eng.Sequence:create(eng.MoveBy:create(3, { x = 440, y = 0 }),
                                                                eng.MoveBy:create(3, { x = -440, y = 0 }))))
    Art.plate(area, 324, 124, { r = 96, g = 64, b = 40 }, 38, 8, -1)

    local text = label("The hero walks past a window of 320 by 120 points: only what lies in it is drawn.",
                       20)
    text:setDimensions({ width = 360, height = 0 })
    text:setPosition(620, 70)
    area:addChild(text)
end

-- A bar held at a value, and one that fills and empties again and again, with its value beside it.
local function progressBars(area, view)
    view.bars = {}
    local held = Art.progressBar(320, 32)
    held:setAnchorPoint({ x = 0.5, y = 0.5 })
    held:setPosition({ x = 220, y = 80 })
    held:setValue(65)
    area:addChild(held)
    caption(area, "held at 65 of 100", 220, 40)
    view.bars.held = held

    local moving = Art.progressBar(320, 32)
    moving:setAnchorPoint({ x = 0.5, y = 0.5 })
    moving:setPosition({ x = 620, y = 80 })
    area:addChild(moving)
    local value = label("", 18, { r = 128, g = 96, b = 64 })
    value:setPosition(620, 40)
    area:addChild(value)
    moving:registerControlEventHandler(function()
        value:setText(string.format("%d of 100", math.floor(moving:getValue() + 0.5)))
    end, 256)
    moving:runAction(eng.RepeatForever:create(eng.Sequence:create(QZProgressMoveTo:create(2, 0, 100),
                                                                  QZProgressMoveTo:create(2, 100, 0))))
    view.bars.moving = moving
end

-- A nine-patch of a picture of 32 points, stretched by caps of 12.
local function groove(file, width, height)
    local caps = { origin = { x = 12, y = 12 }, size = { width = 8, height = 8 } }
    local patch = eng.NinePatch:createWithTexture(eng.TextureCache:getInstance():addImage(file),
                                                  { origin = { x = 0, y = 0 }, size = { width = 32, height = 32 } },
                                                  caps)
    patch:setContentSize(width, height)
    return patch
end

-- A slider whose amber thumb rides a groove, its green part 8 points inside it; its value is told
-- beside it while it is dragged.
local function slider(area, view)
    local thumb = eng.NinePatch:create("Image/button.png")
    thumb:setContentSize(30, 44)
    view.slider = QZSlider:create(groove("Image/track.png", 380, 28), groove("Image/fill.png", 364, 14), thumb,
                                  { x = 0, y = 0, width = 364, height = 14 })
    local size = view.slider:getContentSize()
    view.slider:setProgressOffset({ x = 8, y = size.height / 2 })
    view.slider:setThumbOffset({ x = 8, y = size.height / 2 })
    view.slider:setLiveDragging(true)
    view.slider:setPosition(300, 60)
    area:addChild(view.slider)
    local value = label("", 20)
    value:setPosition(640, 60)
    area:addChild(value)
    view.slider:registerChangeScriptFunc(function(map)
        value:setText(string.format("%d of 100", math.floor(map.self:getValue() + 0.5)))
    end)
    view.slider:setValue(35)
    value:setText("35 of 100")
    caption(area, "drag the thumb or tap the groove", 300, 12)
end

-- A dial of four markers on a disc whose centre lies below its window, so that the window shows its
-- upper part, and the marker at the top is the page read. A drag round its ring turns it, snapping to
-- a quarter turn; the dots around the centre stay, lit at the page, which is also told beside it.
local function dial(area, view)
    local window = { x = 260, y = 124 }
    view.dial = QZDial:create({ width = 300, height = 160 }, { x = window.x, y = window.y - 40 }, 118, 4, 0, 360)
    area:addChild(view.dial)
    view.dial:setPosition(window)
    view.dial:setIsCirculation(false)
    local markers = eng.Node:create()
    for _, step in ipairs({ "connected", "login", "hero", "notice" }) do
        local marker = Art.icon("marker." .. step)
        markers:addChild(marker)
    end
    view.dial:addObject(markers)
    -- From the circle's left, clockwise: the first at the left, the second at the top.
    view.dial:rankChildren(markers, 74, -45, 315, { width = 60, height = 60 })
    view.markers = markers
    -- As many dots as cells: the span of the round angles alone counts.
    view.dial:setViewSize({ width = 0, height = 0 })
    local whole = { x = 0, y = 0, width = 32, height = 32 }
    view.dial:setScrollPointStyle("Image/track.png", "Image/fill.png", 24, -45, 315, whole, whole)
    for _, dot in ipairs(view.dial:getScrollPointNode():getChildren()) do
        dot:setScale(0.4)
    end
    local page = label("", 22)
    page:setPosition(620, 130)
    area:addChild(page)
    view.page = page
    local function tell()
        page:setText(string.format("page %d of 4", view.dial:getCurrentPage() + 1))
    end
    view.dial:registerPageChangeScriptFunc(tell)
    tell()
    caption(area, "drag round the ring", 620, 90)
end

-- What each entry of the accordion holds: its title and the line under it.
local ENTRIES = {
    { "The gate", "Beyond the gate lies the meadow where the hero first walks." },
    { "The road", "The road winds past the mill and up into the hills." },
    { "The tower", "At the top of the tower the letter waits for its reader." },
}

-- An accordion of three entries: a tap on a title opens its entry and moves the titles below, a tap on
-- the open one closes it.
local function accordion(area, view)
    local shown = { changes = 0 }
    view.accordion = shown
    local items = {}
    shown.titles = {}
    for index, entry in ipairs(ENTRIES) do
        local title = Art.skinnedButton(entry[1], 380, 40)
        local content = Art.panel(380, 80)
        content:setColor({ r = 240, g = 226, b = 198 })
        local line = label(entry[2], 18)
        line:setDimensions({ width = 340, height = 0 })
        line:setPosition(190, 40)
        content:addChild(line)
        shown.titles[index] = title
        items[index] = QZAccordionItem:create(title, content)
    end
    shown.widget = QZAccordion:create({ width = 400, height = 220 }, items, 1, 6, true)
    shown.widget:setPosition(40, 10)
    shown.widget:registerChangeScriptFunc(function() shown.changes = shown.changes + 1 end)
    area:addChild(shown.widget)
    caption(area, "a tap opens an entry;", 640, 130)
    caption(area, "a tap on the open one closes it", 640, 100)
end

-- A group of three radio buttons with their texts, and a grid of six markers, three to a row, of which
-- one at a time is framed as chosen.
local function radioButtons(area, view)
    local radios = {}
    view.radios = radios
    local options = {}
    for index, text in ipairs({ "Easy", "Normal", "Hard" }) do
        local line = QZLinkLabel:create(text, { width = 0, height = 0 }, Art.style(22, INK))
        options[index] = QZRadioButton:create(line, Art.icon("box"), Art.icon("box"), Art.icon("tick"), 10, true,
                                              { x = 40 + (index - 1) * 150, y = 80 })
    end
    radios.group = QZRadioButtonGroup:create(options)
    radios.group:setCurSelectedIndexLua(2)
    area:addChild(radios.group)
    caption(area, "one level of three", 220, 40)

    radios.cells = {}
    local markers = { "connected", "login", "hero", "notice", "connected", "login" }
    for index, step in ipairs(markers) do
        local chosen = Art.panel(64, 64)
        chosen:setColor({ r = 120, g = 200, b = 90 })
        radios.cells[index] = QZRadioButtonNew:create(Art.icon("marker." .. step), { width = 84, height = 84 },
                                                      Art.panel(64, 64), chosen, nil)
    end
    radios.grid = QZRadioButtonNewGroup:create(radios.cells, 6, 6, 3)
    radios.grid:setPosition(540, 0)
    radios.grid:setScale(0.9)
    radios.grid:registerChangeScriptFunc(function(map) radios.picked = map.currentIndex end)
    radios.grid:setCurSelectedIndexLua(3)
    radios.picked = 3
    area:addChild(radios.grid)
end

-- A button that opens a dialog window over the screen, under a dark veil, which its close button
-- closes.
local function dialogWindow(area, view)
    local dialog = {}
    view.dialog = dialog
    local size = { width = 440, height = 260 }
    dialog.open = Art.button("Open a window", 240, 56, function()
        if dialog.window then
            return
        end
        local title = label("A window", 28, INK)
        local close = Art.skinnedButton("Close", 110, 44)
        local window = QZWindow:create(size, Art.panel(size.width, size.height), title, close, true, nil)
        local line = label("Everything below the veil waits until it closes.", 20)
        line:setDimensions({ width = 360, height = 0 })
        -- The content lies half a window to the lower left of the background.
        line:setPosition(size.width, size.height - 10)
        window:addChild(line)
        window:registerCloseScriptFunc(function()
            window:removeFromParent()
            dialog.window = nil
        end)
        -- In the middle of the screen: its position is its lower left corner, and it scales about its middle.
        local screen = eng.Director:getInstance():getWinSize()
        window:setScale(Art.scale())
        window:setPosition((screen.width - size.width) / 2, (screen.height - size.height) / 2)
        eng.Director:getInstance():getRunningScene():addChild(window, 10)
        dialog.window = window
    end)
    dialog.open:setPosition(420, 50)
    area:addChild(dialog.open)
end

-- A cooldown that fills the potion with colour from the bottom, a glow around the hero, the hero cut
-- out as a skewed card, a comet of sparks carried to and fro by a particle action, and a pad on the
-- right that draws a ribbon of sparks behind a finger.
local function effects(area, view)
    local shown = {}
    view.effects = shown

    shown.grey = QZGraySprite:create("Image/potion.png", 1)
    shown.grey:setScale(1.6)
    shown.grey:setPosition(40, 150)
    area:addChild(shown.grey)
    local cooldown = 0.45
    shown.grey:setProcess(cooldown)
    shown.grey:scheduleUpdateWithPriorityLua(function(elapsed)
        cooldown = (cooldown + elapsed / 6) % 1
        shown.grey:setProcess(cooldown)
    end, 0)
    caption(area, "cooldown", 80, 12)

    -- The glow is as large as the picture's texture: the whole filter is scaled, never the sprite alone.
    shown.glow = QZGlowFilter:create(Art.sprite(Art.hero), 8, { r = 255, g = 170, b = 0 }, 110)
    shown.glow:setContentSize({ width = 0, height = 0 })
    shown.glow:setScale(0.55)
    shown.glow:setPosition(230, 95)
    area:addChild(shown.glow)
    caption(area, "glow", 230, 12)

    shown.poly = QZPolySprite:create(Art.background, { x = 0.25, y = 0 }, { x = 1, y = 0.2 },
                                     { x = 0.75, y = 1 }, { x = 0, y = 0.8 })
    shown.poly:setScale(110 / shown.poly:getContentSize().width)
    shown.poly:setAnchorPoint({ x = 0.5, y = 0.5 })
    shown.poly:setPosition(370, 110)
    area:addChild(shown.poly)
    caption(area, "polygon", 370, 12)

    shown.comet = eng.ParticleSystem:create("Image/sparks.json")
    shown.comet:setGravity({ x = 0, y = -40 })
    shown.comet:setPosition(480, 100)
    area:addChild(shown.comet)
    local path = eng.Sequence:create(eng.MoveBy:create(2, { x = 120, y = 0 }), eng.MoveBy:create(2, { x = -120, y = 0 }))
    shown.comet:runAction(eng.RepeatForever:create(QZParticleEmit:create(path)))
    caption(area, "particle action", 540, 12)

    Art.plate(area, 170, 160, { r = 70, g = 52, b = 40 }, 650, 36)
    shown.trail = QZTouchControl:create("Image/sparks.json")
    shown.trail:setContentSize(170, 160)
    shown.trail:setPosition(650, 36)
    area:addChild(shown.trail)
    shown.trails = 0
    shown.trail:registerTouchMovedHandler(function() shown.trails = shown.trails + 1 end)
    caption(area, "drag here", 735, 12)
end

-- A marquee of news: one line that runs through a window of 600x40 from right to left, again and again,
-- and a caption that counts its passes.
local function marquee(area, view)
    local shown = { passes = 0 }
    view.marquee = shown
    Art.plate(area, 608, 48, { r = 96, g = 64, b = 40 }, 116, 36)
    Art.plate(area, 600, 40, { r = 240, g = 226, b = 198 }, 120, 40)
    shown.widget = QZMarquee:create({ width = 600, height = 40 }, 120)
    shown.widget:setPosition(120, 40)
    area:addChild(shown.widget)
    local news = label("News of the day: the gate to the world is open, and a letter waits for every hero.", 22)
    news:setLabelAnchorPoint({ x = 0, y = 0 })
    news:setPosition(0, 8)
    local item = eng.Node:create()
    item:setContentSize(news:getContentSize().width, 40)
    item:addChild(news)
    shown.item = item
    local count = label("", 18, { r = 128, g = 96, b = 64 })
    count:setPosition(420, 12)
    area:addChild(count)
    shown.widget:registerScrollEndScriptFunc(function()
        shown.passes = shown.passes + 1
        count:setText(string.format("%d pass%s so far", shown.passes, shown.passes == 1 and "" or "es"))
    end)
    shown.widget:addItem(item, 1000000)
    shown.widget:startScroll()
end

-- A counter of five digits that rolls to each new value, and a button that adds 125 to it.
local function rollingCounter(area, view)
    local shown = { ends = 0 }
    view.counter = shown
    local DIGIT = { width = 28, height = 44 }
    Art.plate(area, 5 * DIGIT.width + 16, DIGIT.height + 16, { r = 48, g = 34, b = 44 }, 192, 22)
    -- The rolls in and out happen outside this window.
    local window = QZScissor:create({ width = 5 * DIGIT.width, height = DIGIT.height })
    window:setFixedPoint({ x = 0, y = 0 })
    window:setPosition(200, 30)
    area:addChild(window)
    shown.widget = QZNumberScrollLabel:create(Art.digits, 0, 5, DIGIT, "0")
    shown.widget:setSingleComponentSize(DIGIT)
    shown.widget:setNumberColor({ r = 255, g = 214, b = 90 })
    shown.widget:initAllComponents()
    shown.widget:setPosition(0, 0)
    window:addChild(shown.widget)
    local count = label("", 18, { r = 128, g = 96, b = 64 })
    count:setPosition(620, 16)
    area:addChild(count)
    shown.widget:registerScrollEndFunc(function()
        shown.ends = shown.ends + 1
        count:setText(string.format("at %d", shown.widget:getCountingNumber()))
    end)
    shown.add = Art.button("Add 125", 170, 56, function()
        shown.widget:setCountingNumber(shown.widget:getCountingNumber() + 125)
        shown.widget:scheduleUpdate()
    end)
    shown.add:setPosition(620, 72)
    area:addChild(shown.add)
end

-- A switch between "On" and "Off": its amber thumb slides under the words, and a line tells its state.
local function slideSwitch(area, view)
    local shown = { changes = 0 }
    view.switch = shown
    Art.plate(area, 200, 48, { r = 96, g = 64, b = 40 }, 296, 36)
    local function word(text)
        local node = eng.Node:create()
        node:setContentSize(100, 48)
        local line = label(text, 24, Art.CREAM)
        line:setPosition(50, 24)
        node:addChild(line)
        return node
    end
    -- A panel lies centred on its position, as the thumb does on the slider.
    local thumb = Art.panel(96, 44)
    thumb:setColor({ r = 255, g = 190, b = 90 })
    shown.widget = QZSlideSwitch:create(word("On"), word("Off"), thumb, 0)
    shown.widget:setPosition(296, 36)
    area:addChild(shown.widget)
    local state = label("the switch is off", 18, { r = 128, g = 96, b = 64 })
    state:setPosition(640, 60)
    area:addChild(state)
    shown.widget:registerSwitchFunc(function(map)
        shown.changes = shown.changes + 1
        state:setText(map.self:isOn() and "the switch is on" or "the switch is off")
    end)
end

-- A jointed figure: bones that carry its pictures and a mesh cape, idle until the button makes it
-- wave; each tap cross-fades to the other animation.
local function figure(area, view)
    local shown = { waving = false }
    view.figure = shown
    shown.node = SkeletonAnimation:createWithJsonFile(Art.figure, Art.figureAtlas)
    shown.node:setScale(1.5)
    shown.node:setPosition(300, 20)
    shown.node:setMix("idle", "wave", 0.3)
    shown.node:setMix("wave", "idle", 0.3)
    shown.node:setAnimation(0, "idle", true)
    area:addChild(shown.node)
    shown.button = Art.button("Wave", 120, 56, function()
        shown.waving = not shown.waving
        shown.node:setAnimation(0, shown.waving and "wave" or "idle", true)
    end)
    shown.button:setPosition(520, 100)
    area:addChild(shown.button)
    caption(area, "skeleton", 300, 12)
end

-- The time picker: the half days and the hours, each column scrolling without end, on a dark pane.
local function timePicker(area, view)
    Art.plate(area, 320, 156, { r = 20, g = 30, b = 60 }, 260, 12)
    view.picker = QZPickerView:create({ width = 320, height = 156 })
    view.picker:setPosition(260, 12)
    area:addChild(view.picker)
    caption(area, "drag a column", 700, 80)
end

local SECTIONS = {
    { "Labels and link labels", 150, labels, "labels" },
    { "Simple buttons and check boxes", 100, buttons, "buttons" },
    { "Skinned buttons", 110, skinnedButtons, "skinnedButtons" },
    { "Tab bar", 160, tabBar, "tabBar" },
    { "Images", 180, images, "images" },
    { "Horizontal and vertical boxes", 130, boxes, "boxes" },
    { "Scissor", 140, scissor, "scissor" },
    { "Slider", 110, slider, "slider" },
    { "Dial", 220, dial, "dial" },
    { "Progress bars", 110, progressBars, "progressBars" },
    { "Accordion", 230, accordion, "accordion" },
    { "Radio buttons", 170, radioButtons, "radioButtons" },
    { "Dialog window", 100, dialogWindow, "dialogWindow" },
    { "Effects", 200, effects, "effects" },
    { "Jointed figure", 200, figure, "figure" },
    { "Marquee", 90, marquee, "marquee" },
    { "Rolling counter", 120, rollingCounter, "rollingCounter" },
    { "Slide switch", 110, slideSwitch, "slideSwitch" },
    { "Time picker", 180, timePicker, "timePicker" },
}

-- A section: its heading and rule above an area of that height, which fill(area, view) fills.
local function section(title, height, fill, view)
    local node = eng.Node:create()
    node:setContentSize(WIDTH, height + HEADING)
    local heading = label(title, 26, INK)
    heading:setPosition(WIDTH / 2, height + HEADING - 20)
    node:addChild(heading)
    Art.plate(node, WIDTH - 40, 2, RULE, 20, height + 4)
    local area = eng.Node:create()
    area:setContentSize(WIDTH, height)
    node:addChild(area)
    fill(area, view)
    return node
end

local function build(onBack)
    local scene = eng.Scene:create()
    local view = { sections = {} }
    local panel
    panel, view.back = Art.page(scene, "Gallery", function()
        Gallery.view = nil
        onBack()
    end)

    local total = 0
    for _, entry in ipairs(SECTIONS) do
        total = total + entry[2] + HEADING
    end
    local content = eng.Layer:create()
    view.scroll = QZScrollView:create(content, VIEW, { width = WIDTH, height = total }, 0.2)
    view.scroll:setDirection(1)
    view.scroll:setPosition(30, 30)
    panel:addChild(view.scroll)
    -- From the top down; the view starts at the top.
    local top = total
    for _, entry in ipairs(SECTIONS) do
        local node = section(entry[1], entry[2], entry[3], view)
        top = top - entry[2] - HEADING
        node:setPosition(0, top)
        content:addChild(node)
        view.sections[entry[4]] = node
    end
    view.scroll:setContentOffset({ x = 0, y = VIEW.height - total }, false)

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Shows the gallery in place of the running screen; its back button calls onBack(), which shows
-- another screen.
function Gallery.show(onBack)
    Gallery.view = build(onBack)
end

return Gallery
