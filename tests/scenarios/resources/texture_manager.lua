-- log: todownload res: /boot/Image/ui/b.png
-- The texture manager through a restart: the new game starts with a fresh one, which has forgotten the
-- reported paths and the scripts' settings, and never calls the old game's handler.
local manager = TextureManager:getInstance()
local missing = "/boot/Image/ui/b.png"

if drive.boots == 1 then
    assert(manager:getCurrentMemory() > 0, "the Java side knows the memory in use")
    local reported = {}
    manager:registerDownloadResHandler(function(t)
        reported[#reported + 1] = t.fileName
        if drive.boots ~= 1 then
            error("the old handler was called")
        end
    end)
    manager:toDownloadRes(missing)
    manager:toDownloadRes(missing)
    assert(#reported == 1 and reported[1] == "Image/ui/b.png", table.concat(reported, "|"))

    manager:setReMap(true)
    manager:setTextureSubfix(2)
    manager:markPlayerLv(30)
    manager:setDefaultSPXSprite("")
    manager:setCompressImg(false)
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(not manager:isReMap())
assert(manager:getTextureSubfix() == 0)
assert(manager:getPlayerLv() == 0)
assert(manager:getDefaultSPXSprite() == "")
assert(manager:isCompressImg())
assert(manager:imageRemap("Image/a.png") == "Image/a.png")

-- Without a handler nothing is reported, nor remembered.
manager:toDownloadRes(missing)
local reported
manager:registerDownloadResHandler(function(t) reported = t.fileName end)
manager:toDownloadRes(missing)
assert(reported == "Image/ui/b.png", "the path is reported again")
