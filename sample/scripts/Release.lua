-- Which release of the game's scripts runs: the login screen names it. The sample's update brings the
-- next one, sample/update/Release.lua, in a patch pack that takes the place of this module.
return { number = 1, text = "Scripts of release 1, as installed" }
