#pragma once

// Defines the Lua function missingFunctions(rows): for a table from class names to lists of function
// names, a list of "Class.name" for each function that the class table lacks.
inline constexpr const char* kMissingFunctions = R"(
    function missingFunctions(rows)
        local missing = {}
        for class, names in pairs(rows) do
            for _, name in ipairs(names) do
                if type(_G[class][name]) ~= "function" then missing[#missing + 1] = class .. "." .. name end
            end
        end
        return missing
    end)";
