-- Fails the scenario, saying what was wrong, when the actual value is not the expected one. A scenario
-- loads it with dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua").
return function(actual, expected, what)
    assert(actual == expected, what .. ": '" .. tostring(actual) .. "' instead of '" .. tostring(expected) .. "'")
end
