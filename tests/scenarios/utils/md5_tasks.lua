-- The hashing tasks work on a thread of their own and answer on the main thread, a second after they end.
local root = eng.FileUtils:getInstance():getWritablePath()
local abc = "900150983cd24fb0d6963f7d28e17f72"
local empty = "d41d8cd98f00b204e9800998ecf8427e"

local function write(name, text)
    local file = assert(io.open(root .. name, "wb"))
    file:write(text)
    file:close()
    return root .. name
end

local function read(name)
    local file = io.open(root .. name, "rb")
    if not file then
        return nil
    end
    local text = file:read("*a")
    file:close()
    return text
end

assert(MD5Task.new == nil and MD5FileTask.new == nil)
write("a.png", "abc")
write("b.png", "")
-- Found through the search paths.
write("update/c.png", "abc")

-- A list of files. The task outlives the script's reference, and refuses a second request meanwhile.
local listed
local refused = false
local task = MD5Task:create()
task:fileMD5Asyn({root .. "a.png", 5, "c.png", root .. "b.png", root .. "missing"}, function(t) listed = t.data end)
task:fileMD5Asyn({root .. "a.png"}, function() refused = true end)
task = nil
collectgarbage()

-- A downloaded file, checked and moved into place.
local moved = {}
local function move(name, source, md5, destination, expected)
    local request = MD5FileTask:create()
    request:fileMD5Asyn(source, md5, destination, expected, function(t) moved[name] = t.data end)
    return request
end
local good = move("good", write("good.part", "abc"), "", root .. "good.png", abc)
good:fileMD5Asyn(write("other.part", "other"), "", root .. "good.png", "", function() refused = true end)
move("wrong", write("wrong.part", "abc"), "", root .. "wrong.png", empty)
move("upper", write("upper.part", "abc"), "", root .. "upper.png", abc:upper())
move("unmovable", write("unmovable.part", "abc"), "", root .. "nowhere/x.png", "")
move("itself", write("itself.png", "abc"), "", root .. "itself.png", abc)
move("unchecked", write("unchecked.part", "new"), "", write("unchecked.png", "old"), "")

drive.wait(function()
    local count = 0
    for _ in pairs(moved) do
        count = count + 1
    end
    return listed and count == 6
end)

assert(not refused, "a busy task took a request")
assert(#listed == 5, #listed)
assert(listed[1] == abc and listed[2] == "" and listed[3] == abc and listed[4] == empty and listed[5] == "",
       table.concat(listed, ","))

assert(moved.good == true and read("good.png") == "abc" and read("good.part") == nil)
assert(read("other.part") == "other", "the refused request touched its file")
-- A file that fails its check is deleted; one that cannot be moved is kept.
assert(moved.wrong == false and read("wrong.png") == nil and read("wrong.part") == nil)
assert(moved.upper == false and read("upper.part") == nil, "the digest is compared in lower case")
assert(moved.unmovable == false and read("unmovable.part") == "abc")
assert(moved.itself == true and read("itself.png") == "abc")
assert(moved.unchecked == true and read("unchecked.png") == "new" and read("unchecked.part") == nil)

-- Requests on one task add to the same list.
local first, second
-- Idle, it lives only as long as a reference.
local again = MD5Task:create()
again:retain()
again:fileMD5Asyn({root .. "a.png"}, function(t) first = t.data end)
drive.wait(function() return first ~= nil end)
again:fileMD5Asyn({root .. "b.png"}, function(t) second = t.data end)
drive.wait(function() return second ~= nil end)
assert(#first == 1 and #second == 2 and second[1] == abc and second[2] == empty)
again:release()

-- Without a function nothing starts; the task stays free.
MD5Task:create():fileMD5Asyn({root .. "a.png"})
MD5FileTask:create():fileMD5Asyn(root .. "a.png", "", root .. "a2.png", "")
drive.frames(2)
assert(read("a2.png") == nil and read("a.png") == "abc")
