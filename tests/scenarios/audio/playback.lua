-- env: SDL_AUDIODRIVER=disk
-- Music and effects reach the output device, where SDL's disk driver writes them to a file: 16-bit
-- stereo frames at 44100 Hz.
local audio = eng.AudioEngine:getInstance()
local folder = eng.FileUtils:getInstance():getWritablePath()
local output = assert(os.getenv("SDL_DISKAUDIOFILE"))
local kFrameBytes = 4
local kRate = 44100

local function bytes(value, count)
    local text = {}
    for index = 1, count do
        text[index] = string.char(value % 256)
        value = math.floor(value / 256)
    end
    return table.concat(text)
end

-- A mono 16-bit WAV at 22050 Hz: a square wave of that amplitude.
local function writeWav(name, seconds, amplitude)
    local rate = 22050
    local samples = {}
    for index = 0, math.floor(rate * seconds) - 1 do
        samples[#samples + 1] = bytes(math.floor(index / 25) % 2 == 0 and amplitude or -amplitude, 2)
    end
    local data = table.concat(samples)
    local file = assert(io.open(folder .. name, "wb"))
    file:write("RIFF", bytes(36 + #data, 4), "WAVEfmt ", bytes(16, 4), bytes(1, 2), bytes(1, 2), bytes(rate, 4),
               bytes(rate * 2, 4), bytes(2, 2), bytes(16, 2), "data", bytes(#data, 4), data)
    file:close()
end

local function written()
    local file = io.open(output, "rb")
    if not file then
        return 0
    end
    local size = file:seek("end")
    file:close()
    return size - size % kFrameBytes
end

local function sample(data, at)
    local low, high = data:byte(at, at + 1)
    local value = low + high * 256
    return value >= 32768 and value - 65536 or value
end

-- What the device plays over the next `seconds`, after the two buffers that may have been mixed before a
-- change (none are skipped when the change starts a sound, as they are silent): the loudness (root mean square) of the left and right sides while it sounds, and how many seconds lie
-- from the first sound to the last.
local function listen(seconds, started)
    local from = written() + (started and 0 or 2 * 1024 * kFrameBytes)
    local to = from + math.floor(seconds * kRate) * kFrameBytes
    drive.wait(function() return written() >= to end)
    local file = assert(io.open(output, "rb"))
    file:seek("set", from)
    local data = file:read(to - from)
    file:close()
    local first, last
    for at = 1, #data, 2 do
        if sample(data, at) ~= 0 then
            first, last = first or at - (at - 1) % kFrameBytes, at
        end
    end
    if not first then
        return {left = 0, right = 0, span = 0}
    end
    local left, right, frames = 0, 0, 0
    for at = first, last, kFrameBytes do
        left, right, frames = left + sample(data, at) ^ 2, right + sample(data, at + 2) ^ 2, frames + 1
    end
    return {left = math.sqrt(left / frames), right = math.sqrt(right / frames), span = frames / kRate}
end

local function near(value, expected, share)
    return math.abs(value - expected) <= expected * share
end

writeWav("beep.wav", 0.3, 8000)
writeWav("tune.wav", 2, 4000)

local quiet = listen(0.1)
assert(quiet.left == 0 and quiet.right == 0, "sound before anything plays")

-- An effect as recorded, at a quarter of its gain, panned right, and at twice its pitch.
assert(audio:playEffect(folder .. "beep.wav") > 0)
local plain = listen(0.5, true)
assert(near(plain.left, 8000, 0.2) and near(plain.right, 8000, 0.2), plain.left .. " " .. plain.right)
assert(near(plain.span, 0.3, 0.1), plain.span)
audio:playEffect(folder .. "beep.wav", false, 1, 0, 0.25)
local soft = listen(0.5, true)
assert(near(soft.left, 2000, 0.2), soft.left)
audio:playEffect(folder .. "beep.wav", false, 1, 1, 1)
local right = listen(0.5, true)
assert(right.left == 0 and near(right.right, 8000, 0.2), right.left .. " " .. right.right)
audio:playEffect(folder .. "beep.wav", false, 2)
local high = listen(0.5, true)
assert(near(high.span, 0.15, 0.1), high.span)

-- A looping effect goes on until it is stopped; the effects volume reaches it while it plays.
local loop = audio:playEffect(folder .. "beep.wav", true)
assert(near(listen(0.7, true).span, 0.7, 0.05))
audio:setEffectsVolume(0.5)
assert(near(listen(0.2).left, 4000, 0.2))
audio:stopEffect(loop)
assert(listen(0.2).left == 0)
audio:setEffectsVolume(1)

-- Music in the background of the app, and while another app has the audio focus.
audio:playBackgroundMusic(folder .. "tune.wav", true)
assert(audio:isBackgroundMusicPlaying())
assert(near(listen(0.2).left, 4000, 0.2))
drive.background()
assert(not audio:isBackgroundMusicPlaying())
assert(listen(0.2).left == 0, "music in the background")
drive.foreground()
assert(audio:isBackgroundMusicPlaying())
assert(near(listen(0.2).left, 4000, 0.2))

local focus = "org/quazel/engine/AudioFocus"
drive.java(focus, "nativeOnFocusChange", "(I)V", -1)
drive.wait(function() return not audio:isBackgroundMusicPlaying() end)
assert(listen(0.2).left == 0, "music without the focus")
drive.java(focus, "nativeOnFocusChange", "(I)V", 1)
drive.wait(function() return audio:isBackgroundMusicPlaying() end)
audio:setBackgroundMusicVolume(0.5)
assert(near(listen(0.2).left, 2000, 0.2))

-- What a script paused stays paused across the background.
audio:pauseBackgroundMusic()
drive.background()
drive.foreground()
assert(not audio:isBackgroundMusicPlaying())
assert(listen(0.2).left == 0)
audio:stopBackgroundMusic(true)
