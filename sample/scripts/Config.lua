-- The settings of this build of the game. The environment variable QUAZEL_SAMPLE_SERVER, where
-- there is one, points the game at another server ("host:port").
local Config = {
    serverAddress = os.getenv("QUAZEL_SAMPLE_SERVER") or "127.0.0.1:7301",
    -- The game's one connection is its session 1.
    sessionIndex = 1,
    heroName = "Aria",
}

return Config
