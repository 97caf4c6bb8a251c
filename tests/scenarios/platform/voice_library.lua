-- Voice messages through the Java side's voice library: a message recorded, uploaded, downloaded and
-- played, each report reaching its handler as a table; reports that the library sends from its own
-- threads, with null and emoji texts; and after a restart only the new state's handlers hear.
local library = "kelo/audio/KeloAudioLibJNIWrapper"
local outcome = "(ZLjava/lang/String;)V"
local transfer = "(Ljava/lang/String;ILjava/lang/String;)V"
local audio = QZAudioManager:getInstance()
assert(audio == QZAudioManager:getInstance())
local root = eng.FileUtils:getInstance():getWritablePath() .. "voice/"

got = {}
local function noting(kind)
    return function(status)
        local keys = {}
        for key in pairs(status) do keys[#keys + 1] = key end
        table.sort(keys)
        local shown = {}
        for _, key in ipairs(keys) do shown[#shown + 1] = key .. "=" .. tostring(status[key]) end
        got[#got + 1] = kind .. " " .. table.concat(shown, " ")
    end
end
local function register(prefix)
    audio:registerRecordHandler(noting(prefix .. "record"))
    audio:registerPlayHandler(noting(prefix .. "play"))
    audio:registerUploadHandler(noting(prefix .. "upload"))
    audio:registerDownloadHandler(noting(prefix .. "download"))
end
-- Waits for `count` reports, and gives them.
local function reports(count)
    drive.wait(function() return #got >= count end)
    drive.frames(2)
    local all = table.concat(got, "; ")
    got = {}
    return all
end

if drive.boots == 1 then
    -- Nothing is observed before init.
    register("")
    drive.java(library, "nativeRecordStatusNotify", outcome, true, "early")
    drive.frames(2)
    assert(#got == 0, got[1])

    audio:init("app", "key", "me 🎤", root .. "service")
    local mine = root .. "mine 🎤.wav"
    assert(audio:startRecord(mine))
    assert(not audio:startRecord(mine))
    audio:stopRecord()
    assert(reports(1) == "record reason=" .. mine .. " recOK=true")

    -- Kept across the frames that the reports take.
    local role = QZRoleInfo:create("u1", "r1", "Ann 😀", 12, "s1", "Z", 3, "us", "", "t", 5, "p", 1)
    role:retain()
    assert(audio:upload(mine, "tag", role))
    local uploaded = reports(1)
    local voice = uploaded:match("responseData=(%S+)")
    assert(uploaded == "upload questID=" .. voice .. " responseData=" .. voice .. " retCode=0", uploaded)
    local theirs = root .. "theirs.wav"
    assert(audio:download(voice, theirs, "tag", role))
    assert(audio:download("nothing", theirs, "tag", role))
    local downloads = reports(2)
    assert(downloads:find("responseData=" .. theirs .. " retCode=0; ", 1, true), downloads)
    assert(downloads:find("responseData=no voice nothing retCode=2$"), downloads)
    local function bytes(path)
        local file = assert(io.open(path, "rb"))
        local all = file:read("*a")
        file:close()
        return all
    end
    assert(bytes(theirs) == bytes(mine) and bytes(mine):sub(1, 4) == "RIFF")

    assert(audio:startPlay(theirs))
    assert(not audio:startPlay(root .. "none.wav"))
    assert(reports(1) == "play playOK=true reason=" .. theirs)
    role:release()
    -- The library heard the role as one JSON line.
    local calls = drive.java(library, "takeCalls", "()Ljava/lang/String;")
    assert(calls:find('"rolename":"Ann 😀"', 1, true), calls)

    -- Reports from another Java thread, with empty texts and emoji; only a role will do for a transfer.
    assert(audio:upload(mine, "tag", audio) == nil)
    drive.java(library, "nativeRecordStatusNotify", outcome, false, "")
    drive.java(library, "nativeUploadStatusNotify", transfer, "", 7, "🎧")
    drive.java(library, "nativeDownloadStatusNotify", transfer, "q", 0, "")
    assert(reports(3) == "record reason= recOK=false; upload questID= responseData=🎧 retCode=7; "
        .. "download questID=q responseData= retCode=0")

    -- A report sent while the restart runs, and handlers that must not run after it.
    audio:registerPlayHandler(function() error("old handler") end)
    drive.java(library, "nativePlayStatusNotify", outcome, true, "during")
    Quazel:getInstance():purgeGame()
    drive.java(library, "nativePlayStatusNotify", outcome, true, "during")
    drive.frames(1)
    error("the restart did not happen")
end

assert(drive.boots == 2)
drive.frames(3)
assert(#got == 0)
register("new ")
drive.java(library, "nativePlayStatusNotify", outcome, true, "after")
assert(reports(1) == "new play playOK=true reason=after")
