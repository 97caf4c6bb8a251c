-- The settings of this build of the game. The environment variable QUAZEL_SAMPLE_SERVER, where
-- there is one, points the game at another server ("host:port"); QUAZEL_SAMPLE_UPDATES at another
-- update server ("http://host:port/"), and QUAZEL_SAMPLE_MANIFEST names another manifest on it.
local Config = {
    serverAddress = os.getenv("QUAZEL_SAMPLE_SERVER") or "127.0.0.1:7301",
    -- Where the manifest of the current release lies, and each file that it lists, as a zip archive
    -- at the file's path followed by ".zip".
    updateUrl = os.getenv("QUAZEL_SAMPLE_UPDATES") or "http://127.0.0.1:7302/",
    manifest = os.getenv("QUAZEL_SAMPLE_MANIFEST") or "manifest.json",
    -- The game's one connection is its session 1.
    sessionIndex = 1,
    heroName = "Aria",
}

return Config
