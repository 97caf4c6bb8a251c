-- env: SDL_AUDIODRIVER=nowhere
-- log: the game stays silent
-- With no device to play on, every call still works, and nothing plays.
local audio = eng.AudioEngine:getInstance()
local folder = eng.FileUtils:getInstance():getWritablePath()
local file = assert(io.open(folder .. "empty.wav", "wb"))
file:write("RIFF")
file:close()

audio:preloadBackgroundMusic(folder .. "empty.wav")
audio:playBackgroundMusic(folder .. "empty.wav", true)
assert(not audio:isBackgroundMusicPlaying())
audio:pauseBackgroundMusic()
audio:resumeBackgroundMusic()
audio:rewindBackgroundMusic()
audio:setBackgroundMusicVolume(0.5)
assert(audio:getBackgroundMusicVolume() == 0.5)

audio:preloadEffect(folder .. "empty.wav")
assert(audio:playEffect(folder .. "empty.wav", true, 2, -1, 1) == 0)
assert(audio:playEffect("Sound/missing.wav") == 0)
for _, call in ipairs({"pauseEffect", "resumeEffect", "stopEffect"}) do
    audio[call](audio, 1)
end
audio:pauseAllEffects()
audio:resumeAllEffects()
audio:stopAllEffects()
audio:unloadEffect(folder .. "empty.wav")

drive.background()
drive.foreground()
drive.frames(2)
assert(not audio:isBackgroundMusicPlaying())
