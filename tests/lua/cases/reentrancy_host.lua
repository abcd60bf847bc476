-- The host's idle hook while it runs: a hook that removes itself and collects garbage. A script's
-- call hook that starts protected work of its own while the host's protected call is entering.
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
  {
    name = "a call hook that runs the idle hook while the idle hook's call begins",
    run = function(T)
      local saved, ran, inHook = fennick_DoIdleLoop, 0, false
      fennick_DoIdleLoop = function() ran = ran + 1 end
      debug.sethook(function()
        if inHook then return end
        inHook = true
        glimmet_test.runIdleHook()
        inHook = false
      end, "c")
      glimmet_test.runIdleHook()
      debug.sethook()
      fennick_DoIdleLoop = saved
      T.ok(ran >= 2, "both the hook's run and the host's ran")
    end,
  },
}
