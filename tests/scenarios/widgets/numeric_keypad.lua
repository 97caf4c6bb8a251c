-- A count field through the launcher: a tap opens the shared keypad beside it, its keys change the
-- count, a touch outside closes it; and a restart lets the shared keypad of the old game go.
local function expect(actual, expected, what)
    assert(actual == expected, what .. ": '" .. tostring(actual) .. "' instead of '" .. tostring(expected) .. "'")
end

if drive.boots == 1 then
    local scene = drive.scene()
    local keypad = QZNumericKeypad:create(QZKeypadStyle:create(QZKeypadStyle:getDefaultStyleMap()), true)
    local field = QZNumericInput:create({fontSize = 20}, "", "", "", {width = 60, height = 30}, 5, 100)
    field:setPosition(50, 200)
    local counts = ""
    field:registerCountChangeHandler(function(map) counts = counts .. map.count .. " " end)
    scene:addChild(field)
    drive.tap(50, 200)
    expect(keypad:getParent() ~= nil, true, "shown")
    -- The keypad stands at (95, 40): the key "8" at (292.5, 127.5), "C" at (292.5, 72.5).
    drive.tap(292.5, 127.5)
    drive.tap(292.5, 127.5)
    expect(field:getCount(), 88, "after two keys")
    drive.tap(292.5, 72.5)
    drive.tap(450, 300)
    expect(keypad:getParent(), nil, "closed")
    expect(counts, "5 0 8 88 0 ", "counts")
    drive.tap(50, 200)
    expect(QZNumericKeypad:getInstance():getCurrentNumericInput() == field, true, "open again")
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

expect(QZNumericKeypad:getInstance(), nil, "the shared keypad after the restart")
