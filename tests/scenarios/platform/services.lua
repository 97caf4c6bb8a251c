-- The analytics, notification, push, share and camera services through the app's Java side, whose
-- answers call the library's natives as the JVM finds them by name, from threads of their own.
local analytics = "com/mirovale/jni/analyze/TqStatJNIWrapper"
local push = "com/mirovale/jni/notification/PushNotificationCenter"
local social = "com/mirovale/jni/social/SocialManager"
local camera = "com/mirovale/jni/camera/CameraManager"
local function calls(class) return drive.java(class, "takeCalls", "()Ljava/lang/String;") end
local files = eng.FileUtils:getInstance()
local oldRan = files:getWritablePath() .. "old_handler_ran"

if drive.boots == 1 then
    QZAnalyzer:tqPayLog("a", 5, "b", "c", "d")
    QZAnalyzer:tqLoginLog("name \xF0\x9F\x8E\xAE", "")
    assert(calls(analytics) == "payLog(a, 5, b, c, d)\nloginLog(name \xF0\x9F\x8E\xAE, )", calls(analytics))

    -- An opened notification, twice.
    local flags = {}
    local centre = QZPushNotificationCenter:getInstance()
    centre:registerNotificationHandle(function(t) flags[#flags + 1] = tostring(t.flag) end)
    drive.java(push, "open", "(I)V", 2)
    drive.frames(1)
    assert(table.concat(flags, " ") == "true true", table.concat(flags, " "))

    -- A photo taken, and one that the camera could not take.
    local captured = {}
    QZCameraManager:getInstance():registerCapturedHandler(function(t)
        captured[#captured + 1] = tostring(t.capOK) .. " " .. t.fullpath
    end)
    drive.java(camera, "setCapture", "(ZLjava/lang/String;)V", true, "/photos/\xF0\x9F\x93\xB7.jpg")
    QZCameraManager:getInstance():openCamera("front")
    drive.java(camera, "setCapture", "(ZLjava/lang/String;)V", false, "")
    QZCameraManager:getInstance():openAlbum("")
    drive.java(camera, "awaitAnswers", "()V")
    drive.frames(1)
    assert(table.concat(captured, "; ") == "true /photos/\xF0\x9F\x93\xB7.jpg; false ", table.concat(captured, "; "))
    assert(calls(camera) == "openCamera(front)\nopenAlbum()")

    -- A share of the left half of two squares, red and blue, shown afterwards as the picture it wrote.
    local scene = drive.scene()
    local left = eng.ColorNode:create()
    left:setContentSize({width = 40, height = 40})
    left:setColor({r = 255, g = 0, b = 0})
    local right = eng.ColorNode:create()
    right:setContentSize({width = 40, height = 40})
    right:setColor({r = 0, g = 0, b = 255})
    right:setPosition({x = 40, y = 0})
    local both = eng.Node:create()
    both:addChild(left)
    both:addChild(right)
    both:setPosition({x = 100, y = 100})
    scene:addChild(both)
    local ended = 0
    local manager = QZSocialManager:getInstance()
    manager:registerSharedCallBackScriptFunc(function() ended = ended + 1 end)
    manager:send("shared \xF0\x9F\x8E\xAE", both, 3, {x = 80, y = 90}, {width = 60.7, height = 30.2})
    assert(calls(social) == "send(shared \xF0\x9F\x8E\xAE, qz_share.png, 3)", calls(social))
    assert(both:getPosition().x == 100 and both:getPosition().y == 100)
    drive.java(social, "awaitAnswers", "()V")
    drive.frames(1)
    assert(ended == 1)
    local picture = eng.Sprite:create(files:getWritablePath() .. "qz_share.png")
    assert(picture, "no picture was written")
    assert(picture:getContentSize().width == 60 and picture:getContentSize().height == 30)
    both:removeFromParent()
    picture:setAnchorPoint({x = 0, y = 0})
    scene:addChild(picture)
    drive.frames(1)
    -- The red square is at (20, 10) of the picture, cut at its top and at its right, where blue would begin.
    local function at(x, y) local r, g, b, a = drive.pixel(x, y) return r .. " " .. g .. " " .. b end
    assert(at(25, 20) == "255 0 0", at(25, 20))
    assert(at(58, 28) == "255 0 0", at(58, 28))
    assert(at(58, 33) == "0 0 0", at(58, 33))
    assert(at(25, 5) == "0 0 0", at(25, 5))
    assert(at(10, 20) == "0 0 0", at(10, 20))

    -- Handlers that must not run once their state is gone; notifications keep coming meanwhile.
    local function old() io.open(oldRan, "w"):close() end
    centre:registerNotificationHandle(old)
    manager:registerSharedCallBackScriptFunc(old)
    QZCameraManager:getInstance():registerCapturedHandler(old)
    drive.java(push, "openInBackground", "(I)V", 3000)
    drive.java(social, "finishShare", "()V")
    drive.java(camera, "capture", "(ZLjava/lang/String;)V", true, "/old.jpg")
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(drive.boots == 2)
drive.java(push, "awaitAnswers", "()V")
drive.frames(2)
assert(not files:isFileExist(oldRan), "an old handler ran after the restart")
-- The handlers of the new state hear what comes now, and only that.
local flags = 0
QZPushNotificationCenter:getInstance():registerNotificationHandle(function() flags = flags + 1 end)
drive.java(push, "open", "(I)V", 1)
drive.frames(2)
assert(flags == 1, flags)
