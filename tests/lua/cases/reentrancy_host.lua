-- The host's idle hook while it runs: a hook that removes itself and collects garbage.
return {
  {
    name = "an idle hook that removes itself",
    run = function(T)
      local saved, ran = fennick_DoIdleLoop, 0
      fennick_DoIdleLoop = function()
        ran = ran + 1
        fennick_DoIdleLoop = nil
        T.collect()
      end
      glimmet_test.runIdleHook()
      glimmet_test.runIdleHook()
      fennick_DoIdleLoop = saved
      T.eq(ran, 1)
      T.eq(#glimmet_test.errorReports(), 0, "no report for a hook that is not defined")
    end,
  },
}
