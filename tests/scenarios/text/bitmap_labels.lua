-- Bitmap-font labels made from a description and a page written here: the glyphs stand where their
-- offsets, advances and kernings put them, in one draw; the page's name is remapped as every image's; a
-- missing description is asked for and gives nil, and so does each damaged one.
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Font/"
os.execute("mkdir -p '" .. folder .. "'")

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")

-- A 16x8 page: columns 0 to 3 red, 4 to 9 green, 10 to 15 blue.
local function page(name)
    Pictures.write(folder .. name, Pictures.image(16, 8, function(x)
        if x < 4 then return 255, 0, 0 elseif x < 10 then return 0, 255, 0 end
        return 0, 0, 255
    end))
end
page("digits.png")

local function char(id, x, y, width, height, xoffset, yoffset, xadvance)
    return string.format("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15",
        id, x, y, width, height, xoffset, yoffset, xadvance)
end

-- "1" is the red column, "2" the green one set lower and moved right, the space only moves the pen,
-- "A" is the blue column; "2" after "1" comes 2 pixels closer.
local lines = {
    'info face="Digits Bold" size=10 bold=1 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1',
    "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1 packed=0",
    'page id=0 file="digits.png"',
    "chars count=4",
    char(49, 0, 0, 4, 8, 0, 0, 5),
    char(50, 4, 0, 6, 4, 1, 2, 8),
    char(32, 0, 0, 0, 0, 0, 0, 3),
    char(65, 10, 0, 6, 8, 0, 0, 6),
    "kernings count=1",
    "kerning first=49 second=50 amount=-2",
}

local function describe(name, text)
    Pictures.write(folder .. name, text)
    return "Font/" .. name
end
local digits = describe("digits.fnt", table.concat(lines, "\r\n") .. "\r\n")

local scene = drive.scene()
local label = assert(eng.BitmapLabel:create("12 1", digits), "the label is made")
expect(label:getString(), "12 1", "its text")
local size = label:getContentSize()
expect(size.width .. "x" .. size.height, "19x10", "the advances less the kerning, one line high")
label:setScale(4)
label:setPosition(100, 100)
scene:addChild(label)
drive.frames(1)
expect(drive.stats().drawCalls, 1, "the glyphs draw at once")
drive.screenshot(files:getWritablePath() .. "bitmap_labels.png")

-- Points of the label's content, at four pixels to a point from (100, 100).
local function at(x, y)
    return Pictures.colourAt(100 + 4 * x, 100 + 4 * y)
end
expect(at(2, 6), "255,0,0", "the first 1")
expect(at(7, 6), "0,255,0", "the 2, kerned against the 1 and moved by its offset")
expect(at(7, 9), "0,0,0", "above the 2, which its offset moves down")
expect(at(2, 1), "0,0,0", "below the 1, which stands on the line's foot")
expect(at(12, 6), "0,0,0", "the space")
expect(at(16, 6), "255,0,0", "the second 1, after the space's advance")
expect(at(20, 6), "0,0,0", "past the text")

-- A new text lays out again; characters the font lacks take no place.
label:setString("2?A")
size = label:getContentSize()
expect(size.width, 14, "the advances of 2 and A")
drive.frames(1)
expect(at(2, 6), "0,255,0", "the 2 first, not kerned")
expect(at(11, 6), "0,0,255", "the A after it")
expect(drive.stats().drawCalls, 1, "still one draw")

-- Made by new, a label has no font: it takes a text and shows nothing.
local bare = eng.BitmapLabel:new()
bare:setString("12")
expect(bare:getString(), "12", "the text of a bare label")
expect(bare:getContentSize().width, 0, "a bare label's width")
scene:addChild(bare)
drive.frames(1)

-- With remapping on, the page's name gives the compressed file of the same base name.
local manager = TextureManager:getInstance()
manager:setReMap(true)
manager:setTextureSubfix(2)
Pictures.write(folder .. "remapped.pkm", Pictures.image(16, 8, function() return 0, 0, 255 end))
local remapped = assert(eng.BitmapLabel:create("1", describe("remapped.fnt",
    table.concat(lines, "\n"):gsub("digits.png", "remapped.png"))), "the label of a remapped page")
manager:setReMap(false)
scene = drive.scene()
remapped:setScale(4)
remapped:setPosition(100, 100)
scene:addChild(remapped)
drive.frames(1)
expect(at(2, 6), "0,0,255", "the page read from the remapped name")

-- A description with no file is asked for, and gives nil.
local asked = {}
manager:registerDownloadResHandler(function(t) asked[#asked + 1] = t.fileName end)
expect(eng.BitmapLabel:create("1", "Font/none.fnt"), nil, "a missing description")
expect(table.concat(asked, ","), "Font/none.fnt", "what is asked for")

-- Each damaged description gives nil and asks for nothing.
local function replaced(index, line)
    local copy = { unpack(lines) }
    copy[index] = line
    return table.concat(copy, "\n")
end
local damaged = {
    ["a letter in a number"] = replaced(5, char(49, 0, 0, 4, 8, 0, 0, 5):gsub("width=4", "width=4a")),
    ["a number past an int"] = replaced(5, char(49, 0, 0, 4, 8, 0, 0, 5):gsub("x=0", "x=99999999999")),
    ["a negative width"] = replaced(5, char(49, 0, 0, -4, 8, 0, 0, 5)),
    ["a glyph without its advance"] = replaced(5, char(49, 0, 0, 4, 8, 0, 0, 5):gsub(" xadvance=5", "")),
    ["a glyph outside its page"] = replaced(8, char(65, 12, 0, 6, 8, 0, 0, 6)),
    ["a glyph below its page"] = replaced(8, char(65, 10, 1, 6, 8, 0, 0, 6)),
    ["a glyph of a second page"] = replaced(8, char(65, 10, 0, 6, 8, 0, 0, 6):gsub("page=0", "page=1")),
    ["two pages"] = replaced(2, "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=2 packed=0"),
    ["no line height"] = replaced(2, "common base=8 scaleW=16 scaleH=8 pages=1"),
    ["no page line"] = replaced(3, ""),
    ["a page with no image"] = replaced(3, 'page id=0 file="nothing.png"'),
    ["a page outside the folder"] = replaced(3, 'page id=0 file="../Font/digits.png"'),
    ["a quote left open"] = replaced(3, 'page id=0 file="digits.png'),
    ["a huge count"] = replaced(4, "chars count=2000000000"),
    ["a count short of the glyphs"] = replaced(4, "chars count=3"),
    ["no count"] = replaced(4, ""),
    ["a glyph twice"] = replaced(8, char(49, 0, 0, 4, 8, 0, 0, 5)),
    ["a kerning count past its lines"] = replaced(9, "kernings count=5"),
    ["a kerning without its amount"] = replaced(10, "kerning first=49 second=50"),
    ["a line of no kind"] = replaced(1, "sprite-sheet 1"),
    ["a pair without its value"] = replaced(2, "common lineHeight=10 pages=1 base"),
    ["an empty file"] = "",
}
-- The placeholder of a missing page would hold every glyph, but a label is not made from it.
manager:setDefaultLoadingImage("Font/digits.png")
for what, text in pairs(damaged) do
    expect(eng.BitmapLabel:create("12", describe("damaged.fnt", text)), nil, what)
end
manager:resetDefaultLoadingImage()
expect(table.concat(asked, ","), "Font/none.fnt,Font/nothing.png", "only the missing page image is asked for")
