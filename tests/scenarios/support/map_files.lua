-- Map files for scenarios. A scenario loads it with
-- dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/map_files.lua").
local MapFiles = {}

-- The bytes of a map file: eight numbers, the first the map's id below 256, then the columns, each its
-- length and its cells (fewer than 255 of either).
function MapFiles.bytes(mapId, columns)
    local parts = { string.char(mapId, 0, 0, 0) .. string.rep("\0", 28), string.char(#columns) }
    for _, column in ipairs(columns) do
        table.insert(parts, string.char(#column) .. string.char(unpack(column)))
    end
    return table.concat(parts)
end

return MapFiles
