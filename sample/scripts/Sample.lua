-- The game's journal: each step that it has done, and each problem that it met. Every entry is also
-- a log line. A driver, or a curious player, reads the global table `Sample`.
--
--     Sample.done.login    the detail of the step "login", or nil if it has not happened
--     Sample.steps         the names of the steps done, in order
--     Sample.problems      "<step>: <what went wrong>", in order
Sample = Sample or { done = {}, steps = {}, problems = {} }

function Sample.note(step, detail)
    detail = detail or ""
    Sample.done[step] = detail
    table.insert(Sample.steps, step)
    LuaLog("[sample] " .. step .. ": " .. detail)
end

function Sample.fail(step, reason)
    table.insert(Sample.problems, step .. ": " .. reason)
    LuaLogE("[sample] " .. step .. " failed: " .. reason)
end

return Sample
