-- Calls that once crashed the game, each made as a script could make it. A Lua error is a fine answer;
-- what is asserted beside it is what a script can then see.
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")

local node, other = eng.Node:create(), eng.Node:create()
local cases = {
    { "a peer that is no table", function() return tolua.setpeer(node, other) end, "table expected" },
    { "a peer and one argument more", function() return tolua.setpeer(node, other, 1 / 0) end, "table expected" },
    { "a peer of no object", function() return tolua.setpeer(7, {}) end, "userdata expected" },
}
for _, case in ipairs(cases) do
    local what, call, raised = case[1], case[2], case[3]
    local ok, message = pcall(call)
    assert(not ok and tostring(message):find(raised, 1, true), what .. ": " .. tostring(message))
end

-- Each must answer, error or not, and leave a frame to draw.
local stage = drive.scene()
local calls = {
    { "a label of infinite size", function() stage:addChild(eng.Label:create("a", "", 1 / 0)) end },
    { "a label of a size past int", function() stage:addChild(eng.Label:create("a", "", 2 ^ 32)) end },
    { "a label of no size", function() stage:addChild(eng.Label:create("a", "", 0 / 0)) end },
    { "a label's size set past int", function()
        local label = eng.Label:create("a", "", 12)
        stage:addChild(label)
        label:setFontSize(-1e308)
    end },
    { "a list's move to the first script index", function() QZList:new():moveCellLua(0, -2 ^ 31) end },
    { "a list scrolled to the first script index", function() QZList:new():setCurrentIndexLua(-2 ^ 31, false, true) end },
    { "a page view's first script page", function() QZPageView:new():setCurrentPageLua(-2 ^ 31) end },
    { "a paged tile list's dots a billion points apart", function()
        local list = QZPageTileList:new()
        list:setPageTabitemGap(1e9)
        list:createNewPage(3)
    end },
    { "a paged tile list's dot shown for the last script page", function()
        local list = QZPageTileList:new()
        list:setCurrentPage(2 ^ 31 - 1)
        list:updateScrollPoint()
    end },
}
for _, case in ipairs(calls) do
    pcall(case[2])
    drive.frames(1)
end

-- A radio button that only its parent holds joins a group alive.
local group = QZRadioButtonGroup:create()
stage:addChild(group)
local holder = eng.Node:create()
stage:addChild(holder)
holder:addChild(QZRadioButton:new())
drive.frames(1)
local option = holder:getChildren()[1]
group:addRadioButton(option)
expect(option:getParent() ~= holder, true, "the button taken from its parent")
drive.frames(1)

-- A scroll view takes neither itself nor a node above it as its container.
local view = eng.ScrollView:create({ width = 100, height = 100 })
local above = eng.Node:create()
stage:addChild(above)
above:addChild(view)
for _, container in ipairs({ view, above, stage }) do
    local ok, message = pcall(view.setContainer, view, container)
    assert(not ok and message:find("cannot be the view", 1, true), tostring(message))
end
drive.frames(1)

-- A label of a height that is no number has no texture.
local label = eng.Label:create("a", "", 12)
label:setDimensions(0, 0 / 0)
expect(label:getTexture(), nil, "the texture of a label of no height")

-- Text broken at a font size that is no number, or past int, has no lines.
for _, size in ipairs({ 0 / 0, 1 / 0, 2 ^ 40 }) do
    expect(#getTextNewlineInfoByPixel(0, 100, "some text", "", size), 0, "the lines at size " .. size)
end

-- Pages added past the bound of a paged list stop there, and past int too.
for _, added in ipairs({ 1e9, 2 ^ 31 - 1 }) do
    local pages = QZPageTileList:new()
    stage:addChild(pages)
    pages:createNewPage(added)
    expect(pages:getNumOfPages(), 10000, "the pages after adding " .. added)
    drive.frames(1)
end

-- A progress bar's layer set past int reads as the last script index.
for _, index in ipairs({ 1 / 0, 2 ^ 40 }) do
    local bar = QZProgressBar:new()
    bar:setProgressIndex(index)
    expect(bar:getProgressIndexLua(), 2 ^ 31 - 1, "the layer after setting " .. index)
end

-- A peer still holds what scripts keep on the object, and nil takes it away.
local peer = { score = 3 }
tolua.setpeer(node, peer)
expect(tolua.getpeer(node), peer, "the peer")
tolua.setpeer(node, nil)
expect(tolua.getpeer(node), nil, "the peer taken away")
