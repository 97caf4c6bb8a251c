-- log: font file "Font/MicrosoftYaHei.ttf" is missing or no font
-- Labels drawn through the launcher: the app ships no font, so the system's CJK font stands in; the
-- text shows in its colour, its outline around it, and wraps in its dimensions. A restart drops the
-- atlases with their pages of glyphs.
local store = StoreManager:getInstance()
local scene = drive.scene()
drive.frames(1)
if drive.boots == 2 then
    assert(drive.stats().textures == store:getInt("textures_before_labels"),
        "textures after the restart: " .. drive.stats().textures)
    return
end
store:setInt("textures_before_labels", drive.stats().textures)

local background = eng.ColorNode:create()
background:setContentSize(480, 320)
background:setColor({r = 40, g = 44, b = 60})
scene:addChild(background)

local title = eng.Label:create("Quazel 文字", "Font/MicrosoftYaHei.ttf", 40)
title:setPosition(240, 260)
title:setColor({r = 255, g = 210, b = 80})
title:setOutlineWidth(2)
title:setOutlineColor({r = 120, g = 30, b = 0})
scene:addChild(title)
assert(title:isNewLabel())

local wrapped = eng.Label:create("一段中文在这里换行 and words wrap at spaces too", "Font/MicrosoftYaHei.ttf", 20,
    {width = 200, height = 0}, 1, 0)
wrapped:setAnchorPoint(0, 0)
wrapped:setPosition(140, 40)
scene:addChild(wrapped)
drive.frames(1)

local size = title:getContentSize()
assert(size.width > 150 and size.height > 40, size.width .. "x" .. size.height)
local lines = wrapped:getContentSize().height / wrapped:getLineHeight()
assert(lines >= 3, "wrapped into " .. lines .. " lines")
assert(wrapped:getContentSize().width == 200)

-- Scan the title's box for the text's colour and the outline's.
local box = title:getBoundingBox()
local fill, outline = 0, 0
for x = math.floor(box.x), math.floor(box.x + box.width) - 1, 2 do
    for y = math.floor(box.y), math.floor(box.y + box.height) - 1, 2 do
        local r, g, b = drive.pixel(x, y)
        if r == 255 and g == 210 and b == 80 then
            fill = fill + 1
        elseif r == 120 and g == 30 and b == 0 then
            outline = outline + 1
        end
    end
end
assert(fill > 50 and outline > 50, "fill " .. fill .. ", outline " .. outline)
local r, g, b = drive.pixel(5, 5)
assert(r == 40 and g == 44 and b == 60, "the background around the text")

-- A label of the title's font and size draws from the same page of glyphs, in the same call.
local second = eng.Label:create("Quazel", "Font/MicrosoftYaHei.ttf", 40)
second:setPosition(240, 200)
scene:addChild(second)
wrapped:setLocalZOrder(1)
drive.frames(1)
assert(drive.stats().drawCalls == 3, "draw calls: " .. drive.stats().drawCalls)

assert(drive.stats().textures > store:getInt("textures_before_labels"), "pages of glyphs")

if os.getenv("LABELS_SCREENSHOT") then
    drive.screenshot(os.getenv("LABELS_SCREENSHOT"))
end
Quazel:getInstance():purgeGame()
drive.frames(1)
error("the restart did not happen")
