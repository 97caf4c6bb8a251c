-- Sprite-animation files for scenarios, in the big-endian fields of the format. A scenario loads it with
-- dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/sprite_files.lua").
local SpriteFiles = {}

function SpriteFiles.i8(v) return string.char(v % 256) end
function SpriteFiles.i16(v) v = v % 65536 return string.char(math.floor(v / 256), v % 256) end
function SpriteFiles.i32(v) v = v % 4294967296 return SpriteFiles.i16(math.floor(v / 65536)) .. SpriteFiles.i16(v % 65536) end
function SpriteFiles.rect(x1, y1, x2, y2)
    local i16 = SpriteFiles.i16
    return i16(x1) .. i16(y1) .. i16(x2) .. i16(y2)
end
function SpriteFiles.name8(text) return SpriteFiles.i8(#text) .. text end

-- A tile element showing tile `index` of tile set 0, untransformed at (0, 0).
function SpriteFiles.tile(index)
    local i8, i16, i32 = SpriteFiles.i8, SpriteFiles.i16, SpriteFiles.i32
    return i8(1) .. i32(0) .. i16(0) .. i16(index) .. i8(0) .. i16(0) .. i16(0)
end

-- The bytes of a file of one 2x2 image, one frame of its one tile and one action "still".
function SpriteFiles.still(imageName)
    local i8, i16, i32, rect, name8 = SpriteFiles.i8, SpriteFiles.i16, SpriteFiles.i32, SpriteFiles.rect,
        SpriteFiles.name8
    return i32(0x53505833) .. i8(13)
        .. i16(1) .. i16(0) .. i16(0) .. i16(0) .. name8(imageName)
        .. i16(1) .. i8(2) .. i16(0) .. i16(1) .. rect(0, 0, 2, 2)
        .. i16(1)
        .. i32(0) .. rect(0, 0, 2, 2) .. i16(1) .. SpriteFiles.tile(0) .. i16(0)
        .. i16(1)
        .. name8("still") .. i8(0) .. rect(0, 0, 0, 0) .. i16(0) .. i16(1) .. i16(0) .. i16(0)
end

-- Writes the bytes to the path under the writable folder's update folder, making its folders.
function SpriteFiles.write(name, bytes)
    local path = eng.FileUtils:getInstance():getWritablePath() .. "update/" .. name
    os.execute("mkdir -p '" .. path:match("(.*)/") .. "'")
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
end

return SpriteFiles
