-- Which release of the game's scripts runs: the login screen names it. This is the one that the sample's
-- update brings, in the patch pack Script/Script1, in the place of the installed one.
return { number = 2, text = "Scripts of release 2, from the update" }
