-- env: QUAZEL_VOICE_SERVICE=
-- env: ALL_PROXY=http://127.0.0.1:9
-- env: http_proxy=http://127.0.0.1:9
-- env: https_proxy=http://127.0.0.1:9
-- Calls every function of every class table, of `eng` and of the global functions, in rounds of a
-- seeded order: on objects from `new`, from `create` and from any other result, on dead ones, and on
-- values of the wrong kind, with arguments drawn from a pool of odd values, and with frames and touches
-- in between. A Lua error is an answer; a crash, a hang or a leak is a fault.
--
-- QUAZEL_FUZZ_SEED picks the order and the arguments (1), QUAZEL_FUZZ_ROUNDS how many times every
-- function is called (40). Each call is written, before it is made, as one line to the file that
-- QUAZEL_FUZZ_TRACE names (quazel-fuzz-calls.txt in the working folder), so that after a crash its
-- last line names the call that made it. The proxies send every HTTP request to a closed port on this
-- machine, and there is no voice service, so nothing leaves the machine or the writable folder.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")

local seed = tonumber(os.getenv("QUAZEL_FUZZ_SEED") or "1")
local rounds = tonumber(os.getenv("QUAZEL_FUZZ_ROUNDS") or "40")
local tracePath = os.getenv("QUAZEL_FUZZ_TRACE") or "quazel-fuzz-calls.txt"
assert(seed and rounds, "QUAZEL_FUZZ_SEED and QUAZEL_FUZZ_ROUNDS are numbers")
math.randomseed(seed)
local trace = assert(io.open(tracePath, "w"))
trace:setvbuf("line")

local writable = eng.FileUtils:getInstance():getWritablePath()
local scratch = writable .. "fuzz/"
eng.FileUtils:getInstance():createDirectory(scratch)
local picture = Pictures.plain(writable .. "fuzz-picture.png", 8, 8, 200, 40, 40)
-- A sprite animation that loads, so that its player and frame nodes draw.
local SpriteFiles = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/sprite_files.lua")
local animation = "Image/Model/fuzz/fuzz.sprite"
SpriteFiles.write(animation, SpriteFiles.still("fuzz.tga"))
SpriteFiles.write("Image/Model/fuzz/fuzz.tga", Pictures.image(2, 2, function() return 200, 40, 40 end))
local scene

-- Functions whose job would end the test or reach outside it: skipped, or given the arguments here in
-- place of drawn ones (`strings` replaces every argument that is text or a number).
local skipped = {
    ["QZPlatform.exitGame"] = "ends the process",
    ["Quazel.run"] = "restarts the game, which starts this file again",
    ["Quazel.purgeGame"] = "restarts the game, which starts this file again",
    ["QZHttpServer.start"] = "listens on the fixed ports of the server's own tests",
    ["QZEngineUtil.testPerformance"] = "spends some 50 ms of every frame from then on",
}
local safe = {
    ["QZHttpClient.QZSleepFor"] = { arguments = { 0 }, why = "sleeps" },
    ["QZHttpServer.getIpByDomainName"] = { arguments = { "localhost" }, why = "asks the name service" },
    ["CLuaSessionManager.createSession"] = { strings = "127.0.0.1:9", why = "connects to the address" },
    ["QZEngineUtil.writeFileStrData"] = { strings = scratch .. "written", why = "writes a file" },
    ["QZEngineUtil.replaceFile"] = { strings = scratch .. "replaced", why = "writes a file" },
    ["QZEngineUtil.readFileStrData"] = { strings = scratch .. "written", why = "reads any path" },
    ["QZFileMD5"] = { strings = picture, why = "reads any path" },
    ["eng.FileUtils.createDirectory"] = { strings = scratch .. "folder/inner", why = "makes folders" },
    ["eng.FileUtils.removeDirectory"] = { strings = scratch .. "folder/", why = "removes folders" },
    ["eng.FileUtils.removeFile"] = { strings = scratch .. "written", why = "removes files" },
    ["eng.FileUtils.visitDirectory"] = { strings = scratch, why = "walks a whole tree" },
    ["QZAudioManager.startRecord"] = { strings = scratch .. "voice.wav", why = "records to the path" },
    ["QZAudioManager.startPlay"] = { strings = scratch .. "voice.wav", why = "reads any path" },
    ["QZAudioManager.upload"] = { strings = scratch .. "voice.wav", why = "reads any path" },
    ["QZAudioManager.download"] = { strings = scratch .. "voice.wav", why = "writes to the path" },
    ["StoreManager.open"] = { strings = scratch .. "store", why = "writes a database" },
    ["QZReportBug.dumpLuaCrash"] = { strings = scratch .. "crash", why = "writes a file" },
}

local ignoredTables = {
    _G = true, string = true, table = true, math = true, io = true, os = true, debug = true,
    coroutine = true, package = true, jit = true, bit = true, ffi = true, drive = true,
}

-- Sorted, so that the order depends on the seed alone.
local function sortedKeys(t)
    local keys = {}
    for key in pairs(t) do
        if type(key) == "string" then
            keys[#keys + 1] = key
        end
    end
    table.sort(keys)
    return keys
end

-- The functions to call: name, function and the class table (nil for a global).
local functions = {}
local classes = {}
local function addTable(name, t)
    classes[#classes + 1] = { name = name, table = t }
    for _, key in ipairs(sortedKeys(t)) do
        local value = rawget(t, key)
        if type(value) == "function" and not key:find("^__") and not key:find("^%.") then
            functions[#functions + 1] = { name = name .. "." .. key, fn = value, class = t }
        end
    end
end
for _, name in ipairs(sortedKeys(_G)) do
    local value = rawget(_G, name)
    if type(value) == "function" and debug.getinfo(value, "S").what == "C" and
        not ({ assert = 1, collectgarbage = 1, dofile = 1, error = 1, gcinfo = 1, getfenv = 1,
            getmetatable = 1, ipairs = 1, load = 1, loadfile = 1, loadstring = 1, module = 1, newproxy = 1,
            next = 1, pairs = 1, pcall = 1, print = 1, rawequal = 1, rawget = 1, rawset = 1, require = 1,
            select = 1, setfenv = 1, setmetatable = 1, tonumber = 1, tostring = 1, type = 1, unpack = 1,
            xpcall = 1 })[name] then
        functions[#functions + 1] = { name = name, fn = value }
    elseif type(value) == "table" and not ignoredTables[name] and name ~= "eng" then
        addTable(name, value)
    end
end
for _, name in ipairs(sortedKeys(eng)) do
    if type(eng[name]) == "table" then
        addTable("eng." .. name, eng[name])
    end
end

-- Objects met so far. A class's own come first as receivers; the rest serve as wrong ones.
local objects = {}
local kMaxObjects = 400
local function isA(value, class)
    local mt = getmetatable(value)
    while mt do
        if mt == class then
            return true
        end
        mt = getmetatable(mt)
    end
    return false
end
local function keep(value)
    if type(value) ~= "userdata" then
        return
    end
    for _, known in ipairs(objects) do
        if rawequal(known, value) then
            return
        end
    end
    if #objects < kMaxObjects then
        objects[#objects + 1] = value
    else
        objects[math.random(#objects)] = value
    end
end

local function pick(list)
    return list[math.random(#list)]
end

local handlerCalls = 0
local handlers = {
    function() handlerCalls = handlerCalls + 1 end,
    function() handlerCalls = handlerCalls + 1; return true end,
    function() error("a handler that fails") end,
    -- A handler that destroys what called it.
    function(target)
        handlerCalls = handlerCalls + 1
        if type(target) == "userdata" then
            pcall(function() target:removeFromParent() end)
            pcall(function() target:release() end)
        end
    end,
}

local longText = string.rep("long text 長い ", 600)
local plainValues = {
    true, false, 0, 1, 2, 3, -1, 7, 100, 0.5, -0.25, 2 ^ 31 - 1, 2 ^ 31, -2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, 2 ^ 53,
    -2 ^ 63, 2 ^ 64, 1e308, -1e308, 1e-320, 0 / 0, 1 / 0, -1 / 0,
    "", "a", "0", "-1", "1e9", "nan", longText, "\255\254\253", "\192\128", "\237\160\128", "\0inner\0",
    "%s%n%d", "Font/none.ttf", "Image/none.png", "none.spx", animation, picture, "fuzz-picture.png", "#ff0000",
    "<font color='#ff0000'>x</font><", "{\"a\":[1,2", "中文字符",
}
local function drawTable()
    local kinds = {
        function() return {} end,
        function() return { x = 10, y = 20 } end,
        function() return { x = 0 / 0, y = 1 / 0 } end,
        function() return { width = 50, height = 30 } end,
        function() return { width = -1, height = 2 ^ 40 } end,
        function() return { x = 1, y = 2, width = 3, height = 4 } end,
        function() return { r = 255, g = 0, b = 300, a = -1 } end,
        function() return { 1, 2, 3 } end,
        function() return { "a", "", longText } end,
        function() return { { 1, { 2 } }, k = { x = "y" } } end,
        function() return { count = handlers[1], size = handlers[2], cell = handlers[4] } end,
        function() local t = {}; t[1] = t; t.self = t; return t end,
    }
    return pick(kinds)()
end

local ordinaryNumbers = { 0, 1, 2, 3, 5, 10, 64, 200, 0.5, -1 }
local ordinaryStrings = { "a", "Title", picture, "fuzz-picture.png", animation, "中文字符", "" }

-- One argument of the kind that the call's shape asks for: mostly ordinary values of that kind, which
-- get past the conversions, and now and then an odd one.
local function draw(shape)
    local roll = math.random(100)
    if shape == "number" and roll <= 80 then
        return roll <= 60 and pick(ordinaryNumbers) or pick(plainValues)
    elseif shape == "string" and roll <= 80 then
        return roll <= 60 and pick(ordinaryStrings) or pick(plainValues)
    elseif shape == "boolean" and roll <= 80 then
        return roll <= 70 and roll % 2 == 0 or pick(plainValues)
    elseif shape == "handler" and roll <= 80 then
        return pick(handlers)
    elseif shape == "object" and roll <= 80 and #objects > 0 then
        return pick(objects)
    elseif shape == "table" and roll <= 80 then
        return drawTable()
    end
    roll = math.random(100)
    if roll <= 8 then
        return nil
    elseif roll <= 45 then
        return pick(plainValues)
    elseif roll <= 58 then
        return drawTable()
    elseif roll <= 70 then
        return pick(handlers)
    elseif roll <= 95 and #objects > 0 then
        return pick(objects)
    else
        return pick(classes).table
    end
end

local function describe(value)
    local kind = type(value)
    if kind == "string" then
        local shown = value:sub(1, 24):gsub("[^%w%p ]", function(c) return ("\\%d"):format(c:byte()) end)
        return ("%q(%d bytes)"):format(shown, #value)
    elseif kind == "number" then
        return ("%.17g"):format(value)
    elseif kind == "userdata" then
        for index, known in ipairs(objects) do
            if rawequal(known, value) then
                return ("object%d<%s>"):format(index, tostring(tolua.type(value)))
            end
        end
        return "userdata<" .. tostring(tolua.type(value)) .. ">"
    elseif kind == "table" then
        for _, class in ipairs(classes) do
            if rawequal(class.table, value) then
                return class.name
            end
        end
    end
    return kind
end

-- A dead engine object keeps its userdata, which no longer casts.
local function isLive(value)
    return type(value) == "userdata" and tolua.cast(value, tolua.type(value)) ~= nil
end

-- The receiver: mostly a live object of the class or the class table, else a dead one or any value.
local function receiverFor(entry)
    local roll = math.random(100)
    if roll <= 75 then
        local own, live = {}, {}
        for _, object in ipairs(objects) do
            if isA(object, entry.class) then
                own[#own + 1] = object
                live[#live + 1] = isLive(object) and object or nil
            end
        end
        if roll <= 65 and #live > 0 then
            return pick(live)
        elseif #own > 0 then
            return pick(own)
        end
    end
    if roll <= 92 then
        return entry.class
    end
    return draw()
end

local calls, failures = 0, 0
local function call(entry)
    if skipped[entry.name] then
        return
    end
    local arguments, count = {}, pick({ 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5 })
    local shape = pick({ "number", "number", "string", "boolean", "any", "each", "each", "handler" })
    for index = 1, count do
        local kind = shape
        if shape == "each" or (shape == "handler" and index > 1) then
            kind = pick({ "number", "string", "boolean", "handler", "object", "table", "any" })
        end
        arguments[index] = draw(kind)
    end
    local special = safe[entry.name]
    if special and special.arguments then
        arguments, count = special.arguments, #special.arguments
    elseif special then
        for index = 1, count do
            -- A number converts to text too.
            if type(arguments[index]) == "string" or type(arguments[index]) == "number" then
                arguments[index] = special.strings
            end
        end
    end
    local described = {}
    local receiver
    if entry.class then
        receiver = receiverFor(entry)
        described[1] = describe(receiver)
    end
    for index = 1, count do
        described[#described + 1] = describe(arguments[index])
    end
    calls = calls + 1
    trace:write(("%d %s(%s)\n"):format(calls, entry.name, table.concat(described, ", ")))
    local results
    if entry.class then
        results = { pcall(entry.fn, receiver, unpack(arguments, 1, count)) }
    else
        results = { pcall(entry.fn, unpack(arguments, 1, count)) }
    end
    if not results[1] then
        failures = failures + 1
        trace:write("  raised: ", tostring(results[2]):sub(1, 120):gsub("\n", " "), "\n")
    end
    for index = 2, table.maxn(results) do
        keep(results[index])
    end
end

-- Makers of objects: `new`, and class functions whose names say that they make or share one.
local makers = {}
for _, entry in ipairs(functions) do
    local name = entry.name:match("%.([^.]+)$")
    if entry.class and (name == "new" or name:find("^create") or name == "getInstance" or name:find("^shared")) then
        makers[#makers + 1] = entry
    end
end

-- Makes an object with ordinary arguments, and keeps it alive: on the stage or retained by the script.
local function fresh(entry)
    local count = entry.name:find("%.new$") and 0 or pick({ 0, 1, 1, 2, 3 })
    local shape = pick({ "number", "string", "each" })
    local arguments, described = {}, { describe(entry.class) }
    for index = 1, count do
        arguments[index] = draw(shape == "each" and pick({ "number", "string" }) or shape)
        described[#described + 1] = describe(arguments[index])
    end
    trace:write(("fresh %s(%s)\n"):format(entry.name, table.concat(described, ", ")))
    local ok, made = pcall(entry.fn, entry.class, unpack(arguments, 1, count))
    if ok and isLive(made) then
        keep(made)
        if not pcall(function() scene:addChild(made) end) then
            pcall(function() made:retain() end)
        end
    end
end

-- Between calls: frames, touches, nodes put on the stage, deaths, collections, and children moved among
-- their siblings.
local function between()
    local roll = math.random(100)
    if roll <= 10 then
        trace:write("frames\n")
        drive.frames(math.random(1, 3), pick({ 0, 16, 250 }))
    elseif roll <= 16 then
        local phase = pick({ "down", "move", "up", "cancel" })
        -- Scripts may change the design size, and with it the world's points of the frame.
        local x, y = math.random(), math.random()
        trace:write(("touch %s %.3f %.3f\n"):format(phase, x, y))
        local size = eng.Director:getInstance():getWinSize()
        pcall(drive.touch, phase, x * size.width, y * size.height, math.random(0, 1))
    elseif roll <= 22 and #objects > 0 then
        local object = pick(objects)
        trace:write("stage " .. describe(object) .. "\n")
        pcall(function() scene:addChild(object) end)
    elseif roll <= 26 and #objects > 0 then
        local object = pick(objects)
        local death = pick({ "removeFromParent", "release", "cleanup", "removeAllChildren", "destroyInstance" })
        trace:write(death .. " " .. describe(object) .. "\n")
        pcall(function() object[death](object) end)
    elseif roll <= 35 then
        fresh(pick(makers))
    elseif roll == 36 then
        trace:write("collect\n")
        collectgarbage()
    elseif roll <= 44 and #objects > 0 then
        -- A child of some node, a few levels down, moved to another place among its siblings: before or
        -- after its parent's own draw, or among the others of its side.
        local node, parent, child = math.random(4) == 1 and scene or pick(objects), nil, nil
        for _ = 0, math.random(0, 2) do
            local ok, children = pcall(function() return node:getChildren() end)
            if not ok or type(children) ~= "table" or #children == 0 then
                break
            end
            parent, child = node, pick(children)
            node = child
        end
        if child then
            keep(child)
            local order = pick({ -2, -1, 0, 1, 2, -2 ^ 31, 2 ^ 31 - 1 })
            if roll <= 40 then
                trace:write(("reorder %s %s %d\n"):format(describe(parent), describe(child), order))
                pcall(function() parent:reorderChild(child, order) end)
            else
                trace:write(("zorder %s %d\n"):format(describe(child), order))
                pcall(function() child:setLocalZOrder(order) end)
            end
        end
    end
end

io.stderr:write(("fuzz: seed %d, %d rounds of %d functions; each call is written first to %s\n")
    :format(seed, rounds, #functions, tracePath))

for round = 1, rounds do
    -- A new stage for each round: what the last one held dies with it.
    trace:write(("round %d\n"):format(round))
    scene = drive.scene()
    -- Objects of every class first, so that receivers of their own are there.
    for _ = 1, 2 do
        for _, entry in ipairs(makers) do
            fresh(entry)
        end
    end
    local order = {}
    for index = 1, #functions do
        order[index] = functions[index]
    end
    for index = #order, 2, -1 do
        local other = math.random(index)
        order[index], order[other] = order[other], order[index]
    end
    for _, entry in ipairs(order) do
        call(entry)
        between()
    end
end

-- What is left is destroyed as the game would leave it: off the stage, through frames.
drive.scene()
drive.frames(3)
collectgarbage()
trace:write("end\n")
trace:close()
io.stderr:write(("fuzz: seed %d: %d calls, %d raised, %d handler calls\n")
    :format(seed, calls, failures, handlerCalls))
