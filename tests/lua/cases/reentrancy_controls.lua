-- The UI nodes and controls while their own callbacks run: each callback releases every wrapper of
-- its object (and of the object's parent or window) and collects garbage while the method or the
-- native operation that called it is still at work. The run must end clean under the sanitizers,
-- and afterwards the object is gone (nothing else held it).
local g = require "geometry"
local zc = require "zellua.zelcontrols"
require "zellua.luaTestingSupport"
require "zellua.InputCapture"
require "zellua.UINodeManager"

local gt = glimmet_test
local click = g.mouseEvent(0, 0, 1, 5, 6, 0, 0, 0)

local function collect()
  collectgarbage("collect")
  collectgarbage("collect")
end

-- Releases every wrapper given (nil ones are skipped) and collects: a callback letting go.
local function drop(...)
  for i = 1, select("#", ...) do
    local wrapper = select(i, ...)
    if wrapper ~= nil then wrapper:Release() end
  end
  collect()
end

-- A new node made by make() inside a new sub view, and watches on both.
local function inParent(make)
  local parent = zc.NewSubView()
  local node = make()
  parent:ChildPushBack(node)
  return node, parent, gt.watch(node), gt.watch(parent)
end

-- Both watched nodes went once the call was over.
local function gone(T, ...)
  collect()
  for i = 1, select("#", ...) do T.ok(not gt.alive((select(i, ...))), "watch " .. i .. " gone") end
end

local function supplier() return zc.NewSubView():UI_GetDrawSupplier() end

local rows = {}
local function row(name, run) rows[#rows + 1] = { name = name, run = run } end

-- Node hooks: how to deliver to the node, and the wrappers among the hook's arguments (which hold
-- the node too, and so are released as well).
local HOOKS = {
  { hook = "uiSizeChanged", node = zc.NewSubView, deliver = function(n) n:UI_SetLocalRectF(g.rect(0, 0, 9, 9)) end },
  { hook = "uiPreMouseEvent", node = zc.NewSubView, deliver = function(n) gt.injectMouse(n, click) end,
    wrapperArg = 1 },
  { hook = "uiPreMouseEvent", how = "UI_DoMouseEvent", node = zc.NewSubView,
    deliver = function(n) n:UI_DoMouseEvent(n, click) end, wrapperArg = 1 },
  { hook = "uiMouseEvent", node = zc.NewSubView, deliver = function(n) gt.injectMouse(n, click) end },
  { hook = "uiKeyboardEvent", node = zc.NewCheckbox, deliver = function(n) gt.injectKeyboard(n, 0, "k", 40) end,
    wrapperArg = 1 },
  { hook = "uiDraw", node = zc.NewSubView, deliver = function(n) gt.injectDraw(n) end },
  { hook = "uiDoCursor", node = zc.NewSubView, deliver = function(n) gt.injectCursor(n, 1, 2) end },
  { hook = "uiFocusChange", node = zc.NewCheckbox, deliver = function(n) n:UI_GainKeyboardFocus(1) end },
}
for _, case in ipairs(HOOKS) do
  row("the " .. case.hook .. " hook" .. (case.how and " through " .. case.how or ""), function(T)
    local node, parent, id, parentId = inParent(case.node)
    local calls = 0
    node:BindZelOperation(case.hook, function(...)
      calls = calls + 1
      drop(node, parent, case.wrapperArg and (select(case.wrapperArg, ...)) or nil)
      return true
    end)
    case.deliver(node)
    T.eq(calls, 1)
    gone(T, id, parentId)
  end)
end

row("a hook that binds another function under its own name", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local calls = ""
  node:BindZelOperation("uiDraw", function()
    calls = calls .. "first "
    node:BindZelOperation("uiDraw", function() calls = calls .. "second " end)
    collect()
    return true
  end)
  gt.injectDraw(node)
  gt.injectDraw(node)
  T.eq(calls, "first second ")
  drop(node, parent)
  gone(T, id, parentId)
end)

row("a child's draw hook run by its parent's UI_DispatchDrawToChild", function(T)
  local child, parent, id, parentId = inParent(zc.NewSubView)
  child:BindZelOperation("uiDraw", function() drop(child, parent) return true end)
  parent:BindZelOperation("uiDraw", function(context) parent:UI_DispatchDrawToChild(child, context) return true end)
  gt.injectDraw(parent)
  gone(T, id, parentId)
end)

row("a child's draw hook run by an overlay's DispatchDrawToChildren", function(T)
  local first, overlay, id, overlayId = inParent(zc.NewSubView)
  overlay:Release()
  overlay = zc.NewOverlaySubView()
  overlayId = gt.watch(overlay)
  overlay:ChildPushBack(first)
  local second = zc.NewSubView()
  overlay:ChildPushBack(second)
  local drawn = 0
  first:BindZelOperation("uiDraw", function() drawn = drawn + 1 drop(first, overlay, second) return true end)
  second:BindZelOperation("uiDraw", function() drawn = drawn + 1 return true end)
  local holder = zc.NewSubView()
  holder:BindZelOperation("uiDraw", function(context) overlay:DispatchDrawToChildren(context) return true end)
  gt.injectDraw(holder)
  T.eq(drawn, 2, "the later child is drawn too")
  drop(holder)
  gone(T, id, overlayId)
end)

row("an overlay child's draw hook that takes itself and the next child out of the overlay", function(T)
  local overlay = zc.NewOverlaySubView()
  local first, second, third = zc.NewSubView(), zc.NewSubView(), zc.NewSubView()
  local ids = { gt.watch(first), gt.watch(second), gt.watch(overlay) }
  for _, child in ipairs({ first, second, third }) do overlay:ChildPushBack(child) end
  local drawn = {}
  first:BindZelOperation("uiDraw", function()
    drawn[#drawn + 1] = "first"
    overlay:ChildRemove(first)
    overlay:ChildRemove(second)
    drop(first, second)
    return true
  end)
  third:BindZelOperation("uiDraw", function() drawn[#drawn + 1] = "third" return true end)
  local holder = zc.NewSubView()
  holder:BindZelOperation("uiDraw", function(context) overlay:DispatchDrawToChildren(context) return true end)
  gt.injectDraw(holder)
  T.eq(table.concat(drawn, " "), "first", "the child that moved into the drawn place waits for the next draw")
  drop(holder, overlay, third)
  gone(T, unpack(ids))
end)

row("an event constructor that releases the node the event is for", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local kept = zellua_CreateNewZELUIMouseEvent
  zellua_CreateNewZELUIMouseEvent = function(...)
    drop(node, parent)
    return kept(...)
  end
  local got
  node:BindZelOperation("uiMouseEvent", function(event) got = event.position.x end)
  gt.injectMouse(node, click)
  zellua_CreateNewZELUIMouseEvent = kept
  T.eq(got, 5)
  gone(T, id, parentId)
end)

-- Change functions.

row("a change function run by SendControlValueChangeMessage", function(T)
  local box, parent, id, parentId = inParent(zc.NewCheckbox)
  box:NotifyWhenChanged(function() drop(box, parent) end)
  luaTestingSupport.SendControlValueChangeMessage(box)
  gone(T, id, parentId)
end)

row("a change function run by a popup's SetValueString", function(T)
  local popup, parent, id, parentId = inParent(zc.NewPopup)
  popup:AddItem("a")
  popup:AddItem("b")
  popup:NotifyWhenChanged(function() drop(popup, parent) end)
  popup:SetValueString("b")
  gone(T, id, parentId)
end)

for _, step in ipairs({ "Begin", "Continue", "Finish" }) do
  row("an interactive-change function run by Simulate" .. step .. "InteractiveChange", function(T)
    local knob, parent, id, parentId = inParent(zc.NewKnob)
    knob:NotifyWhenChangedInteractively(function(message) drop(message.control, knob, parent) end)
    luaTestingSupport["Simulate" .. step .. "InteractiveChange"](knob, 0)
    gone(T, id, parentId)
  end)
end

-- Timers.

row("a timer function", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local fired = 0
  node:UI_InstallTimer(0.1, function()
    fired = fired + 1
    drop(node, parent)
  end)
  gt.advanceClock(0.5)
  T.eq(fired, 1, "a node that is gone fires no more")
  gone(T, id, parentId)
end)

row("a timer function whose wrapper is collected while it runs", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local fired = 0
  node:UI_InstallTimer(0.1, function()
    fired = fired + 1
    node = nil
    collect()
  end)
  gt.advanceClock(0.15)
  T.eq(fired, 1)
  drop(parent)
  gone(T, id, parentId)
end)

-- A timer asked for no usable interval (zero, negative, NaN, or zero once it is a float) still
-- repeats, at the run loop's shortest interval; its function ends it on the third firing by
-- removing it or by releasing its node. The row ends it itself when it fired fewer times.
local UNUSABLE_INTERVALS = { { "0", 0 }, { "-1", -1 }, { "NaN", 0 / 0 }, { "1e-50", 1e-50 } }
for _, interval in ipairs(UNUSABLE_INTERVALS) do
  for _, ending in ipairs({ "UI_RemoveTimer", "Release" }) do
    row("a timer of interval " .. interval[1] .. " whose function ends it by " .. ending, function(T)
      local node, parent, id, parentId = inParent(zc.NewSubView)
      local fired, timer = 0, nil
      local function finish()
        if ending == "UI_RemoveTimer" then node:UI_RemoveTimer(timer) end
        drop(node, parent)
        node, parent = nil, nil
      end
      timer = node:UI_InstallTimer(interval[2], function()
        fired = fired + 1
        if fired == 3 then finish() end
      end)
      T.eq(type(timer), "number")
      gt.advanceClock(0.01)
      if node then finish() end
      T.eq(fired, 3, "it repeats until it is ended")
      gone(T, id, parentId)
    end)
  end
end

-- Input capture: the function ends the capture, collects the capture's userdata and releases its
-- target.

local CAPTURE = {
  { name = "captureBegin", deliver = function(capture) UINodeManager.BeginInputCapture(capture) end },
  { name = "uiMouseEvent", deliver = function() gt.injectMouse(zc.NewSubView(), click) end },
  { name = "doCursor", deliver = function() gt.injectCursor(zc.NewSubView(), 1, 2) end },
  { name = "timerNotify", deliver = function(_, target) target:UI_InstallTimer(0.1, function() end) gt.advanceClock(0.15) end },
  { name = "captureEnd", deliver = function() UINodeManager.EndInputCapture(true) end },
}
for _, case in ipairs(CAPTURE) do
  row("an input capture's " .. case.name .. " function", function(T)
    local target, parent, id, parentId = inParent(zc.NewSubView)
    local capture = InputCapture.newInputCapture(target, click)
    local calls = 0
    capture:BindZelOperation(case.name, function()
      calls = calls + 1
      if UINodeManager.HasInputCapture() then UINodeManager.EndInputCapture(false) end
      capture:__gc()
      capture = nil
      drop(target, parent)
    end)
    if case.name ~= "captureBegin" then UINodeManager.BeginInputCapture(capture) end
    case.deliver(capture, target)
    T.eq(calls, 1)
    T.eq(UINodeManager.HasInputCapture(), false)
    gone(T, id, parentId)
  end)
end

-- Popup windows: the function releases the window and its owner.

local POPUP = {
  { name = "cmdHandler", deliver = function(w) return gt.windowCommand(w, 7) end, answer = true, want = true },
  { name = "cmdEnablement", deliver = function(w) return (gt.windowEnablement(w, 7)) end,
    answer = { isHandled = true }, want = true },
  { name = "uiKeyboardEvent", deliver = function(w) return gt.windowKey(w, nil) end, answer = true, want = true },
  { name = "UI_ActivationChanged", deliver = function(w) return gt.windowActivation(w, 0) end },
  { name = "OnCloseIfPopup", deliver = function(w) return gt.windowCloseIfPopup(w) end, answer = true, want = true },
}
for _, case in ipairs(POPUP) do
  row("a popup window's " .. case.name .. " function", function(T)
    local window = zc.NewPopupWindow(supplier())
    local owner = gt.newNode("OS_Window")
    window:SetOwner(owner)
    window:SetAsCommandHandler()
    local id, ownerId = gt.watch(window), gt.watch(owner)
    window:BindPopupWindowOperation(case.name, function()
      drop(window, owner)
      return case.answer
    end)
    T.eq(case.deliver(window), case.want)
    gone(T, id, ownerId)
  end)
end

-- Other controls' callbacks.

row("a list box's item-selected function", function(T)
  local list, parent, id, parentId = inParent(zc.NewListBox)
  list:AppendItem("a")
  list:SetRowHeight(10)
  list:SetItemSelectedCallback(function() drop(list, parent) end)
  T.eq(gt.userSelectListItem(list, 0), true)
  gone(T, id, parentId)
end)

row("a list-box item's checkbox-notify function", function(T)
  local list, parent, id, parentId = inParent(zc.NewListBox)
  list:AppendItem("a")
  local item = list:GetItem(1)
  local itemId = gt.watch(item)
  item:SetRequestCheckboxNotify(function() drop(item, list, parent) end)
  T.eq(gt.userClickItemCheckbox(list, 0), true)
  gone(T, id, parentId, itemId)
end)

row("a section view's opened-state function", function(T)
  local section, parent, id, parentId = inParent(zc.NewSectionView)
  section:AddOpenedStateChangedCallback(function(given) drop(given, section, parent) end)
  section:SetOpened(not section:GetOpened())
  gone(T, id, parentId)
end)

row("a splitter's validation function", function(T)
  local splitter, parent, id, parentId = inParent(zc.NewSplitterView)
  splitter:SetSplitValidationFunction(function(proposed)
    drop(splitter, parent)
    return proposed / 2
  end)
  T.eq(gt.dragSplitter(splitter, 0.5), 0.25)
  gone(T, id, parentId)
end)

row("a tab well's action function", function(T)
  local well, parent, id, parentId = inParent(zc.NewTabWell)
  well:AddTab(0, "one", false, false)
  local calls = 0
  well:SetTabItemActionFunction(function()
    calls = calls + 1
    well:SetTabItemActionFunction(function() calls = calls + 10 end)
    drop(well, parent)
  end)
  gt.injectTabAction(well, 0, 0, { 1, 2, 3, 4 })
  T.eq(calls, 1)
  gone(T, id, parentId)
end)

-- The timecode's conversions.

row("a timecode's value-to-text function during SetNumericValue", function(T)
  local control, parent, id, parentId = inParent(zc.NewHotTextTimecode)
  control:SetValueToStringFunction(function(value)
    if value == 5 then drop(control, parent) end
    return "at " .. value
  end)
  control:SetNumericValue(5)
  T.eq(select("#", control:GetNumericValue()), 0, "released")
  gone(T, id, parentId)
end)

row("a timecode's value-to-text function as SetValueToStringFunction shows the value", function(T)
  local control, parent, id, parentId = inParent(zc.NewHotTextTimecode)
  control:SetValueToStringFunction(function(value)
    drop(control, parent)
    return tostring(value)
  end)
  gone(T, id, parentId)
end)

row("a dialog's timer that releases the dialog during its modal run", function(T)
  local dialog = zc.NewDialog(supplier(), "modal", { x = 0, y = 0 }, { x = 10, y = 10 }, nil)
  local id = gt.watch(dialog)
  dialog:UI_InstallTimer(0.5, function() drop(dialog) end)
  gt.queueModalAnswer("advance", 1)
  dialog:RunModal()
  gone(T, id)
end)

row("a timecode's value-to-text function as the inline edit opens", function(T)
  local control, parent, id, parentId = inParent(zc.NewHotTextTimecode)
  local opening = false
  control:SetValueToStringFunction(function(value)
    if opening then drop(control, parent) end
    return tostring(value)
  end)
  opening = true
  gt.timecodeBegin(control, "???")
  gone(T, id, parentId)
end)

row("a timecode's text-to-value function as the typed text is taken", function(T)
  local control, parent, id, parentId = inParent(zc.NewHotTextTimecode)
  control:SetStringToValueFunction(function(text)
    drop(control, parent)
    return tonumber(text)
  end)
  gt.timecodeBegin(control, "???")
  gt.timecodeType(control, "42", "return")
  gone(T, id, parentId)
end)

row("a timecode's value-to-text function that replaces itself", function(T)
  local control, parent, id, parentId = inParent(zc.NewHotTextTimecode)
  local replaced = false
  control:SetValueToStringFunction(function(value)
    if not replaced then
      replaced = true
      control:SetValueToStringFunction(function(v) return "new " .. v end)
      collect()
    end
    return "old " .. value
  end)
  control:SetNumericValue(3)
  T.eq(gt.timecodeText(control), "new 3")
  drop(control, parent)
  gone(T, id, parentId)
end)

-- Methods whose argument tables run the script's metamethods: a metamethod that releases the
-- node leaves the method nothing to do.

local function releasingTable(...)
  local wrappers = { ... }
  return setmetatable({}, { __index = function()
    drop(unpack(wrappers))
    return 1
  end })
end

local ARGUMENTS = {
  { name = "UI_SetLocalRectF", node = zc.NewSubView, call = function(n, t) return n:UI_SetLocalRectF(t) end },
  { name = "UI_LocalToGlobalPointF", node = zc.NewSubView,
    call = function(n, t) return n:UI_LocalToGlobalPointF(t) end },
  { name = "UI_LocalToGlobalRectF", node = zc.NewSubView, call = function(n, t) return n:UI_LocalToGlobalRectF(t) end },
  { name = "UI_GlobalToLocalPointF", node = zc.NewSubView,
    call = function(n, t) return n:UI_GlobalToLocalPointF(t) end },
  { name = "UI_GlobalToLocalRectF", node = zc.NewSubView, call = function(n, t) return n:UI_GlobalToLocalRectF(t) end },
  { name = "UI_Invalidate", node = zc.NewSubView, call = function(n, t) return n:UI_Invalidate(t) end },
  { name = "SetContentOffset", node = zc.NewTextButton, call = function(n, t) return n:SetContentOffset(t) end },
  { name = "ScrollIntoView", node = zc.NewScrollView, call = function(n, t) return n:ScrollIntoView(t) end },
  { name = "SetCustomTextColor", node = zc.NewStaticText, call = function(n, t) return n:SetCustomTextColor(t) end },
  { name = "UI_SetGlobalStructureRect", node = function() return gt.newNode("OS_Window") end,
    call = function(n, t) return n:UI_SetGlobalStructureRect(t) end },
}
for _, case in ipairs(ARGUMENTS) do
  row(case.name .. " with a table whose reading releases the node", function(T)
    local node, parent, id, parentId = inParent(case.node)
    T.eq(select("#", case.call(node, releasingTable(node, parent))), 0)
    gone(T, id, parentId)
  end)
end

row("UI_DoMouseEvent with an event table whose reading releases both nodes", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local event = {}
  for k, v in pairs(click) do event[k] = v end
  event.action = nil
  setmetatable(event, { __index = function(_, key)
    drop(node, parent)
    return key == "action" and 0 or nil
  end })
  local reached = false
  node:BindZelOperation("uiMouseEvent", function() reached = true end)
  node:UI_DoMouseEvent(node, event)
  T.eq(reached, false)
  gone(T, id, parentId)
end)

row("newInputCapture with an event table whose reading releases the node", function(T)
  local node, parent, id, parentId = inParent(zc.NewSubView)
  local event = {}
  for k, v in pairs(click) do event[k] = v end
  event.action = nil
  setmetatable(event, { __index = function() drop(node, parent) return 0 end })
  T.eq(select("#", InputCapture.newInputCapture(node, event)), 0)
  gone(T, id, parentId)
end)

row("a method-row argument whose reading collects the wrapper by hand", function(T)
  local button, parent, id, parentId = inParent(zc.NewTextButton)
  local point = setmetatable({}, { __index = function()
    button:__gc()
    collect()
    return 1
  end })
  T.eq(select("#", button:SetContentOffset(point)), 0)
  drop(parent)
  gone(T, id, parentId)
end)

-- Methods with a finaliser of the script's that releases the node (and its parent), and collects
-- its wrapper by hand, at one of the method's own allocations (a number converted to text, a value
-- or a userdata pushed), tried at the first few collections inside the method: each finishes on a
-- node that still lives or gives nothing, and the node goes once it returns.
local FINALISED = {
  { name = "BindZelOperation with a number as name", call = function(n) return n:BindZelOperation(42, function() end) end },
  { name = "UI_SetNodeID", call = function(n) return n:UI_SetNodeID(42) end },
  { name = "UI_GetNodeID", prepare = function(n) n:UI_SetNodeID(string.rep("id", 20)) end,
    call = function(n) return n:UI_GetNodeID() end },
  { name = "UI_SetToolTip", call = function(n) return n:UI_SetToolTip(42) end },
  { name = "UI_SetDrawCachePolicy", call = function(n) return n:UI_SetDrawCachePolicy(42) end },
  { name = "GetDescendentByID", call = function(n) return n:GetDescendentByID(42) end },
  { name = "a list box's InsertItem", node = zc.NewListBox, call = function(n) return n:InsertItem(1, 42) end },
  { name = "a hot-text number's SetAlignment", node = zc.NewHotTextNumber,
    call = function(n) return n:SetAlignment(42) end },
  { name = "a method row's text", node = zc.NewStaticText, call = function(n) return n:SetStringValue(42) end },
  { name = "SetThemeName", call = function(n) return n:SetThemeName(42) end },
  { name = "a popup's SetValueString", node = zc.NewPopup, call = function(n) return n:SetValueString(42) end },
  { name = "a tab well's AddTab", node = zc.NewTabWell, call = function(n) return n:AddTab(0, 42, false, false) end },
  { name = "newInputCapture", call = function(n) return InputCapture.newInputCapture(n, click) end },
  { name = "a popup window's BindPopupWindowOperation with a number as name",
    node = function() return zc.NewPopupWindow(supplier()) end,
    call = function(n) return n:BindPopupWindowOperation(42, function() end) end },
}
for _, case in ipairs(FINALISED) do
  row(case.name .. " whose finaliser releases the node", function(T)
    for steps = 1, 3 do
      local node, parent, id, parentId = inParent(case.node or zc.NewSubView)
      if case.prepare then case.prepare(node) end
      local ok, err = T.withFinaliser(function()
        if node then
          drop(node, parent)
          node:__gc()
        end
        node = nil
      end, function() return case.call(node) end, steps)
      T.ok(ok, err)
      -- What the call gave (a capture holds its node) goes too.
      node, parent, err = nil, nil, nil
      gone(T, id, parentId)
    end
  end)
end

row("an input capture's BindZelOperation whose finaliser collects the capture", function(T)
  for steps = 1, 3 do
    local capture = InputCapture.newInputCapture(zc.NewSubView(), click)
    local ok, err = T.withFinaliser(function()
      if capture then capture:__gc() end
      capture = nil
    end, function() return capture:BindZelOperation(0.5, function() end) end, steps)
    T.ok(ok, err)
    capture = nil
    collect()
  end
end)

return rows
