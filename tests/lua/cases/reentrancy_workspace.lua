-- The workspace's panels, toolbars, command attachments and web views while their own callbacks
-- run: each callback closes its tab (or releases its web view or menu), drops every proxy it was
-- given and collects garbage; the native operation that called it finishes on objects that still
-- live.
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"
require "zellua.zelToolBar"
require "zellua.zelcontrols"
require "zellua.OSMenu"

local W = zelWorkspace
local G = glimmet_test

local serial = 0

-- A new tab type whose creation function hands its proxy to made(proxy) (when given); returns the
-- type's name.
local function newType(isToolbar, made)
  serial = serial + 1
  local name = "reentrant" .. serial
  local register = isToolbar and W.RegisterToolbarCreator or W.RegisterTabCreator
  register(name, name, function(proxy)
    if made then made(proxy) end
  end)
  return name
end

-- Opens a tab of a new type and returns its id.
local function openTab(isToolbar, made)
  local name = newType(isToolbar, made)
  W.CreateTab(name, { left = 0, top = 0, width = 60, height = 40 })
  return W.FindFirstTabByType(name):GetID()
end

local function isLive(id)
  for _, panel in ipairs(G.livePanels()) do
    if panel.id == id then return true end
  end
  return false
end

-- Closes the tab with the id and collects garbage, as a callback that lets go of its own tab does.
local function closeAndCollect(T, id)
  W.CloseTabByTabId(id)
  T.collect()
end

local rows = {}

for _, isToolbar in ipairs { false, true } do
  rows[#rows + 1] = {
    name = (isToolbar and "a toolbar" or "a tab") .. " creator that drops its proxy",
    run = function(T)
      local ran = false
      serial = serial + 1
      local name = "dropping" .. serial
      local register = isToolbar and W.RegisterToolbarCreator or W.RegisterTabCreator
      register(name, name, function(proxy)
        proxy = nil
        T.collect()
        ran = true
      end)
      W.CreateTab(name)
      T.ok(ran, "the creator ran")
      local tab = W.FindFirstTabByType(name)
      T.ok(tab, "the tab was made")
      closeAndCollect(T, tab:GetID())
    end,
  }
end

-- Bound operations, each fired the way the workspace fires it; the function closes its own tab.
local operations = {
  { op = "uiDraw", fire = function(id) G.drawPanel(id) end },
  { op = "uiSizeChanged", fire = function(id) G.firePanel(id, "size", 0, 0, 30, 40) end },
  { op = "uiMouseEvent", fire = function(id) G.firePanel(id, "mouse") end },
  { op = "orientationChanged", fire = function(id) G.firePanel(id, "orientation", true) end },
  { op = "populateFlyout", fire = function(id) G.firePanel(id, "flyout") end },
  { op = "doFlyoutCommand", fire = function(id) G.firePanel(id, "flyoutCommand", 3) end },
  { op = "cmdHandler", fire = function(id) G.panelCommand(id, 4711) end },
  { op = "cmdEnablement", fire = function(id) G.panelEnablement(id, 4711) end },
}
for _, row in ipairs(operations) do
  rows[#rows + 1] = {
    name = "a bound " .. row.op .. " that closes its tab",
    run = function(T)
      local id = openTab(false)
      local ran = false
      local proxy = W.FindTabByID(id)
      proxy:bindZelOperation(row.op, function(value)
        if type(value) == "userdata" and value.Release then value:Release() end
        proxy = nil
        closeAndCollect(T, id)
        ran = true
        return row.op == "cmdEnablement" and { isHandled = true } or true
      end)
      proxy = nil
      row.fire(id)
      T.ok(ran, "the function ran")
      T.eq(isLive(id), false, "the tab went once the hook returned")
    end,
  }
end

rows[#rows + 1] = {
  name = "a timer function that removes its timer and closes its tab",
  run = function(T)
    local id = openTab(false)
    local proxy = W.FindTabByID(id)
    local timer
    timer = proxy:installTimer(1, function()
      proxy:removeTimer(timer)
      proxy = nil
      closeAndCollect(T, id)
    end)
    T.eq(G.firePanel(id, "timer", timer), true, "handled")
    T.eq(isLive(id), false)
  end,
}

-- A tab's timer asked for no usable interval repeats at the run loop's shortest interval; its
-- function removes it on the third firing and closes the tab. The row does so itself when the
-- timer fired fewer times.
for _, interval in ipairs({ { "0", 0 }, { "-1", -1 }, { "NaN", 0 / 0 }, { "1e-50", 1e-50 } }) do
  rows[#rows + 1] = {
    name = "a timer of interval " .. interval[1] .. " whose function removes it and closes its tab",
    run = function(T)
      local id = openTab(false)
      local proxy = W.FindTabByID(id)
      local fired, timer = 0, nil
      local function finish()
        proxy:removeTimer(timer)
        proxy = nil
        closeAndCollect(T, id)
      end
      timer = proxy:installTimer(interval[2], function()
        fired = fired + 1
        if fired == 3 then finish() end
      end)
      G.advanceClock(0.01)
      if proxy then finish() end
      T.eq(fired, 3, "it repeats until it is removed")
      T.eq(isLive(id), false)
    end,
  }
end

rows[#rows + 1] = {
  name = "a tabDestroyed function that collects the proxy it was given",
  run = function(T)
    local id = openTab(false)
    W.FindTabByID(id):bindZelOperation("tabDestroyed", function(proxy)
      T.eq(proxy:GetID(), id)
      proxy = nil
      T.collect()
    end)
    closeAndCollect(T, id)
    T.eq(isLive(id), false)
  end,
}

-- While its destructor runs the tabDestroyed function, nothing counts the panel any more: what
-- that function's modal run fires on it (its own timer, a timer of a wrapper since released, a
-- drawing hook) reaches it without holding it.
rows[#rows + 1] = {
  name = "a tabDestroyed function whose modal run fires the dying panel's timers and hooks",
  run = function(T)
    local id = openTab(false)
    local proxy = W.FindTabByID(id)
    local fired = {}
    proxy:installTimer(0.1, function() fired[#fired + 1] = "panel timer" end)
    local node = proxy:GetAsNode()
    node:UI_InstallTimer(0.1, function() fired[#fired + 1] = "node timer" end)
    node:BindZelOperation("uiSizeChanged", function() fired[#fired + 1] = "size hook" end)
    node:Release()
    node = nil
    proxy:bindZelOperation("tabDestroyed", function(dying)
      local supplier = zelcontrols.NewSubView():UI_GetDrawSupplier()
      local dialog = zelcontrols.NewDialog(supplier, "modal", { x = 0, y = 0 }, { x = 10, y = 10 }, nil)
      G.queueModalAnswer("advance", 1)
      dialog:RunModal()
      fired[#fired + 1] = dying:GetName()
    end)
    proxy = nil
    closeAndCollect(T, id)
    T.eq(isLive(id), false)
    T.eq(fired[#fired], "reentrant" .. serial, "the proxy still answered")
    T.ok(#fired > 1, "something fired on the dying panel")
  end,
}

-- Nor may its tabDestroyed function get a wrapper of the dying panel through one of its children:
-- the wrapper's counted reference would outlive the panel.
rows[#rows + 1] = {
  name = "a tabDestroyed function that asks a child of the dying panel for its parent and root",
  run = function(T)
    local id = openTab(false)
    local proxy = W.FindTabByID(id)
    local child = zelcontrols.NewSubView()
    proxy:ChildPushBack(child)
    local found
    proxy:bindZelOperation("tabDestroyed", function()
      found = { parent = { child:UI_GetParentNode() }, root = { child:UI_GetRootNode() } }
    end)
    proxy = nil
    closeAndCollect(T, id)
    T.eq(isLive(id), false)
    T.eq(#found.parent, 0, "a parent wrapper")
    T.eq(#found.root, 0, "a root wrapper")
    found = nil
    T.collect()
  end,
}

rows[#rows + 1] = {
  name = "a command attachment of a tab whose doCmdEnable and doCmdHandle close the tab",
  run = function(T)
    for _, ask in ipairs { G.panelEnablement, G.panelCommand } do
      local id = openTab(false)
      local close = function()
        closeAndCollect(T, id)
        return { isHandled = true }
      end
      W.FindTabByID(id):installAttachment { doCmdEnable = close, doCmdHandle = close }
      T.collect()
      ask(id, 12)
      T.eq(isLive(id), false)
    end
  end,
}

rows[#rows + 1] = {
  name = "a tool-changed callback that closes its tools tab while SetActiveToolID runs",
  run = function(T)
    local bar
    local id = openTab(true, function(proxy) bar = proxy:GetAsToolbar() end)
    bar:AddTool(5, "Five", "image")
    bar:RegisterToolChangedCallback(function(active, proxy)
      proxy = nil
      closeAndCollect(T, id)
    end)
    bar:SetActiveToolID(5)
    bar = nil
    T.collect()
    T.eq(isLive(id), false)
  end,
}

-- OS menus shown for a control whose rectangle (or point) releases the control, and maybe the
-- menu, as it is read: the menu is shown for no control and gives the choice, or, released too,
-- shows nothing and gives 0.
local shownAt = {
  UI_DoPopupMenu = { left = 0, top = 0, width = 10, height = 10 },
  UI_DoContextMenu = { x = 1, y = 2 },
}
for _, how in ipairs({ "UI_DoPopupMenu", "UI_DoContextMenu" }) do
  for _, menuToo in ipairs({ false, true }) do
    rows[#rows + 1] = {
      name = "OSMenu." .. how .. " with a place whose reading releases the control" .. (menuToo and " and the menu" or ""),
      run = function(T)
        local menu = OSMenu.CreateOSMenu()
        menu:AppendItem("one", 1)
        local node = zelcontrols.NewSubView()
        local watched = G.watch(node)
        local place = setmetatable({}, { __index = function(_, key)
          if node then
            node:Release()
            node = nil
            if menuToo then menu:Release() end
            T.collect()
          end
          return shownAt[how][key]
        end })
        if not menuToo then G.queueMenuChoice(1) end
        T.eq(OSMenu[how](menu, node, place), menuToo and 0 or 1)
        T.collect()
        T.eq(G.alive(watched), false, "the control went")
      end,
    }
  end
end

-- A proxy's rectangle conversions with a rectangle whose reading closes the tab: nothing.
for _, method in ipairs({ "UI_LocalToGlobalRectF", "UI_GlobalToLocalRectF" }) do
  rows[#rows + 1] = {
    name = "the proxy's " .. method .. " with a rectangle whose reading closes the tab",
    run = function(T)
      local id = openTab(false)
      local proxy = W.FindTabByID(id)
      local rect = T.releasingTable(function() closeAndCollect(T, id) end, 1)
      T.eq(select("#", proxy[method](proxy, rect)), 0)
      T.eq(isLive(id), false)
    end,
  }
end

-- Proxy and toolbar methods with a finaliser of the script's that closes the tab at one of the
-- method's own allocations (a number converted to text, a value or a userdata pushed), tried at
-- the first few collections inside the method: each finishes on a tab that still lives or gives
-- nothing, and the tab goes once it returns.
local FINALISED = {
  { method = "GetTabType", call = function(p) return p:GetTabType() end },
  { method = "ChildPushBack", call = function(p) return p:ChildPushBack(zelcontrols.NewSubView()) end },
  { method = "bindZelOpToUINode", call = function(p) return p:bindZelOpToUINode(42, function() end) end },
  { method = "AddTool", toolbar = true, call = function(b) return b:AddTool(5, 6, 7) end },
  { method = "SetToolOptionsView", toolbar = true,
    call = function(b) return b:SetToolOptionsView(zelcontrols.NewSubView()) end },
}
for _, case in ipairs(FINALISED) do
  rows[#rows + 1] = {
    name = (case.toolbar and "a toolbar's " or "a proxy's ") .. case.method .. " whose finaliser closes the tab",
    run = function(T)
      for steps = 1, 3 do
        local bar
        local id = openTab(case.toolbar, function(proxy) if case.toolbar then bar = proxy:GetAsToolbar() end end)
        local self = bar or W.FindTabByID(id)
        local ok, err = T.withFinaliser(function()
          if id then W.CloseTabByTabId(id) end
          id = nil
        end, function() return case.call(self) end, steps)
        T.ok(ok, err)
        self, bar = nil, nil
        T.collect()
        if id then closeAndCollect(T, id) end
      end
    end,
  }
end

-- Web views: every notification's function releases its web view and collects garbage while the
-- engine reports to it.
local function page(name, html)
  local path = SOURCE_ROOT .. name
  local file = assert(io.open(path, "wb"))
  file:write(html)
  file:close()
  return path
end

local notifications = { "NotifyWhenResourceLoaded", "NotifyWhenAddressChange", "NotifyOnBeforeBrowse",
  "NotifyWhenFrameLocationChanged", "NotifyOnJavaScriptTunnel" }
for _, method in ipairs(notifications) do
  rows[#rows + 1] = {
    name = "a web view's " .. method .. " function that releases the web view",
    run = function(T)
      local url = page("reentrant.html", "<script>nimbrel.callbackTunnel('hi');</script>")
      local view = zelcontrols.NewWebView()
      view:Init()
      G.runEngine()
      local ran = false
      view[method](view, function()
        if view then view:Release() end
        view = nil
        T.collect()
        ran = true
      end)
      view:LoadURL(url)
      G.runEngine()
      T.collect()
      G.runEngine()
      T.ok(ran, "the function ran")
    end,
  }
end

rows[#rows + 1] = {
  name = "a tunnel function that drops its web view while RunJavaScript runs",
  run = function(T)
    local view = zelcontrols.NewWebView()
    view:Init()
    G.runEngine()
    view:NotifyOnJavaScriptTunnel(function()
      view:Release()
      view = nil
      T.collect()
      return "bye"
    end)
    T.eq(view:RunJavaScript("nimbrel.callbackTunnel('x')"), "bye")
    T.collect()
    G.runEngine()
  end,
}

return rows
