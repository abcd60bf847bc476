-- Every method of the control wrappers, family by family. Each family's methods are walked from
-- its metatable: every one has a row here (or names the test that pins it), and each row calls
-- its method with values and reads what it did back, through a getter or through what the
-- control keeps (glimmet_test.controlState). A method wired to another member, an argument
-- dropped or a flag inverted fails its row; a method without a row fails its family.
local T = require "testlib"
local g = require "geometry"
local zc = require "zellua.zelcontrols"

local registry = debug.getregistry()
local state = glimmet_test.controlState

local function pack(...) return { n = select("#", ...), ... } end
local function new(class) return glimmet_test.newNode(class) end
-- A reader of one thing the control keeps.
local function kept(field) return function(control) return state(control)[field] end end
local function rect(_, r) return table.concat({ r.left, r.top, r.width, r.height }, ",") end
local function id(_, node) return node:UI_GetNodeID() end
local function panes(splitter) return state(splitter).topLeft, state(splitter).bottomRight end
local function named(name, make)
  local node = (make or zc.NewSubView)()
  node:UI_SetNodeID(name)
  return node
end
local supplier = new("UI_Node"):UI_GetDrawSupplier()
local mouseUp = g.mouseEvent(1, 0, 1, 2, 2, 0, 0, 0)
local changes = 0
-- Parents kept while a row works on their children.
local held = {}

-- A family: its metatable (none for the text control base mixed into others), the families whose methods
-- it has as well, the metatable below it whose methods other scripts pin (the node's unless
-- named), how to make one, its rows, and the methods pinned by the named tests elsewhere.
-- A row: { method, ... }
--   args, n          the arguments (n counts trailing nils)
--   flag = true      a flag whose default is true: false reads false, no argument reads true
--   flag = false     the truth of the argument: true reads true, no argument reads false
--   steps            { args, n, before (control), want } calls in order, for several values
--   get              the getter read after each call (a string), or a reader function (control)
--   show             (control, values ...) → what to compare, from the values read (or, without
--                    get, from the method's own results)
--   want             the values expected
--   make, setup, after   another control; run before the first call; run after the last
local FAMILIES = {
  { name = "sub view", mt = "zelSubView", make = zc.NewSubView, rows = {
    { "SetLayoutsChildren", flag = true, get = "GetLayoutsChildren" },
    { "SetLayoutBinding", steps = { { args = { 3.7 }, want = { 3 } }, { args = { -2 }, want = { -2 } } },
      get = "GetLayoutBinding" },
  }, elsewhere = { UI_DispatchDrawToChild = "control_methods: an overlay draws its children in order" } },

  { name = "control view", mt = "zelControlView", chain = { "sub view" }, rows = {}, elsewhere = {
    SetEnabled = "ui_controls: control views", GetEnabled = "ui_controls: control views",
    SetValueUnknown = "ui_controls: control views", IsValueUnknown = "ui_controls: control views",
    GetSuppressFocusDrawing = "ui_controls: control views", SetSuppressFocusDrawing = "ui_controls: control views",
    NotifyWhenChanged = "ui_hooks: value changes call the first function only" } },

  { name = "interactive control view", mt = "zelInteractiveControlView", chain = { "control view" }, rows = {},
    elsewhere = { NotifyWhenChangedInteractively = "ui_hooks: interactive changes" } },

  { name = "text control base", make = zc.NewCheckbox, rows = {
    { "SetLabelText", args = { "Grüße" }, get = "GetLabelText", want = { "Grüße" } },
    { "SetFontSizeId", args = { 3.9 }, get = kept("fontSizeId"), want = { 3 } },
    { "SetTextAlignment", args = { 2 }, get = kept("textAlignment"), want = { 2 } },
    { "GetLabelTextRect", setup = function(c) c:UI_SetLocalRectF(g.rect(5, 6, 70, 20)) end, show = rect,
      want = { "0,0,70,20" } },
  } },

  { name = "button", mt = "zelButton", chain = { "interactive control view" },
    make = function() return new("UI_Button") end, rows = {
      { "SetValue", flag = true, get = "GetValue" },
      { "SetDisplayContainerNever", flag = true, get = "ShouldDisplayContainerNever" },
      { "SetDisplayContainerAlways", flag = true, get = "ShouldDisplayContainerAlways" },
      { "SetDisplayBorderNever", flag = true, get = "ShouldDisplayBorderNever" },
      { "SetDisplayBorderAlways", flag = true, get = "ShouldDisplayBorderAlways" },
      { "SetDisplayChromelessNormalState", flag = true, get = "ShouldDisplayChromelessNormalState" },
      { "SetInsetUndrawnSpace", flag = true, get = "ShouldInsetUndrawnSpace" },
      { "SetDrawInnerBevelOutline", flag = true, get = "ShouldDrawInnerBevelOutline" },
      { "SetChangeFocusOnClick", get = "GetChangeFocusOnClick", steps = { { args = { false }, want = { false } },
        { want = { true } }, { args = { nil }, n = 1, want = { false } } } },
      { "SetNotificationOnMouseDown", flag = true, get = "GetNotificationOnMouseDown" },
      { "SetSpringLoaded", flag = true, get = kept("springLoaded") },
      { "SetContentOffset", args = { g.point(3, -4) }, get = kept("contentOffset"), want = { "3,-4" } },
      { "SetCornerRadius", args = { 4.5 }, get = "GetCornerRadius", want = { 4.5 } },
      { "SetStrokeSizes", args = { 1, 2 }, get = "GetStrokeSizes", want = { 1, 2 } },
    } },

  { name = "text button", mt = "zelUI_TextButton", chain = { "button", "text control base" }, make = zc.NewTextButton,
    rows = {
      { "SetTextIndent", args = { 6.5 }, get = kept("textIndent"), want = { 6.5 } },
    } },

  { name = "disclosure triangle", mt = "zelUI_DisclosureTriangleButton", chain = { "text button" },
    make = zc.NewDisclosureTriangleButton, rows = {
      { "SetTwirlDuration", args = { 0.25 }, get = kept("twirlDuration"), want = { 0.25 } },
    } },

  { name = "picture button", mt = "zelUI_PictureButton", chain = { "button" }, make = zc.NewPictureButton, rows = {
    { "SetImageBaseName", args = { "arrow" }, get = kept("imageBaseName"), want = { "arrow" } },
  } },

  { name = "popup", mt = "zelUI_Popup", chain = { "button", "text control base" }, make = zc.NewPopup, rows = {
    { "AddItem", get = kept("items"), steps = { { args = { "Eins" }, want = { "Eins" } },
      { args = { "Zwei" }, want = { "Eins,Zwei" } } } },
    { "DeleteAllItems", setup = function(c) c:AddItem("a"); c:AddItem("b"); c:SetValueString("b") end,
      get = "GetValueString", show = function(c, value) return value, state(c).items end, want = { "", "" } },
    -- Chosen with notification: each new choice runs the change functions once.
    { "SetValueString", setup = function(c)
      c:AddItem("a")
      c:AddItem("b")
      changes = 0
      c:NotifyWhenChanged(function() changes = changes + 1 end)
    end, get = "GetValueString", show = function(_, value) return value, changes end, steps = {
      { args = { "b" }, want = { "b", 1 } }, { args = { "no item" }, want = { "b", 1 } },
      { args = { "a" }, want = { "a", 2 } } } },
    { "SetTightMargins", flag = true, get = "GetTightMargins" },
  } },

  { name = "checkbox", mt = "zelCheckbox", chain = { "interactive control view", "text control base" },
    make = zc.NewCheckbox, rows = { { "SetChecked", flag = true, get = "IsChecked" } } },

  { name = "radio button", mt = "zelRadioButton", chain = { "interactive control view", "text control base" },
    make = zc.NewRadioButton, rows = {
      { "SetValue", get = "GetValue", steps = { { args = { false }, want = { false } }, { want = { true } },
        { args = { false }, want = { false } }, { args = { 0 }, want = { true } } } },
    } },

  { name = "radio group", mt = "zelRadioGroup", chain = { "control view" }, rows = {},
    elsewhere = { GetSelectedRadioButton = "control_methods: radio group" } },

  { name = "hot-text button", mt = "zelHotTextButton", chain = { "interactive control view", "text control base" },
    make = zc.NewHotTextButton, rows = {
      { "SetText", args = { "Mehr" }, get = kept("text"), want = { "Mehr" } },
      { "SetCustomFontSize", args = { 13.5 }, get = kept("customFontSize"), want = { 13.5 } },
    } },

  { name = "hot-text number", mt = "zelHotTextNumber", chain = { "interactive control view", "text control base" },
    make = zc.NewHotTextNumber, rows = {
      { "SetNumericValue", args = { 2.25 }, get = "GetNumericValue", want = { 2.25 } },
      { "SetMinValue", args = { -3.5 }, get = kept("minValue"), want = { -3.5 } },
      { "SetMaxValue", args = { 99.5 }, get = kept("maxValue"), want = { 99.5 } },
      { "SetNumericInput", flag = true, get = "GetNumericInput" },
      { "SetDecimalPlaces", args = { 2.9 }, get = kept("decimalPlaces"), want = { 2 } },
      { "SetIncrement", args = { 0.5 }, get = "GetIncrement", want = { 0.5 } },
      { "SetCustomFontSize", args = { 11.5 }, get = kept("customFontSize"), want = { 11.5 } },
      -- A click opens the edit in place.
      { "IsEditingInPlace", steps = { { want = { false } },
        { before = function(c) glimmet_test.injectMouse(c, mouseUp) end, want = { true } } } },
    }, elsewhere = { SetAlignment = "control_methods: hot-text alignment by name" } },

  { name = "knob", mt = "zelKnob", chain = { "interactive control view" }, make = zc.NewKnob, rows = {
    { "SetNumericValue", args = { 0.25 }, get = "GetNumericValue", want = { 0.25 } },
    { "SetMinValue", args = { -2 }, get = kept("minValue"), want = { -2 } },
    { "SetMaxValue", args = { 7.5 }, get = kept("maxValue"), want = { 7.5 } },
  } },

  { name = "slider", mt = "zelUI_Slider", chain = { "interactive control view" },
    make = function() return new("UI_Slider") end, rows = {
      { "SetNumericValue", args = { 0.75 }, get = "GetNumericValue", want = { 0.75 } },
      { "SetExtent", args = { 2, 8 }, get = "GetExtent", want = { 2, 8 } },
    } },

  { name = "scroll bar", mt = "zelUI_ScrollBar", chain = { "interactive control view" },
    make = function() return new("UI_ScrollBar") end, rows = {
      -- A scroll view sets its bars' ranges from its content.
      { "GetValueRange", make = function()
        local view = zc.NewScrollView()
        view:SetContentRectF(g.rect(10, 20, 400, 300))
        view:Update()
        return view:GetScrollBarX()
      end, want = { 10, 410 } },
      { "SetNumericValuePair", args = { 3, 4 }, get = "GetNumericValuePair", want = { 3, 4 } },
      { "SetExtent", args = { 5, 9 }, get = "GetExtent", want = { 5, 9 } },
      { "DoScroll", get = function(c) local r = glimmet_test.scrollRequests(c) return r[#r] end, steps = {
        { args = { true, nil, 3.9 }, want = { "true,false,3" } },
        { args = { nil, 1, -2 }, want = { "false,true,-2" } } } },
    } },

  { name = "scroll view", mt = "zelScrollView", chain = { "interactive control view" },
    make = function() return zc.NewScrollView(0, named("content")) end, rows = {
      { "GetContentView", show = id, want = { "content" } },
      { "SetContentRectF", args = { g.rect(1, 2, 400, 300) }, get = "GetContentRectF", show = rect,
        want = { "1,2,400,300" } },
      { "GetViewableRectF", setup = function(c) c:UI_SetLocalRectF(g.rect(5, 5, 100, 50)) end, show = rect,
        want = { "0,0,100,50" } },
      { "GetViewedContentRectF", setup = function(c)
        c:UI_SetLocalRectF(g.rect(5, 5, 100, 50))
        c:SetScale(2)
      end, show = rect, want = { "0,0,50,25" } },
      -- The least scroll that shows the rectangle; the flag is recorded.
      { "ScrollIntoView", setup = function(c) c:UI_SetLocalRectF(g.rect(0, 0, 100, 50)) end,
        get = function(c) return rect(c, c:GetViewedContentRectF()), state(c).scrollIntoViewFlag end, steps = {
          { args = { g.rect(200, 300, 10, 10) }, want = { "110,260,100,50", true } },
          { args = { g.rect(0, 0, 10, 10), false }, want = { "0,0,100,50", false } } } },
      { "SetScale", args = { 2 }, get = "GetScale", want = { 2 } },
      { "GetScrollBarX", setup = function(c) c:SetContentRectF(g.rect(0, 0, 400, 300)); c:Update() end,
        show = function(_, bar) return bar:GetValueRange() end, want = { 0, 400 } },
      { "GetScrollBarY", setup = function(c) c:SetContentRectF(g.rect(0, 0, 400, 300)); c:Update() end,
        show = function(_, bar) return bar:GetValueRange() end, want = { 0, 300 } },
      { "SetScrollBarSize", args = { 11 }, get = "GetScrollBarSize", want = { 11 } },
      { "Update", setup = function(c) c:SetContentRectF(g.rect(0, 0, 400, 300)) end,
        get = function(c) return c:GetScrollBarY():GetValueRange() end, want = { 0, 300 } },
    } },

  { name = "search box", mt = "zelSearchBox", chain = { "interactive control view", "text control base" },
    make = zc.NewSearchBox, rows = {
      { "SetStringValue", args = { "find" }, get = "GetStringValue", want = { "find" } },
      { "SetGhostText", args = { "Suchen" }, get = kept("ghostText"), want = { "Suchen" } },
      { "SetSearchHistoryMaxSize", args = { 5.9 }, get = "GetSearchHistoryMaxSize", want = { 5 } },
      { "SetSavedSearchMaxSize", args = { 7.9 }, get = "GetSavedSearchMaxSize", want = { 7 } },
      { "SetSearchHistoryDisplayMaxSize", args = { 3 }, get = "GetSearchHistoryDisplayMaxSize", want = { 3 } },
    } },

  { name = "text edit", mt = "zelEditText", chain = { "interactive control view", "text control base" },
    make = zc.NewTextEdit, rows = {
      { "SelectAll", setup = function(c) c:SetStringValue("abc") end, get = kept("selection"), want = { "0,3" } },
      { "SetStringValue", args = { "typed" }, get = "GetStringValue", want = { "typed" } },
      { "SetCustomFontSize", args = { 15 }, get = kept("customFontSize"), want = { 15 } },
    } },

  { name = "static text", mt = "zelStaticText", chain = { "control view", "text control base" },
    make = zc.NewStaticText, rows = {
      { "SetStringValue", args = { "label" }, get = "GetStringValue", want = { "label" } },
      { "SetCustomTextColor", args = { g.rgba(0.25, 0.5, 0.75, 1) }, get = kept("customTextColor"),
        want = { "0.25,0.5,0.75,1" } },
      { "SetCustomFontSize", args = { 9.5 }, get = kept("customFontSize"), want = { 9.5 } },
    } },

  { name = "static image", mt = "zelUI_StaticImage", chain = { "control view" }, make = zc.NewStaticImage, rows = {
    { "SetImageName", args = { "logo" }, get = kept("imageName"), want = { "logo" } },
    { "SetAlpha", args = { 0.5 }, get = "GetAlpha", want = { 0.5 } },
  } },

  { name = "divider", mt = "zelDivider", chain = { "control view" }, rows = {} },

  { name = "arrangement view", mt = "zelArrangementView", chain = { "sub view" }, make = zc.NewArrangementView,
    rows = {
      { "UI_LayoutChildren", get = function(c) local s = state(c) return s.layouts, s.layoutValues end,
        want = { 1, "0,0,0,0" } },
    } },

  { name = "overlay sub view", mt = "zelOverlaySubView", chain = { "sub view" }, rows = {},
    elsewhere = { DispatchDrawToChildren = "control_methods: an overlay draws its children in order" } },

  { name = "section view", mt = "zelSectionView", chain = { "sub view" }, make = zc.NewSectionView, rows = {
    { "SetOpened", flag = true, get = "GetOpened" },
    { "SetDrawGradientHeader", flag = true, get = "GetDrawGradientHeader" },
    { "SetShowCustomLabelView", flag = true, get = "IsCustomLabelViewShown" },
    { "SetHeaderHeight", args = { 18 }, get = "GetHeaderHeight", want = { 18 } },
    -- The custom label view is the section's first child.
    { "GetCustomLabelView", setup = function(c) c:ChildGet(1):UI_SetNodeID("label") end, show = id,
      want = { "label" } },
  }, elsewhere = { AddOpenedStateChangedCallback = "control_methods: section view callbacks" } },

  { name = "splitter view", mt = "zelSplitterView", chain = { "sub view" }, make = zc.NewSplitterView, rows = {
    { "SetSplitDirection", args = { 2.9 }, get = "GetSplitDirection", want = { 2 } },
    { "SetSplitPercentage", args = { 0.25 }, get = "GetSplitPercentage", want = { 0.25 } },
    { "SetTopLeftView", args = { named("left") }, get = panes, want = { "left", "" } },
    { "SetBottomRightView", args = { named("right") }, get = panes, want = { "", "right" } },
  }, elsewhere = { SetSplitValidationFunction = "control_methods: split validation" } },

  { name = "list box", mt = "zelListBox", chain = { "interactive control view" }, make = zc.NewListBox, rows = {
    { "SetSupportNoneSelected", flag = false, get = kept("supportNoneSelected") },
    { "SetIndicateFocus", flag = true, get = kept("indicateFocus") },
    { "SetDisplayBorder", flag = true, get = kept("displayBorder") },
    { "SetShowCheckbox", flag = false, get = "GetShowCheckbox" },
    { "SetRowHeight", args = { 12.5 }, get = kept("rowHeight"), want = { 12.5 } },
    { "SetDisplaysDivider", flag = false, get = "GetDisplaysDivider" },
    { "SetSelectionColor", args = { 255.9 }, get = kept("selectionColor"), want = { 255 } },
  }, elsewhere = {
    ClearItems = "control_methods: list box positions", InsertItem = "control_methods: list box positions",
    AppendItem = "control_methods: list box positions", CountItems = "control_methods: list box positions",
    GetSelectedItems = "control_methods: list box positions", GetItem = "control_methods: list box positions",
    SelectItem = "control_methods: list box positions", DeselectAllItems = "control_methods: list box positions",
    SetCheckboxState = "control_methods: list box positions", GetCheckboxState = "control_methods: list box positions",
    SetItemSelectedCallback = "control_methods: list box callbacks" } },

  { name = "list-box item", mt = "zelUI_ListBoxItem", chain = { "interactive control view" }, make = function()
    local list = zc.NewListBox()
    held[#held + 1] = list
    list:AppendItem("row")
    return list:GetItem(1)
  end, rows = {
    { "Init", args = { "Zeile" }, get = "GetItemLabel", show = function(_, label) return label:GetStringValue() end,
      want = { "Zeile" } },
    { "IsSelected", steps = { { want = { false } },
      { before = function(item) item:UI_GetParentNode():SelectItem(1) end, want = { true } } } },
  }, elsewhere = { SetRequestCheckboxNotify = "control_methods: list box callbacks" } },

  { name = "dialog", mt = "zelLuaDialog", base = "zelOS_Window", make = function()
    return zc.NewDialog(supplier, "Ask", g.point(0, 0), g.point(100, 50), nil)
  end, rows = {
    -- The container is the dialog's first child.
    { "GetContainer", setup = function(c) c:ChildGet(1):UI_SetNodeID("container") end, show = id,
      want = { "container" } },
    { "SetButtons", args = { named("ok", zc.NewTextButton), named("cancel", zc.NewTextButton) },
      get = function(c) return state(c).okButton, state(c).cancelButton end, want = { "ok", "cancel" } },
    { "SetInitialFocus", args = { named("focus") }, get = kept("initialFocus"), want = { "focus" } },
    { "PushModalWindow", get = kept("modal"), want = { true }, after = function(c) c:PopModalWindow() end },
    { "PopModalWindow", setup = function(c) c:PushModalWindow() end, get = kept("modal"), want = { false } },
    { "DefaultCloseOk", setup = function(c) c:SetResponse(0) end, get = "GetResponse", want = { 1 } },
    { "DefaultCloseCancel", setup = function(c) c:SetResponse(1) end, get = "GetResponse", want = { 0 } },
  }, elsewhere = { RunModal = "control_methods: dialog responses", GetResponse = "control_methods: dialog responses",
    SetResponse = "control_methods: dialog responses" } },

  { name = "tab well", mt = "zelTabWell", chain = { "sub view" }, make = zc.NewTabWell, rows = {
    -- Each tab as "text:flag4,flag5,false".
    { "AddTab", get = kept("tabs"), steps = {
      { args = { 0, "Eins", true, false }, want = { "Eins:true,false,false" } },
      { args = { 0, "Null", nil, 1 }, want = { "Null:false,true,false|Eins:true,false,false" } } } },
    { "SetShowTabsOnly", flag = false, get = kept("showTabsOnly") },
  }, elsewhere = { RemoveTab = "control_methods: tab wells", SetFrontmost = "control_methods: tab wells",
    GetTabItemText = "control_methods: tab wells", SetTabItemActionFunction = "control_methods: tab wells" } },
}

local byName = {}
for _, family in ipairs(FAMILIES) do byName[family.name] = family end

local function stepsOf(row)
  if row.flag == true then return { { args = { false }, want = { false } }, { want = { true } } } end
  if row.flag == false then return { { args = { true }, want = { true } }, { want = { false } } } end
  return row.steps or { { args = row.args, n = row.n, want = row.want } }
end

local function runRow(family, row)
  local control = (row.make or family.make)()
  if row.setup then row.setup(control) end
  for i, step in ipairs(stepsOf(row)) do
    local what = row[1] .. " call " .. i
    if step.before then step.before(control) end
    local args = step.args or {}
    local got = pack(control[row[1]](control, unpack(args, 1, step.n or #args)))
    if type(row.get) == "string" then
      T.eq(got.n, 0, what .. " gives nothing")
      got = pack(control[row.get](control))
    elseif row.get then
      T.eq(got.n, 0, what .. " gives nothing")
      got = pack(row.get(control))
    end
    if row.show then got = pack(row.show(control, unpack(got, 1, got.n))) end
    T.eq(got.n, #step.want, what .. ": values")
    for k, want in ipairs(step.want) do T.eq(got[k], want, what .. ": value " .. k) end
  end
  if row.after then row.after(control) end
end

for _, family in ipairs(FAMILIES) do
  for i, row in ipairs(family.rows) do
    T.test(family.name .. " row " .. i .. " " .. row[1], function() runRow(family, row) end)
  end
end

-- The methods a family's rows call or read, with those of its chain and those pinned elsewhere.
local function pinned(family, into)
  for _, other in ipairs(family.chain or {}) do pinned(byName[other], into) end
  for _, row in ipairs(family.rows) do
    into[row[1]] = true
    if type(row.get) == "string" then into[row.get] = true end
  end
  for name in pairs(family.elsewhere or {}) do into[name] = true end
  return into
end

local function methods(mt)
  local names = {}
  for name, value in pairs(mt) do
    if type(value) == "function" then names[name] = true end
  end
  return names
end

for _, family in ipairs(FAMILIES) do
  if family.mt then
    T.test(family.name .. ": every method has its row", function()
      local mt, base = registry[family.mt], methods(registry[family.base or "zelUINode"])
      local rows = pinned(family, {})
      for name in pairs(methods(mt)) do
        if not base[name] then T.ok(rows[name], family.mt .. "." .. name .. " has a row") end
      end
      for name in pairs(rows) do
        T.ok(type(mt[name]) == "function" and not base[name], name .. " is a method of " .. family.mt .. " itself")
      end
    end)
  end
end

T.finish()
