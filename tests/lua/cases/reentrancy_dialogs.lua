-- Layout dialogs: handlers that drop every value leading to their dialog, remove themselves from
-- the handler table, run the dialog's layout again or run on a coroutine that nothing else
-- refers to, and collect garbage while the dialog runs.
local G = glimmet_test
G.openTovaDialog()

local LAYOUT = [[
dialog Reentered
layout
  button ok do_ok OK
  button cancel do_cancel Cancel
  button apply apply Apply
end
]]

-- Writes the layout to a file of its own, runs fn(path) and removes the file, raising again what
-- fn raised.
local function withLayout(fn)
  local path = os.tmpname()
  local file = assert(io.open(path, "w"))
  file:write(LAYOUT)
  file:close()
  local ok, err = pcall(fn, path)
  os.remove(path)
  if not ok then error(err, 0) end
end

-- Runs the dialog with the handlers over the queued actions; the runs' records.
local function run(T, path, handlers, actions)
  G.resetTova()
  G.queueTovaActions(actions)
  TovaDialog.doTovaDialog(path, handlers)
  T.eq(G.liveLayoutRoots(), 0, "layout roots left")
  return G.tovaRuns()
end

return {
  {
    name = "an initialize handler that drops its dialog and handler table",
    run = function(T)
      withLayout(function(path)
        local kept, okCalls = nil, 0
        local handlers = {
          on_do_ok = function()
            okCalls = okCalls + 1
            T.collect()
            return true
          end,
        }
        function handlers.initialize(dialog)
          kept, dialog, handlers = dialog, nil, nil
          T.collect()
        end
        local runs = run(T, path, handlers, { "do_ok" })
        T.eq(okCalls, 1, "the dropped table still answers")
        T.eq(runs[1].response, 1)
        T.eq(select("#", kept:setTitle("late")), 0, "the dialog went with its run")
      end)
    end,
  },
  {
    name = "an action handler that removes itself and collects",
    run = function(T)
      withLayout(function(path)
        local handlers, calls = {}, 0
        function handlers.on_do_cancel()
          calls = calls + 1
          handlers.on_do_cancel = nil
          T.collect()
          return false
        end
        local runs = run(T, path, handlers, { "do_cancel", "do_cancel" })
        T.eq(calls, 1, "called once")
        T.eq(runs[1].response, 0)
        T.eq(runs[1].closedWhenDry, false, "the second cancel, without a handler, closed it")
      end)
    end,
  },
  {
    name = "a handler that runs the dialog's layout again from inside",
    run = function(T)
      withLayout(function(path)
        local inner
        local handlers = {}
        function handlers.on_apply(dialog)
          G.queueTovaActions({ "do_cancel" })
          TovaDialog.doTovaDialog(path, {
            on_do_cancel = function(innerDialog)
              inner = innerDialog
              T.collect()
              return true
            end,
          })
          T.collect()
          dialog:setTitle("after the inner one")
          return true
        end
        local runs = run(T, path, handlers, { "apply", "do_ok" })
        T.eq(#runs, 2, "two runs")
        T.eq(runs[1].response, 1, "the outer one closed with OK")
        T.eq(runs[1].title, "after the inner one")
        T.eq(runs[2].response, 0, "the inner one cancelled")
        T.eq(select("#", inner:getControl("ok")), 0, "the inner dialog went with its run")
      end)
    end,
  },
  {
    name = "a dialog run on a coroutine that the handler lets go of",
    run = function(T)
      withLayout(function(path)
        local threads = {}
        local co
        co = coroutine.create(function()
          return run(T, path, {
            initialize = function()
              threads[#threads + 1] = coroutine.running()
              co = nil
              T.collect()
            end,
            on_do_ok = function()
              threads[#threads + 1] = coroutine.running()
              T.collect()
              return true
            end,
          }, { "do_ok" })
        end)
        local thread = co
        local ok, runs = coroutine.resume(co)
        T.ok(ok, tostring(runs))
        T.eq(runs[1].response, 1)
        T.eq(#threads, 2)
        T.ok(threads[1] == thread and threads[2] == thread, "both handlers ran on the dialog's coroutine")
      end)
    end,
  },
}
