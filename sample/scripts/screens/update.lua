-- The update screen, the first one at boot. It fetches the manifest of the current release from the
-- update server and compares it with the manifest of the installed package, which lists what the app
-- holds, against the copies in the update folder. Each file that differs is downloaded as a zip archive
-- behind a progress bar and unpacked into a staging folder; there it is checked by the manifest's MD5,
-- and only then moved into the update folder. Once every file is in place the game restarts into its new
-- scripts, and at the next boot the comparison finds nothing to fetch. When nothing differs, or when a
-- step fails, the screen says so and goes on to the next screen, with the scripts that are there.
--
-- The journal notes "update" with what was done, or the problem "update: <reason>".
local Art = require "Art"
local Config = require "Config"
local Sample = require "Sample"

local INK = Art.INK
-- The manifest of what the installed package holds (docs/resource-manifest.md).
local INSTALLED = "manifest.json"
-- Below the writable path: the server's manifest and the downloads, until their files are checked.
local STAGING = "update-staging/"
-- In seconds: a request that is not answered within that time fails.
local TIMEOUT = 10
-- How long the last word of the screen stays before the next screen, or before the restart, in seconds.
local PAUSE, FAILURE_PAUSE = 0.8, 2.5
-- How long the bar takes to move to the share of a file received, in seconds.
local FILLING = 0.5

-- Why a download failed, by its "dlstatus".
local FAILURES = {
    [1] = "was not served",
    [2] = "could not be written",
    [4] = "could not be opened",
    [5] = "could not be unpacked",
    [6] = "does not fit into the free storage",
    [7] = "stalled",
    [8] = "came empty",
}

-- UpdateScreen.view holds the nodes of the screen while it is shown, and is nil once it has gone: panel,
-- title, status (what the screen does, or what went wrong), bar (the download's progress, 0 to 100),
-- detail (the bytes done) and total (the size of the file that downloads, 0 while none does).
local UpdateScreen = {}
-- The next screen, shown with no arguments.
local nextScreen

local function kilobytes(bytes)
    return string.format("%.1f KB", bytes / 1024)
end

local function build()
    local scene = eng.Scene:create()
    local stage = Art.stage(scene)
    local view = {}
    view.panel = Art.panel(600, 330)
    view.panel:setPosition(480, 330)
    stage:addChild(view.panel)
    view.title = QZLabel:create("Update", { width = 0, height = 0 }, Art.style(40, INK))
    view.title:setPosition(300, 276)
    view.panel:addChild(view.title)
    view.status = Art.label("", 24, INK, 520)
    view.status:setPosition(300, 188)
    view.panel:addChild(view.status)
    view.bar = Art.progressBar(500, 36)
    view.bar:setAnchorPoint({ x = 0.5, y = 0.5 })
    view.bar:setPosition({ x = 300, y = 104 })
    view.bar:setValue(0)
    view.panel:addChild(view.bar)
    -- While a file downloads, the bytes that the bar shows, of the file's size.
    view.total = 0
    view.bar:registerControlEventHandler(function()
        if view.total > 0 then
            local shown = view.total * view.bar:getValue() / 100
            view.detail:setString(kilobytes(shown) .. " of " .. kilobytes(view.total))
        end
    end, 256)
    view.detail = Art.label("", 20, INK)
    view.detail:setPosition(300, 54)
    view.panel:addChild(view.detail)
    eng.Director:getInstance():replaceScene(scene)
    return view
end

local function tell(text, detail)
    UpdateScreen.view.status:setString(text)
    UpdateScreen.view.detail:setString(detail or "")
end

-- After the pause, the next screen; or the restart, which ends this game and boots it again.
local function leave(pause, restart)
    local view = UpdateScreen.view
    view.panel:runAction(eng.Sequence:create(eng.DelayTime:create(pause), eng.CallFunc:create(function()
        if restart then
            Quazel:getInstance():purgeGame()
            return
        end
        if UpdateScreen.view == view then
            UpdateScreen.view = nil
            nextScreen()
        end
    end)))
end

local function fail(reason)
    Sample.fail("update", reason)
    tell("The update failed: " .. reason .. ".", "The game goes on with the scripts that it has.")
    leave(FAILURE_PAUSE)
end

local function staging()
    return eng.FileUtils:getInstance():getWritablePath() .. STAGING
end

-- Each file of the list, from the index on: downloaded, unpacked, checked and moved into place.
local function fetch(list, index)
    local files = eng.FileUtils:getInstance()
    if index > list.len then
        Sample.note("update", "fetched " .. table.concat(list.paths, ", ") .. "; restarting")
        tell("The update is in place: the game restarts into its new scripts.")
        leave(PAUSE, true)
        return
    end
    local path, md5 = list.paths[index], list.md5s[index]
    local archive = path:gsub("/", "-") .. ".zip"
    local unpacked = staging() .. path
    files:removeFile(unpacked)
    local view = UpdateScreen.view
    view.total = 0
    view.bar:setValue(0)
    tell(string.format("Downloading %s (%d of %d)", path, index, list.len))

    local function progress(map)
        if map.dltotal > 0 then
            -- The bar moves to the share received, so that it fills however fast the bytes come.
            local filling = QZProgressMoveTo:create(FILLING, view.bar:getValue(), 100 * map.dlnow / map.dltotal)
            local received = map.dlnow >= map.dltotal
            view.bar:stopAllActions()
            view.bar:runAction(eng.Sequence:create(filling, eng.CallFunc:create(function()
                if received and view.status:getString():find("^Downloading") then
                    view.status:setString("Unpacking " .. path)
                end
            end)))
            view.total = map.dltotal
        end
    end
    local function unpacking(map)
        view.status:setString("Unpacking " .. path)
        view.detail:setString(kilobytes(map.unzipNow) .. " of " .. kilobytes(map.unzipTotal) .. " unpacked")
    end
    -- After the unpacking, or instead of it when the download failed.
    local function ended(map)
        if map.dlstatus ~= 0 then
            fail(string.format("%s %s (status %d, HTTP %d)", path, FAILURES[map.dlstatus] or "failed",
                               map.dlstatus, map.status))
            return
        end
        if QZFileMD5(unpacked) ~= md5 then
            files:removeFile(unpacked)
            fail(path .. " does not have the MD5 that the manifest gives it")
            return
        end
        local target = files:getResUpdtDirectory() .. path
        files:createDirectory(target:match("^(.*/)"))
        local moved, problem = os.rename(unpacked, target)
        if not moved then
            fail(path .. " could not be put in place: " .. tostring(problem))
            return
        end
        files:removeFullPathCache(path)
        AssetManager:getInstance():setAssetComplete(path)
        fetch(list, index + 1)
    end

    local client = QZHttpClient:toGet(ended, progress, Config.updateUrl .. path .. ".zip", true, true, TIMEOUT,
                                      staging(), archive)
    client:registUnzipScript(unpacking)
end

-- Compares the server's manifest with the installed one, and fetches what is left.
local function compare(manifest)
    local fetched = staging() .. "manifest.json"
    eng.FileUtils:getInstance():createDirectory(staging())
    local out = io.open(fetched, "wb")
    if not (out and out:write(manifest) and out:close()) then
        fail("the server's manifest could not be saved")
        return
    end
    local assets = AssetManager:getInstance()
    assets:clearAll()
    if not assets:loadFirst(INSTALLED) then
        fail("the installed manifest " .. INSTALLED .. " is missing or damaged")
        return
    end
    if not assets:loadAll(fetched) then
        fail("the server's manifest is damaged")
        return
    end
    assets:init()
    assets:startCompare(2)
    tell("Comparing the files")
    local scheduler = eng.Scheduler:getInstance()
    local waiting
    waiting = scheduler:schedule(function()
        if not assets:isComplete() then
            return
        end
        scheduler:unschedule(waiting)
        local total, left = assets:getTotalCount(0), assets:getLeftCount(0)
        if left == 0 then
            Sample.note("update", "nothing to fetch, " .. total .. " files current")
            UpdateScreen.view.bar:setValue(100)
            tell("The game is up to date.", total .. " files checked")
            leave(PAUSE)
            return
        end
        assets:getByPriority(function(list)
            fetch(list, 1)
        end, 0, left)
    end)
end

-- Shows the screen and starts the update; then shows the next screen, unless the game restarts.
function UpdateScreen.show(next)
    nextScreen = next
    UpdateScreen.view = build()
    tell("Looking for an update at " .. Config.updateUrl)
    QZHttpClient:toGet(function(map)
        if map.dlstatus ~= 0 or map.data == nil then
            fail(string.format("the update server at %s did not send its manifest (status %d, HTTP %d)",
                               Config.updateUrl, map.dlstatus, map.status))
            return
        end
        compare(map.data)
    end, nil, Config.updateUrl .. Config.manifest, false, false, TIMEOUT)
end

return UpdateScreen
