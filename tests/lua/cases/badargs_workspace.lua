-- The workspace library, tab-panel and toolbar proxies, web views, OS menus, alerts and command
-- attachments: a wrong self and arguments of the wrong type, with the long text beside them.
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"
require "zellua.zelToolBar"
require "zellua.zelCmdAttachment"
require "zellua.zelcontrols"
require "zellua.OSMenu"
require "zellua.uisupport.Alert"

local W = zelWorkspace

local bar
W.RegisterTabCreator("badargs panel", "badargs panel", function() end)
W.RegisterToolbarCreator("badargs tools", "badargs tools", function(proxy) bar = proxy:GetAsToolbar() end)
W.CreateTab("badargs panel")
W.CreateTab("badargs tools")
local panel = W.FindFirstTabByType("badargs panel")
local tools = W.FindFirstTabByType("badargs tools")
local proxyMethods = getmetatable(panel)
local barMethods = getmetatable(bar)

local view = zelcontrols.NewWebView()
local menu = OSMenu.CreateOSMenu()
local node = zelcontrols.NewSubView()
local fn = function() end

return {
  -- zelWorkspace
  { name = "RegisterTabCreator with a number as function",
    call = function(long) return W.RegisterTabCreator(long, long, 42) end },
  { name = "RegisterToolbarCreator with a table as key",
    call = function(long) return W.RegisterToolbarCreator(long, { long }, fn) end },
  { name = "RegisterTabCreator with a table as type",
    call = function(long) return W.RegisterTabCreator({ long }, long, fn) end },
  { name = "CreateTab with a rectangle that lacks its numbers",
    call = function(long) return W.CreateTab(long, { left = long }) end },
  { name = "CreateTab with a table as type", call = function(long) return W.CreateTab({ long }, {}) end },
  { name = "ToggleTabState with a table", call = function(long) return W.ToggleTabState({ long }) end },
  { name = "TabIsShown with a table", call = function(long) return W.TabIsShown({ long }) end },
  { name = "FindFirstTabByType with a table", call = function(long) return W.FindFirstTabByType({ long }) end },
  { name = "CloseTabByTabId with a string", call = function(long) return W.CloseTabByTabId(long) end },
  { name = "FindTabByID with a string", call = function(long) return W.FindTabByID(long) end },
  { name = "SetFocusedTabPanel with a string", call = function(long) return W.SetFocusedTabPanel(long) end },
  { name = "HasStaticElement with a string", call = function(long) return W.HasStaticElement(long) end },

  -- zelTabPanel
  { name = "a proxy method with a string as self", call = function(long) return proxyMethods.GetName(long) end },
  { name = "a proxy method with a toolbar as self", call = function(long) return proxyMethods.GetTabType(bar, long) end },
  { name = "bindZelOperation with a number as function",
    call = function(long) return panel:bindZelOperation("cmdHandler", 12, long) end },
  { name = "bindZelOperation with a table as name", call = function(long) return panel:bindZelOperation({ long }, fn) end },
  { name = "bindZelOpToUINode with a number as function",
    call = function(long) return panel:bindZelOpToUINode(long, 12) end },
  { name = "installTimer with a string as interval", call = function(long) return panel:installTimer(long, fn) end },
  { name = "installTimer with a string as function", call = function(long) return panel:installTimer(1, long) end },
  { name = "removeTimer with a string", call = function(long) return panel:removeTimer(long) end },
  { name = "installAttachment with a string", call = function(long) return panel:installAttachment(long) end },
  { name = "addSnapSize with a string", call = function(long) return panel:addSnapSize(long) end },
  { name = "ChildPushBack with a string", call = function(long) return panel:ChildPushBack(long) end },
  { name = "UI_LocalToGlobalRectF with a rectangle of strings",
    call = function(long) return panel:UI_LocalToGlobalRectF { left = long, top = long } end },

  -- zelToolBar
  { name = "AddTool with a string as id", call = function(long) return bar:AddTool(long, long, long) end },
  { name = "AddTool with a table as image", call = function(long) return bar:AddTool(1, long, {}) end },
  { name = "AddTool with a table as label", call = function(long) return bar:AddTool(1, { long }, long) end },
  { name = "a toolbar method with a tab proxy as self", call = function(long) return barMethods.AddTool(tools, 1, long, long) end },
  { name = "RegisterToolChangedCallback with a string",
    call = function(long) return bar:RegisterToolChangedCallback(long) end },
  { name = "SetToolWidthHeight with a string", call = function(long) return bar:SetToolWidthHeight(long, 1) end },
  { name = "SetActiveToolID with a string", call = function(long) return bar:SetActiveToolID(long) end },
  { name = "SetToolOptionsView with a string", call = function(long) return bar:SetToolOptionsView(long) end },
  { name = "SetToolOptionsView with a window, which is no sub-view",
    call = function(long) return bar:SetToolOptionsView(W.GetMainTLW(), long) end },

  -- zelWebView
  { name = "RunJavaScript with a table as self", call = function(long) return view.RunJavaScript({}, long) end },
  { name = "LoadURL with a number as self", call = function(long) return view.LoadURL(42, long) end },
  { name = "LoadURL with a table as URL", call = function(long) return view:LoadURL({ long }) end },
  { name = "RunJavaScript with another node as self", call = function(long) return view.RunJavaScript(node, long) end },
  { name = "NotifyOnJavaScriptTunnel with a string", call = function(long) return view:NotifyOnJavaScriptTunnel(long) end },
  { name = "NotifyOnBeforeBrowse with another node as self",
    call = function(long) return view.NotifyOnBeforeBrowse(node, fn, long) end },
  { name = "SetFocus with a string", call = function(long) return view:SetFocus(long) end },
  { name = "SetZoomFactor with a string", call = function(long) return view:SetZoomFactor(long) end },

  -- OSMenu
  { name = "AppendItem with a table as submenu", call = function(long) return menu:AppendItem(long, 3, {}) end },
  { name = "AppendItem with a table in the submenu's place", call = function(long) return menu:AppendItem(long, { long }) end },
  { name = "AppendItem with a table as text", call = function(long) return menu:AppendItem({ long }, 1) end },
  { name = "a menu method with a string as self", call = function(long) return menu.Size(long) end },
  { name = "Release with a tab proxy as self", call = function(long) return menu.Release(panel, long) end },
  { name = "SetItemIDSubMenu with a string", call = function(long) return menu:SetItemIDSubMenu(1, long) end },
  { name = "SetItemID with a string", call = function(long) return menu:SetItemID(long, 1) end },
  { name = "UI_DoPopupMenu with a string as control",
    call = function(long) return OSMenu.UI_DoPopupMenu(menu, long, { left = 0, top = 0, width = 1, height = 1 }) end },
  { name = "UI_DoContextMenu with a string as menu",
    call = function(long) return OSMenu.UI_DoContextMenu(long, node, { x = 1, y = 1 }) end },

  -- Alert and zelCmdAttachment
  { name = "Alert.Show with a string as type", call = function(long) return Alert.Show(long, 1, long, long) end },
  { name = "Alert.Show with a table as icon", call = function(long) return Alert.Show(1, { long }, long, long) end },
  { name = "registerCmdAttachment with a string",
    call = function(long) return zelCmdAttachment.registerCmdAttachment(long) end },
}
