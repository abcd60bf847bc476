-- The UI nodes and controls with a wrong self or bad arguments, the long string among them: every
-- method family (node methods, each control family, capture, popup window, node manager, testing
-- support, resources, views from XML) raises and leaks nothing.
local g = require "geometry"
local zc = require "zellua.zelcontrols"
require "zellua.luaTestingSupport"
require "zellua.InputCapture"
require "zellua.UINodeManager"
require "zellua.zelUIResources"

local gt = glimmet_test
local click = g.mouseEvent(0, 0, 1, 5, 6, 0, 0, 0)
local supplier = zc.NewSubView():UI_GetDrawSupplier()
local function fn() end

local node = zc.NewSubView()
local capture = InputCapture.newInputCapture(zc.NewSubView(), click)
local resources = zelUIResources.getResources("zelui_resources")
local window = zc.NewPopupWindow(supplier)

-- Each family: a fresh control and the calls that must raise on it.
local FAMILIES = {
  { family = "node", make = zc.NewSubView, calls = {
    { "a string as self", function(n, long) return n.UI_SetNodeID(long, long) end },
    { "a string as child", function(n, long) return n:ChildPushBack(long) end },
    { "a table as name", function(n, long) return n:BindZelOperation({ long }, fn) end },
    { "a table as tooltip", function(n, long) return n:UI_SetToolTip({ long }, long) end },
    { "a string as timer interval", function(n, long) return n:UI_InstallTimer(long, fn) end },
    { "a string as timer id", function(n, long) return n:UI_RemoveTimer(long) end },
    { "a string as focus reason", function(n, long) return n:UI_GainKeyboardFocus(long) end },
    { "a string as mouse target", function(n, long) return n:UI_DoMouseEvent(long, click) end },
    { "a string as mouse event", function(n, long) return n:UI_DoMouseEvent(n, long) end },
    { "a string as descendant id", function(n, long) return n:GetDescendentByID({ long }) end },
    { "a table as draw-cache policy", function(n, long) return n:UI_SetDrawCachePolicy({ long }) end },
    { "a string as drawing context", function(n, long) return n:UI_DispatchDrawToChild(zc.NewSubView(), long) end },
  } },
  { family = "control view", make = zc.NewCheckbox, calls = {
    { "a string as self", function(c, long) return c.SetEnabled(long, true) end },
    { "a string as change function", function(c, long) return c:NotifyWhenChanged(long) end },
    { "a string as interactive-change function", function(c, long) return c:NotifyWhenChangedInteractively(long) end },
    { "a table as label", function(c, long) return c:SetLabelText({ long }) end },
    { "a string as font size id", function(c, long) return c:SetFontSizeId(long) end },
    { "a string as self of a row method", function(c, long) return c.SetChecked(long, true) end },
    { "another control's self", function(_, long) return zc.NewCheckbox().SetLabelText(zc.NewSubView(), long) end },
  } },
  { family = "button", make = zc.NewTextButton, calls = {
    { "a string as corner radius", function(b, long) return b:SetCornerRadius(long) end },
    { "a string as stroke size", function(b, long) return b:SetStrokeSizes(1, long) end },
    { "a string as offset", function(b, long) return b:SetContentOffset(long) end },
    { "a string as self of the picture button", function(_, long) return zc.NewPictureButton().SetImageBaseName(long, long) end },
    { "a table as picture name", function(_, long) return zc.NewPictureButton({ long }) end },
  } },
  { family = "list box", make = zc.NewListBox, calls = {
    { "a string as position", function(l, long) return l:InsertItem(long, long) end },
    { "a table as item text", function(l, long) return l:AppendItem({ long }) end },
    { "a string as selected position", function(l, long) return l:SelectItem(long) end },
    { "a string as checkbox state", function(l, long) l:AppendItem(long) return l:SetCheckboxState(1, long) end },
    { "a string as selection function", function(l, long) return l:SetItemSelectedCallback(long) end },
    { "a string as item self", function(l, long) l:AppendItem(long) return l:GetItem(1).Init(long, long) end },
    { "a string as checkbox-notify function", function(l, long) l:AppendItem(long) return l:GetItem(1):SetRequestCheckboxNotify(long) end },
  } },
  { family = "hot text and timecode", make = zc.NewHotTextTimecode, calls = {
    { "a table as alignment", function(c, long) return c:SetAlignment({ long }) end },
    { "a string as value", function(c, long) return c:SetNumericValue(long) end },
    { "a string as range", function(c, long) return c:SetMinMax(long, long) end },
    { "a string as value-to-text function", function(c, long) return c:SetValueToStringFunction(long) end },
    { "a string as text-to-value function", function(c, long) return c:SetStringToValueFunction(long) end },
    { "a knob as self", function(_, long) return zc.NewHotTextTimecode().SetMinMax(zc.NewKnob(), 1, long) end },
  } },
  { family = "views", make = zc.NewSplitterView, calls = {
    { "a string as validation function", function(s, long) return s:SetSplitValidationFunction(long) end },
    { "a string as top-left view", function(s, long) return s:SetTopLeftView(long) end },
    { "a string as split", function(s, long) return s:SetSplitPercentage(long) end },
    { "a string as section callback", function(_, long) return zc.NewSectionView():AddOpenedStateChangedCallback(long) end },
    { "a string as scroll-view content", function(_, long) return zc.NewScrollView(0, long) end },
    { "a string as scroll rectangle", function(_, long) return zc.NewScrollView():ScrollIntoView(long) end },
    { "a string as overlay context", function(_, long) return zc.NewOverlaySubView():DispatchDrawToChildren(long) end },
    { "a table as popup item", function(_, long) return zc.NewPopup():AddItem({ long }) end },
    { "a table as text colour", function(_, long) return zc.NewStaticText():SetCustomTextColor(long) end },
  } },
  { family = "windows and tab wells", make = zc.NewTabWell, calls = {
    { "a string as tab index", function(w, long) return w:AddTab(long, long, true, true) end },
    { "a table as tab text", function(w, long) return w:AddTab(0, { long }, true, true) end },
    { "a string as action function", function(w, long) return w:SetTabItemActionFunction(long) end },
    { "a string as frontmost index", function(w, long) return w:SetFrontmost(long) end },
    { "a string as structure rectangle", function(_, long) return gt.newNode("OS_Window"):UI_SetGlobalStructureRect(long) end },
    { "another kind of userdata as owner", function(_, long) return gt.newNode("OS_Window"):SetOwner(supplier, long) end },
    { "a string as popup operation name", function(_, long) return window:BindPopupWindowOperation({ long }, fn) end },
    { "a string as popup function", function(_, long) return window:BindPopupWindowOperation("cmdHandler", long) end },
    { "a string as popup supplier", function(_, long) return zc.NewPopupWindow(long) end },
    { "a string as dialog title", function(_, long) return zc.NewDialog(supplier, { long }, { x = 0, y = 0 }, { x = 1, y = 1 }, nil) end },
    { "a string as dialog parent", function(_, long) return zc.NewDialog(supplier, long, { x = 0, y = 0 }, { x = 1, y = 1 }, long) end },
    { "strings as dialog buttons", function(_, long)
      return zc.NewDialog(supplier, long, { x = 0, y = 0 }, { x = 1, y = 1 }, nil):SetButtons(long, long) end },
  } },
}

local rows = {}
for _, family in ipairs(FAMILIES) do
  for _, call in ipairs(family.calls) do
    rows[#rows + 1] = { name = family.family .. ": " .. call[1], call = function(long) return call[2](family.make(), long) end }
  end
end

-- The libraries without a control of their own.
local LIBRARIES = {
  { "capture: a string as self", function(long) return getmetatable(capture).BindZelOperation(long, long, fn) end },
  { "capture: a table as operation name", function(long) return capture:BindZelOperation({ long }, fn) end },
  { "capture: a string as function", function(long) return capture:BindZelOperation("doCursor", long) end },
  { "capture: a string as node", function(long) return InputCapture.newInputCapture(long, click) end },
  { "capture: a string as event", function(long) return InputCapture.newInputCapture(node, long) end },
  { "node manager: a string as capture", function(long) return UINodeManager.BeginInputCapture(long) end },
  { "node manager: a string as filter node", function(long) return UINodeManager.AddMouseEventFilterNode(long) end },
  { "node manager: a string as removed filter node", function(long) return UINodeManager.RemoveMouseEventFilterNode(long) end },
  { "testing support: a string as control", function(long) return luaTestingSupport.SendControlValueChangeMessage(long) end },
  { "testing support: a string as flags", function(long)
    return luaTestingSupport.SimulateContinueInteractiveChange(zc.NewKnob(), long) end },
  { "testing support: a sub view as interactive control", function(long)
    return luaTestingSupport.SimulateBeginInteractiveChange(zc.NewSubView(), long) end },
  { "resources: an unknown accessor", function(long) return zelUIResources.getResources(long) end },
  { "resources: a string as self", function(long) return resources.getImage(long, supplier, long) end },
  { "resources: a string as supplier", function(long) return resources:getImage(long, long) end },
  { "resources: a table as image name", function(long) return resources:getImage(supplier, { long }) end },
  { "resources: a string as cursor", function(long) return resources:DisplayCursor(long) end },
  { "resources: a string as image", function(long) return zelUIResources.DisplayCursorFromImage(long) end },
  { "views from XML: a table as name", function(long) return zc.LoadControlsFromXml({ long }) end },
}
for _, library in ipairs(LIBRARIES) do rows[#rows + 1] = { name = library[1], call = library[2] } end

return rows
