-- Pictures for scenarios, written as uncompressed images of 32 bits to a pixel (stored blue, green,
-- red, alpha), rows from the top. A scenario loads it with
-- dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua").
local Pictures = {}

local function little16(value)
    return string.char(value % 256, math.floor(value / 256) % 256)
end

-- The bytes of an opaque image whose pixel (x, y), from 0 at the top left, has the colour
-- colour(x, y) gives as r, g, b.
function Pictures.image(width, height, colour)
    local bytes = { string.char(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0) .. little16(width) .. little16(height) ..
        string.char(32, 0x28) }
    for y = 0, height - 1 do
        for x = 0, width - 1 do
            local r, g, b = colour(x, y)
            bytes[#bytes + 1] = string.char(b, g, r, 255)
        end
    end
    return table.concat(bytes)
end

-- Writes the bytes to the path.
function Pictures.write(path, bytes)
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
end

-- Writes a width x height image of one opaque colour to the path, which it answers.
function Pictures.plain(path, width, height, r, g, b)
    Pictures.write(path, Pictures.image(width, height, function() return r, g, b end))
    return path
end

-- A plain 4x4 picture of one colour, written under the writable path by that name, as a texture.
function Pictures.texture(name, r, g, b)
    local path = Pictures.plain(eng.FileUtils:getInstance():getWritablePath() .. name, 4, 4, r, g, b)
    return assert(eng.TextureCache:getInstance():addImage(path), "the picture " .. name)
end

-- A node of one colour, width x height points.
function Pictures.block(width, height, r, g, b)
    local node = eng.ColorNode:create()
    node:setContentSize(width, height)
    node:setColor({r = r, g = g, b = b})
    return node
end

-- A nine-patch of such a 4x4 texture, stretched from its middle 2x2 to the size.
function Pictures.skin(texture, width, height)
    local patch = eng.NinePatch:createWithTexture(texture, {origin = {x = 0, y = 0}, size = {width = 4, height = 4}},
        {origin = {x = 1, y = 1}, size = {width = 2, height = 2}})
    patch:setContentSize({width = width, height = height})
    return patch
end

-- The colour of the window's pixel, as "r,g,b".
function Pictures.colourAt(x, y)
    local r, g, b = drive.pixel(x, y)
    return r .. "," .. g .. "," .. b
end

return Pictures
