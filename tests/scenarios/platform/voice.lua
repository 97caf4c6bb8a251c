-- env: QUAZEL_VOICE_HEARD=meet me at the bridge 🌉
-- A voice message through the device's voice engine: recorded, sent, played and read as text; after a
-- restart the engine is polled again, and the message plays from the file this process already has.
local store = StoreManager:getInstance()
local voiceFolder = eng.FileUtils:getInstance():getResUpdtDirectory() .. "Voice/"

-- Makes the request with a handler last, and waits for its answer.
local function answerOf(request, ...)
    local answer
    local arguments = {...}
    arguments[#arguments + 1] = function(t) answer = t end
    VoiceManager[request](VoiceManager, unpack(arguments))
    drive.wait(function() return answer ~= nil end)
    return answer
end

local function voiceFiles()
    local listing = io.popen("ls '" .. voiceFolder .. "' | wc -l")
    local count = tonumber(listing:read("*a"))
    listing:close()
    return count
end

if drive.boots == 1 then
    assert(VoiceManager == eng.VoiceManager)
    VoiceManager:setInitInfo("scenarios", "secret", "player ñ")
    -- The first request sets the engine up, and waits for a message key in its polls.
    assert(answerOf("startRecording").result == 0)
    local sent = answerOf("stopRecording")
    assert(sent.result == 0 and #sent.id > 0 and sent.seconds >= 0, sent.result)
    assert(answerOf("playRecord", sent.id).result == 0)
    local text = answerOf("speechToText", sent.id)
    assert(text.result == 0 and text.id == sent.id, text.result)
    assert(text.text == "meet me at the bridge 🌉", text.text)
    -- A message that the service never had.
    assert(answerOf("playRecord", "nowhere").result ~= 0)
    assert(voiceFiles() == 1, voiceFiles())
    store:setStr("voice_message", sent.id)
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

local sent = store:getStr("voice_message", "")
assert(answerOf("playRecord", sent).result == 0)
assert(voiceFiles() == 1, "the message was played again without a download")
assert(answerOf("speechToText", sent).text == "meet me at the bridge 🌉")
-- Requests without a handler, or with a number for it, are left alone or raise.
VoiceManager:startRecording()
assert(not pcall(VoiceManager.startRecording, VoiceManager, 1))
