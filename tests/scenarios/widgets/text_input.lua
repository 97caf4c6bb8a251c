-- A text field through the launcher: its hint is grey while it is empty, its text black and its masks one
-- for each byte; the field and its six handlers go with the screen, which leaves the objects, listeners
-- and handlers where they were.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local Settled = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/settled.lua")

local white = Pictures.texture("white.tga", 255, 255, 255)
local function skin()
    return Pictures.skin(white, 200, 40)
end
local function field(hint)
    return QZTextInput:create(hint, skin(), skin(), skin(), 10, 10, 5, 5)
end
-- The pixels of the field at (200, 150) that are within 24 of the grey, every second one.
local function like(grey)
    local count = 0
    for y = 151, 189, 2 do
        for x = 201, 399, 2 do
            local r, g, b = drive.pixel(x, y)
            if math.abs(r - grey) < 24 and math.abs(g - grey) < 24 and math.abs(b - grey) < 24 then
                count = count + 1
            end
        end
    end
    return count
end

local scene = drive.scene()
-- A first field, drawn once with some text, makes what the engine keeps from its first use on.
local first = field("x")
first:setInputText("*")
scene:addChild(first)
drive.frames(1)
first:removeFromParent()
first = nil
collectgarbage()
local before = Settled.stats()

local function play()
    local shown = field("Name")
    shown:setPosition({x = 200, y = 150})
    for _, kind in ipairs({"OnFocusIn", "OnFocusOut", "OnInput", "Backspace", "Send", "HideKeyBord"}) do
        shown["register" .. kind .. "ScriptFunc"](shown, function() end)
    end
    scene:addChild(shown)
    drive.frames(1)
    assert(like(128) > 10, "the grey hint")
    expect(like(0), 0, "black before any text")

    shown:setInputText("\228\184\173\230\150\135 ab")
    drive.frames(1)
    assert(like(0) > 10, "the black text")
    expect(shown:getLabel():getText(), "\228\184\173\230\150\135 ab", "the text shown")
    shown:setDisplayAsPassword(true)
    drive.frames(1)
    expect(shown:getLabel():getText(), "*********", "a mask for each byte")
    assert(like(0) > 10, "the black masks")
    shown:removeFromParent()
end
play()
Settled.expectAsBefore(before, {"objects", "listeners", "handlers", "textures"})
