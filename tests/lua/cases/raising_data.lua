-- Property lists, send and received data, and undo tables given values whose reads raise. The
-- bound functions read strings and numbers without metamethods, so such a value is the wrong
-- type: an argument error, with nothing stored. An undo table is read by native code with no Lua
-- call below: a raising read means "no method", reported and dropped.
require "zellua.proplist"
require "zellua.datatransfer.OSSendData"
require "zellua.datatransfer.OSReceiveData"
require "zellua.datatransfer.OSDataTransfer"

-- Each call must fail with an error whose text holds expected.
local function allFail(T, calls, expected)
  for _, call in ipairs(calls) do
    local ok, err = pcall(call[2])
    T.eq(ok, false, call[1] .. " raises")
    T.ok(tostring(err):find(expected, 1, true), call[1] .. ": " .. tostring(err))
  end
end

-- A table whose every read raises with a text of this family's own.
local function unreadable(what)
  return setmetatable({}, { __index = function(_, key) error(what .. " read " .. tostring(key)) end })
end

return {
  {
    name = "property-list keys and values whose metamethods raise",
    run = function(T, raising)
      local list = PropList.NewPropList()
      allFail(T, {
        { "SetStringValue key", function() list:SetStringValue(raising("__tostring"), "v") end },
        { "SetStringValue value", function() list:SetStringValue("k", raising("__index")) end },
        { "GetStringValue key", function() list:GetStringValue(raising("__index")) end },
        { "NewSubList key", function() list:NewSubList(raising("__newindex")) end },
      }, "string expected, got table")
      allFail(T, {
        { "SetFloatValue value", function() list:SetFloatValue("k", raising("__index")) end },
      }, "number expected, got table")
      T.eq(#list:GetPropertyNames(), 0, "nothing stored")
    end,
  },
  {
    name = "send and received data given types and text whose metamethods raise",
    run = function(T, raising)
      glimmet_test.resetDataTransfer()
      local send = OSSendData.NewClipboardSendData()
      local received = OSReceiveData.NewClipboardReceiveData()
      allFail(T, {
        { "PutAsString type", function() send:PutAsString(raising("__tostring"), "v") end },
        { "PutAsString value", function() send:PutAsString("t", raising("__index")) end },
        { "PutText", function() send:PutText(raising("__tostring")) end },
        { "DataAvailable", function() received:DataAvailable(raising("__index")) end },
        { "GetAsString", function() received:GetAsString(raising("__tostring")) end },
        { "RegisterCustomDataType", function() OSDataTransfer.RegisterCustomDataType(raising("__index")) end },
      }, "string expected, got table")
      allFail(T, {
        { "DoDragAndDrop", function() send:DoDragAndDrop(raising("__index")) end },
      }, "number expected, got table")
      send:PutOnClipboard()
      T.eq(next(glimmet_test.clipboard().strings), nil, "nothing was put")
      send:Release()
    end,
  },
  {
    name = "undo tables whose reads raise are not handled",
    run = function(T)
      local action = glimmet_test.newUndoAction(unreadable("undo table"), "Guarded")
      local restorer = glimmet_test.newStateRestorer(unreadable("restorer table"))
      for _, run in ipairs({ { action, "undo" }, { action, "redo" }, { restorer, "restore" } }) do
        local change, alive = glimmet_test.runUndo(run[1], run[2])
        T.eq(change, 0, run[2] .. ": stack change")
        T.eq(alive, true, run[2])
      end
      T.eq(#glimmet_test.errorReports("undo table read handleActionUndo"), 1, "undo reported")
      T.eq(#glimmet_test.errorReports("undo table read handleActionRedo"), 1, "redo reported")
      T.eq(#glimmet_test.errorReports("restorer table read restoreState"), 1, "restore reported")
      glimmet_test.releaseUndo(action)
      glimmet_test.releaseUndo(restorer)
    end,
  },
  {
    name = "an undo method whose error value's __tostring raises",
    run = function(T, raising)
      local action = glimmet_test.newUndoAction({ handleActionUndo = function() error(raising("__tostring")) end },
        "Opaque")
      local change, alive = glimmet_test.runUndo(action, "undo")
      T.eq(change, 0, "stack change")
      T.eq(alive, true)
      local reports = glimmet_test.errorReports('undo action "Opaque"')
      T.eq(#reports, 1, "reported once")
      T.ok(reports[1]:find("table value", 1, true), reports[1])
      glimmet_test.releaseUndo(action)
    end,
  },
}
