-- The host's hooks read their globals inside the protected call: a globals table whose __index
-- raises makes the hook fail, reported, and the host goes on.
return {
  {
    name = "the idle hook behind a raising globals table",
    run = function(T, raising)
      local before = #glimmet_test.errorReports("the idle hook")
      local saved = getmetatable(_G)
      setmetatable(_G, getmetatable(raising("__index")))
      local ok, err = pcall(glimmet_test.runIdleHook)
      setmetatable(_G, saved)
      T.ok(ok, tostring(err))
      local reports = glimmet_test.errorReports("the idle hook")
      T.eq(#reports - before, 1, "reports")
      T.ok(reports[#reports]:find("raised by __index", 1, true), reports[#reports])
    end,
  },
}
