-- The host's hooks read their globals inside the protected call: a globals table whose __index
-- raises makes the hook fail, reported, and the host goes on.
return {
  {
    name = "the idle hook behind a raising globals table",
    run = function(T, raising)
      local saved = getmetatable(_G)
      setmetatable(_G, getmetatable(raising("__index")))
      local ok, err = pcall(glimmet_test.runIdleHook)
      setmetatable(_G, saved)
      T.ok(ok, tostring(err))
      T.eq(#glimmet_test.errorReports("raised by __index"), 1, "reports")
    end,
  },
}
