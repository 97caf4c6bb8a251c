-- The sample's pictures, which sample/art draws into the app's Image folder when the app is made
-- (sample/art/pictures.h). They are drawn for a screen of 960x640: a screen lays itself out on a stage
-- of that size, which fits the stage to the real screen.
local Art = {
    background = "Image/background.png",
    hero = "Image/hero.png",
    potion = "Image/potion.png",
    -- The dots of a paged list, 18x18: dim, and lit for the current page.
    dot = "Image/dot.png",
    litDot = "Image/dot_lit.png",
    -- The digits 0 to 9, items of 28x44 side by side: a character map that starts at "0".
    digits = "Image/digits.png",
    -- The same digits as a bitmap font, each as wide as its strokes, and a space.
    digitsFont = "Image/digits.fnt",
    -- A small hero walking and standing, a sprite animation of the tiles of hero0.png.
    walker = "Image/hero.sprite",
    -- A burst of sparks around a glow and a widening ring, a keyframe animation of spark.png, glow.png
    -- and ring.png, with the ring in ring.ani.
    effect = "Image/effect.ani",
    -- A jointed figure, about 100 high, its feet at its origin: its skeleton and its atlas.
    figure = "Image/figure.json",
    figureAtlas = "Image/figure.atlas",
}

local DESIGN = { width = 960, height = 640 }
-- The app ships no font of its own: the engine puts the system's in the place of this one.
local FONT = "Font/MicrosoftYaHei.ttf"
local PANEL = "Image/panel.png"
local PANEL_SIZE, PANEL_CAP = 64, 24
local ICONS, ICON_SHEET = "Image/icons.png", "Image/icons.sheet"
local BUTTON = "Image/button.png"
local TAB = "Image/tab.png"
-- What the widgets' labels are drawn with: dark ink on parchment, cream on a button.
Art.INK = { r = 92, g = 58, b = 30 }
Art.CREAM = { r = 255, g = 248, b = 230 }
-- A button's text: cream in an amber outline, or in a grey one while the button is disabled.
local BUTTON_TEXT = { r = 150, g = 84, b = 22 }
local DISABLED_TEXT, DISABLED_OUTLINE = { r = 240, g = 240, b = 240 }, { r = 120, g = 120, b = 120 }

local function texture(file)
    local loaded = eng.TextureCache:getInstance():addImage(file)
    assert(loaded, "the picture " .. file .. " is missing")
    return loaded
end

local function rect(x, y, width, height)
    return { origin = { x = x, y = y }, size = { width = width, height = height } }
end

-- A picture of that size, stretched by the cap insets that the panel, the button and the tab share.
local function skin(file, width, height)
    local caps = rect(PANEL_CAP, PANEL_CAP, PANEL_SIZE - 2 * PANEL_CAP, PANEL_SIZE - 2 * PANEL_CAP)
    local patch = eng.NinePatch:createWithTexture(texture(file), rect(0, 0, PANEL_SIZE, PANEL_SIZE), caps)
    patch:setContentSize(width, height)
    return patch
end

-- The skin of a pressed button, or of a tab that is not the current one.
local function dimmed(file, width, height)
    local patch = skin(file, width, height)
    patch:setColor({ r = 200, g = 170, b = 140 })
    return patch
end

-- A progress bar of that size: the filling runs along the groove, 6 points inside it, and starts full.
function Art.progressBar(width, height)
    local caps = rect(12, 12, 8, 8)
    local function bar(file, w, h)
        local patch = eng.NinePatch:createWithTexture(texture(file), rect(0, 0, 32, 32), caps)
        patch:setContentSize(w, h)
        return patch
    end
    return QZProgressBar:create(bar("Image/track.png", width, height), bar("Image/fill.png", width - 12, height - 12),
                                rect(0, 0, width - 12, height - 12), false)
end

function Art.sprite(file)
    return eng.Sprite:createWithTexture(texture(file))
end

-- How far the stage is scaled to fit the screen.
function Art.scale()
    local screen = eng.Director:getInstance():getWinSize()
    return math.min(screen.width / DESIGN.width, screen.height / DESIGN.height)
end

-- The background, covering the whole screen from its foot, and the stage above it: a node of the
-- design size, scaled to fit the screen, in its middle.
function Art.stage(scene)
    local screen = eng.Director:getInstance():getWinSize()
    local background = Art.sprite(Art.background)
    background:setAnchorPoint(0.5, 0)
    background:setPosition(screen.width / 2, 0)
    background:setScale(math.max(screen.width / DESIGN.width, screen.height / DESIGN.height))
    scene:addChild(background)

    local scale = Art.scale()
    local stage = eng.Node:create()
    stage:setContentSize(DESIGN)
    stage:setScale(scale)
    stage:setPosition((screen.width - DESIGN.width * scale) / 2, (screen.height - DESIGN.height * scale) / 2)
    scene:addChild(stage)
    return stage
end

-- A plain rectangle of that size and colour, at (x, y) in the parent, which it answers; z is optional.
function Art.plate(parent, width, height, color, x, y, z)
    local plate = eng.ColorNode:create()
    plate:setContentSize(width, height)
    plate:setColor(color)
    plate:setPosition(x, y)
    if z then
        parent:addChild(plate, z)
    else
        parent:addChild(plate)
    end
    return plate
end

-- A panel of that size, whose frame keeps its width however far it stretches.
function Art.panel(width, height)
    return skin(PANEL, width, height)
end

-- A screen of one large panel on the stage of the scene, with its title at the top and a back button at
-- its left that calls onBack(): the panel and the button.
function Art.page(scene, title, onBack)
    local panel = Art.panel(900, 600)
    panel:setPosition(480, 320)
    Art.stage(scene):addChild(panel)
    local heading = QZLabel:create(title, { width = 0, height = 0 }, Art.style(40, Art.CREAM, BUTTON_TEXT))
    heading:setPosition(450, 548)
    panel:addChild(heading)
    local back = Art.button("Back", 140, 52, onBack)
    back:setPosition(110, 548)
    panel:addChild(back)
    return panel, back
end

-- A text style of the widgets' labels: that size and colour, with a thin outline of that colour when
-- one is given.
function Art.style(size, color, outline)
    return qzTextStyle(FONT, size, color, false, false, 1, 1, false, outline and 2 or 0,
                       outline or { r = 0, g = 0, b = 0 })
end

-- A button of that size over the button skin, with its text on it, that calls onTap(map) when tapped.
-- While pressed it shows a darker skin; it zooms a little too.
function Art.button(text, width, height, onTap)
    local normal = skin(BUTTON, width, height)
    local button = QZSimpleButton:create(normal)
    button:setNodeForState(dimmed(BUTTON, width, height), 2)
    local label = QZLabel:create(text, { width = 0, height = 0 }, Art.style(24, Art.CREAM, BUTTON_TEXT))
    label:setPosition(width / 2, height / 2 + 2)
    button:addChild(label, 1)
    button:registerScriptFunc(onTap)
    return button
end

-- A skinned button of that size, which looks as the simple one does: the button skin, darker and zoomed
-- a little while it is pressed and grey while it is disabled, with its text on it. It calls onTap(map),
-- when there is one, when tapped.
function Art.skinnedButton(text, width, height, onTap)
    local label = QZLinkLabel:create(text, { width = 0, height = 0 }, Art.style(24, Art.CREAM, BUTTON_TEXT))
    label:setStyleForState(Art.style(24, DISABLED_TEXT, DISABLED_OUTLINE), 4)
    local button = QZButton:create(label, skin(BUTTON, width, height))
    button:setSkinForState(dimmed(BUTTON, width, height), 2)
    local disabled = skin(BUTTON, width, height)
    disabled:setGray(true)
    button:setSkinForState(disabled, 4)
    button:setPreferredSize({ width = width, height = height })
    -- The button leaves its label where it is put.
    label:setPosition(width / 2, height / 2 + 2)
    button:setZoomOnTouchDown(true)
    if onTap then
        button:registerScriptFunc(onTap)
    end
    return button
end

-- A tab of that size for a tab bar, a skinned button over the tab skin: dimmed, and bright while it is
-- pressed or current.
function Art.tab(text, width, height)
    local label = QZLinkLabel:create(text, { width = 0, height = 0 }, Art.style(22, Art.CREAM, BUTTON_TEXT))
    local tab = QZButton:create(label, dimmed(TAB, width, height))
    tab:setSkinForState(skin(TAB, width, height), 2)
    tab:setPreferredSize({ width = width, height = height })
    label:setPosition(width / 2, height / 2)
    return tab
end

-- A check box of the icon sheet with that text beside it, which calls onChange(map) when toggled: a
-- tick over the box shows that it is checked.
function Art.checkBox(index, text, onChange)
    local label = QZLinkLabel:create(text, { width = 0, height = 0 }, Art.style(22, Art.INK))
    local box = QZCheckBox:create(index, label, Art.icon("box"), Art.icon("box"), Art.icon("tick"), 10, true)
    box:registerChangeScriptFunc(onChange)
    return box
end

-- A text centred on its position, in that colour; with a width, it wraps to lines of that width.
function Art.label(text, size, color, width)
    local label = eng.Label:create(text, FONT, size, { width = width or 0, height = 0 }, 1, 0)
    label:setColor(color)
    return label
end

-- A count in the digits' bitmap font, in that colour, standing on its lower left corner.
function Art.count(text, color)
    local label = assert(eng.BitmapLabel:create(text, Art.digitsFont), "the font " .. Art.digitsFont .. " is missing")
    label:setColor(color)
    return label
end

-- A sprite of a frame of the icon sheet: "marker.<step>" or "shadow".
function Art.icon(name)
    local frames = eng.SpriteFrameCache:getInstance()
    if frames:getSpriteFrameByName(name) == nil then
        local added = frames:addSpriteFramesWithFile(ICON_SHEET, texture(ICONS))
        assert(added, "the sheet " .. ICON_SHEET .. " is missing")
    end
    return assert(eng.Sprite:createWithSpriteFrameName(name), "the sheet has no frame " .. name)
end

return Art
