-- A piece of music that is not there is asked for as a download, once, named from its folder on.
local asked = {}
TextureManager:getInstance():registerDownloadResHandler(function(request)
    table.insert(asked, request.fileName)
end)
local audio = eng.AudioEngine:getInstance()
audio:playBackgroundMusic("update/Music/battle.ogg", true)
audio:playBackgroundMusic("update/Music/battle.ogg", true)
audio:playEffect("Sound/click.wav")
assert(#asked == 1 and asked[1] == "Music/battle.ogg", table.concat(asked, ", "))
