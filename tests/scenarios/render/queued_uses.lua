-- What a queued draw uses outlives the frame: a sprite animation whose frame node is visited before the
-- owner's own draw has its tiles queued first, and the owner's draw then switches the tiles' effects,
-- freeing the ones that the queued tiles draw with. Each frame shows the tiles as they were queued.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local SpriteFiles = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/sprite_files.lua")

SpriteFiles.write("Image/Model/still/still.sprite", SpriteFiles.still("still.tga"))
SpriteFiles.write("Image/Model/still/still.tga", Pictures.image(2, 2, function() return 255, 0, 0 end))

local scene = drive.scene()
local node = SPX_Manager:CreateSpriteBySprite("Image/Model/still/still.sprite", false)
assert(node and node:GetActionCount() == 1, "the file loads")
node:setScale(40)
node:setPosition({x = 100, y = 250})
scene:addChild(node)
node:SetAction("still")
local frameNode = node:getChildren()[1]
assert(frameNode, "the frame node is the player's child")
frameNode:setLocalZOrder(-1)
-- The first frame's draw makes the tile, after its frame node was visited.
drive.frames(2)
assert(colour(100, 170) == "255,0,0", "the tile shows: " .. colour(100, 170))

-- Each step's mode reaches the tiles in the owner's draw, after they were queued with the last one's.
local steps = {
    { "white", function() node:setShaderWhiteEnabled(true) node:setShaderWhiteRate(1) end, "255,0,0" },
    { "a tint", function() node:setShaderUColorEnabled(true) node:setShaderUColorArguments({r = 0, g = 0, b = 255}, 1, 1, 1) end, "255,255,255" },
    { "none", function() node:setShaderUColorEnabled(false) end, "0,0,255" },
    { "white again", function() node:setShaderWhiteEnabled(true) node:setShaderWhiteRate(1) end, "255,0,0" },
    { "none again", function() node:setShaderWhiteEnabled(false) end, "255,255,255" },
    { "still none", function() end, "255,0,0" },
}
for _, step in ipairs(steps) do
    step[2]()
    drive.frames(1)
    assert(colour(100, 170) == step[3], step[1] .. ": the tile as queued: " .. colour(100, 170))
end

