-- Every method of the workspace library, the tab-panel proxy and the toolbar proxy called with a
-- value and read back through the workspace: what it changed, or what it answered for a state the
-- test set. The last test takes the main window away.
local T = require "testlib"
local G = glimmet_test
local g = require "geometry"
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"
require "zellua.zelToolBar"
require "zellua.zelcontrols"

local W = zelWorkspace

local function count(...) return select("#", ...) end
local function rect(r) return string.format("%g,%g,%g,%g", r.left, r.top, r.width, r.height) end

W.RegisterTabCreator("pinned", "pinned title", function() end)
local toolbars = {}
W.RegisterToolbarCreator("pinnedtools", "tools title", function(p) toolbars[#toolbars + 1] = p:GetAsToolbar() end)

-- A new panel of the type, at 10,20 in the main window and 60 by 40; the proxy is kept, so it
-- finds its panel by id.
local function open(tabType)
  local before = {}
  for _, p in ipairs(G.livePanels()) do before[p.id] = true end
  W.CreateTab(tabType, { left = 10, top = 20, width = 60, height = 40 })
  for _, p in ipairs(G.livePanels()) do
    if not before[p.id] then return W.FindTabByID(p.id) end
  end
  error("no panel of " .. tabType .. " was made")
end

local function close(proxy) W.CloseTabByTabId(proxy:GetID()) end

-- Each row: what it does to a fresh panel's proxy (and its node), and what that reads back as.
T.cases("tab-panel proxy methods", {
  { name = "uiInvalidate invalidates the whole panel",
    run = function(p, node)
      local before = G.nodeState(node).invalidations
      T.eq(count(p:uiInvalidate()), 0)
      local s = G.nodeState(node)
      return (s.invalidations - before) .. " " .. tostring(s.invalidRect) .. " " .. s.invalidFlags
    end, want = "1 nil 0" },
  { name = "allowClose(false) keeps the panel through a toggle",
    run = function(p)
      p:allowClose(false)
      W.ToggleTabState("pinned")
      return tostring(select(1, G.panelFlags(p:GetID()))) .. " " .. tostring(p:GetTabType())
    end, want = "false pinned" },
  { name = "allowClose(1) and allowTabless(1)",
    run = function(p)
      p:allowClose(false)
      p:allowTabless(false)
      p:allowClose(1)
      p:allowTabless(1)
      return table.concat({ tostring(select(1, G.panelFlags(p:GetID()))), tostring(select(2, G.panelFlags(p:GetID()))) }, " ")
    end, want = "true true" },
  { name = "allowTabless(nil)",
    run = function(p)
      p:allowTabless(true)
      p:allowTabless(nil)
      return select(2, G.panelFlags(p:GetID()))
    end, want = false },
  { name = "UI_GetLocalRectF is the node's",
    run = function(p, node) return rect(p:UI_GetLocalRectF()) .. " " .. rect(node:UI_GetLocalRectF()) end,
    want = "10,20,60,40 10,20,60,40" },
  { name = "UI_LocalToGlobalRectF is the node's",
    run = function(p, node)
      local r = g.rect(1, 2, 3, 4)
      local got = rect(p:UI_LocalToGlobalRectF(r))
      T.ok(got ~= rect(r), "the panel lies away from the origin: " .. got)
      return got == rect(node:UI_LocalToGlobalRectF(r))
    end, want = true },
  { name = "UI_GlobalToLocalRectF is the node's",
    run = function(p, node)
      local r = g.rect(100, 200, 3, 4)
      local got = rect(p:UI_GlobalToLocalRectF(r))
      T.ok(got ~= rect(r), "the panel lies away from the origin: " .. got)
      return got == rect(node:UI_GlobalToLocalRectF(r))
    end, want = true },
  { name = "ChildPushBack appends the control; UI_HasKeyboardFocus counts descendants with the flag",
    run = function(p, node)
      local box = zelcontrols.NewCheckbox()
      box:UI_SetNodeID("box")
      local size = node:ChildSize()
      T.eq(count(p:ChildPushBack(box)), 0)
      T.eq(node:ChildSize(), size + 1)
      T.eq(node:ChildGet(size + 1):UI_GetNodeID(), "box")
      T.eq(box:UI_GainKeyboardFocus(1), true)
      return tostring(p:UI_HasKeyboardFocus()) .. " " .. tostring(p:UI_HasKeyboardFocus(true))
    end, want = "false true" },
  { name = "bindZelOpToUINode binds to the panel as a node",
    run = function(p, node)
      local seen
      T.eq(p:bindZelOpToUINode("uiDoCursor", function(at, modifiers) seen = at.x .. "," .. at.y .. " " .. modifiers
        return true end), true)
      T.eq(G.injectCursor(node, 7, 9, 4), true, "handled")
      return seen
    end, want = "7,9 4" },
  { name = "IsInActiveSpace: a window that does not answer counts as on the space",
    run = function(p) G.setOnActiveSpace(nil) return p:IsInActiveSpace() end, want = true },
  { name = "IsInActiveSpace: the window's answer false",
    run = function(p) G.setOnActiveSpace(false) local on = p:IsInActiveSpace() G.setOnActiveSpace(nil) return on end,
    want = false },
  { name = "IsInActiveSpace: the window's answer true",
    run = function(p) G.setOnActiveSpace(true) local on = p:IsInActiveSpace() G.setOnActiveSpace(nil) return on end,
    want = true },
}, function(case)
  local proxy = open("pinned")
  local ok, got = pcall(case.run, proxy, proxy:GetAsNode())
  close(proxy)
  if not ok then error(got, 0) end
  T.eq(got, case.want, case.name)
end)

-- A proxy whose panel is gone: IsInActiveSpace still gives one false, every other method below
-- gives nothing and changes nothing.
T.test("a proxy of a closed panel", function()
  local proxy = open("pinned")
  close(proxy)
  local box = zelcontrols.NewCheckbox()
  T.eq(count(proxy:IsInActiveSpace()), 1)
  T.eq(proxy:IsInActiveSpace(), false)
  for name, call in pairs({
    uiInvalidate = function() return proxy:uiInvalidate() end,
    UI_GetLocalRectF = function() return proxy:UI_GetLocalRectF() end,
    UI_LocalToGlobalRectF = function() return proxy:UI_LocalToGlobalRectF(g.rect(1, 2, 3, 4)) end,
    UI_GlobalToLocalRectF = function() return proxy:UI_GlobalToLocalRectF(g.rect(1, 2, 3, 4)) end,
    UI_HasKeyboardFocus = function() return proxy:UI_HasKeyboardFocus(true) end,
    ChildPushBack = function() return proxy:ChildPushBack(box) end,
    bindZelOpToUINode = function() return proxy:bindZelOpToUINode("uiDraw", 5) end,
    allowClose = function() return proxy:allowClose(false) end,
    allowTabless = function() return proxy:allowTabless(true) end,
  }) do
    T.eq(count(call()), 0, name)
  end
  T.eq(count(box:UI_GetParentNode()), 0, "the control was not added anywhere")
end)

-- Each row sets the panels of the type "shown" up, then asks TabIsShown: whether one is shown,
-- then the out flag, which tells whether one is kept hidden.
T.cases("TabIsShown answers both booleans", {
  { name = "none", shown = 0, hidden = 0, want = "false false" },
  { name = "one shown", shown = 1, hidden = 0, want = "true false" },
  { name = "one hidden", shown = 0, hidden = 1, want = "false true" },
  { name = "one of each", shown = 1, hidden = 1, want = "true true" },
}, function(case)
  W.RegisterTabCreator("shown", "shown title", function() end)
  local proxies = {}
  for i = 1, case.shown + case.hidden do proxies[i] = open("shown") end
  for i = case.shown + 1, case.shown + case.hidden do T.eq(G.hideTab(proxies[i]:GetID()), true) end
  local shown, hidden = W.TabIsShown("shown")
  T.eq(tostring(shown) .. " " .. tostring(hidden), case.want)
  for _, p in ipairs(proxies) do close(p) end
end)

-- Element number n asks for the framework's kind n - 1.
T.cases("HasStaticElement asks for the kind one below the number", {
  { kind = 0, want = "true false false false" },
  { kind = 1, want = "false true false false" },
  { kind = 3, want = "false false false true" },
}, function(case)
  G.setStaticElement(case.kind, true)
  local got = {}
  for n = 1, 4 do got[n] = tostring(W.HasStaticElement(n)) end
  G.setStaticElement(case.kind, false)
  T.eq(table.concat(got, " "), case.want)
end)

T.test("ToggleTabState toggles without animation", function()
  local proxy = open("pinned")
  T.eq(count(W.ToggleTabState("pinned")), 0)
  T.eq(G.lastToggleAnimate(), false)
  T.eq(count(proxy:GetTabType()), 0, "the shown panel was closed")
  W.ToggleTabState("pinned")
  T.eq(W.TabIsShown("pinned"), true, "and a new one shown")
  close(W.FindFirstTabByType("pinned"))
end)

T.test("SetFocusedTabPanelById focuses the panel; GetLastTouchedTabPanel follows touch and focus", function()
  local first, second = open("pinned"), open("pinned")
  W.SetFocusedTabPanelById(first:GetID())
  T.eq(W.GetFocusedTabPanel():GetID(), first:GetID())
  T.eq(W.GetLastTouchedTabPanel():GetID(), first:GetID(), "focus touches")
  W.SetFocusedTabPanelById(second:GetID())
  T.eq(W.GetFocusedTabPanel():GetID(), second:GetID())
  G.firePanel(first:GetID(), "mouse")
  T.eq(W.GetLastTouchedTabPanel():GetID(), first:GetID(), "a click touches")
  T.eq(W.GetFocusedTabPanel():GetID(), second:GetID(), "a click alone does not focus")
  W.SetFocusedTabPanelById(987654)
  T.eq(W.GetFocusedTabPanel():GetID(), second:GetID(), "an unknown id changes nothing")
  close(first)
  close(second)
end)

T.test("toolbar: ShowWorkspacePopup, GetPreviouslyActiveToolID and SetToolOptionsView", function()
  local tab = open("pinnedtools")
  local id = tab:GetID()
  local bar = toolbars[#toolbars]
  for _, row in ipairs({ { false, false }, { true, true }, { nil, false }, { 0, true } }) do
    T.eq(count(bar:ShowWorkspacePopup(row[1])), 0)
    T.eq(select(2, G.workspacePopup(id)), row[2], "ShowWorkspacePopup(" .. tostring(row[1]) .. ")")
  end
  bar:AddTool(1, "One", "x")
  bar:AddTool(2, "Two", "x")
  bar:SetActiveToolID(1)
  bar:SetActiveToolID(2)
  T.eq(bar:GetActiveToolID(), 2)
  T.eq(bar:GetPreviouslyActiveToolID(), 1)
  local view = zelcontrols.NewSubView()
  bar:SetToolOptionsView(view)
  local same, width = G.toolOptionsView(id, view)
  T.eq(same, true, "the options view")
  T.eq(width, -1, "its width")
  close(tab)
end)

-- Last: without a main window a panel is on no active space, and the window's functions give
-- nothing.
T.test("without a main window", function()
  local proxy = open("pinned")
  G.closeMainWindow()
  T.eq(count(proxy:IsInActiveSpace()), 1)
  T.eq(proxy:IsInActiveSpace(), false)
  T.eq(count(W.HasStaticElement(1)), 0)
  T.eq(count(W.GetMainTLWBounds()), 0)
  T.eq(count(W.GetMainTLW()), 0)
  T.eq(count(W.GetSupplierFromMainTLW()), 0)
  close(proxy)
end)

T.finish()
