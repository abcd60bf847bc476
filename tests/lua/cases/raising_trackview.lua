-- Track views: an overlay's table, the values hooks return and the errors they raise, and the
-- point and rectangle tables of a track view's methods, whose metamethods raise. A table method
-- behind a raising __index fails as a missing one does (reported, nothing more done); a hook's
-- result is never read through a metamethod; a method called from Lua raises to its caller.
local G = glimmet_test
G.openTrackViewModules()
require "geometry"

local function count(...) return select("#", ...) end

-- An overlay lent a track view, the table that keeps it, and the view.
local function overlayWithView()
  local t = {}
  function t:setTrackView(view) if view then self.view = view end end
  local id, overlay = G.newOverlay(t)
  G.setTrackView(id, G.newTrackView(0, 0, 100, 100))
  return id, overlay, t
end

local rows = {
  {
    name = "an overlay table whose __index raises",
    run = function(T, raising)
      local reports = #G.errorReports("raised by __index")
      local id = G.newOverlay(raising("__index"))
      G.setTrackView(id, G.newTrackView(0, 0, 1, 1))
      G.imageRect(id, 0, 0, 1, 1)
      G.destroyOverlay(id)
      local shown = G.errorReports("raised by __index")
      T.eq(#shown - reports, 2, "setTrackView and doImageRect reported, once each")
      T.ok(shown[#shown]:find("the doImageRect method of track%-view overlay 0x"), shown[#shown])
    end,
  },
}

-- What DoAcquireTracker's function gives: a table that raises however it is read gives no
-- tracker.
for _, kind in ipairs { "__index", "__newindex", "__tostring" } do
  rows[#rows + 1] = {
    name = "DoAcquireTracker giving a table with a raising " .. kind,
    run = function(T, raising)
      local id, overlay = overlayWithView()
      overlay:BindZelOperation("DoAcquireTracker", function() return raising(kind) end)
      T.eq(G.acquireTracker(id, 1, 1, false), false, "no tracker")
      G.destroyOverlay(id)
    end,
  }
end

-- The other hooks answer the Lua truth of what their function gives or raises: a table is true,
-- and an error value whose __tostring raises is reported by its type.
for _, case in ipairs {
  { hook = "DoContextMenu", call = function(id) return G.contextMenu(id, 1, 1) end },
  { hook = "DoDoubleClick", call = function(id) return G.doubleClick(id, 0, 1, 1) end },
} do
  rows[#rows + 1] = {
    name = case.hook .. " giving and raising tables with raising metamethods",
    run = function(T, raising)
      local id, overlay = overlayWithView()
      overlay:BindZelOperation(case.hook, function() return raising("__index") end)
      T.eq(case.call(id), true, "a table given")
      overlay:BindZelOperation(case.hook, function() error(raising("__tostring")) end)
      T.eq(case.call(id), true, "a table raised")
      local shown = G.errorReports("the " .. case.hook .. " function of track-view overlay")
      T.ok(shown[#shown]:find("(error object is a table value)", 1, true), shown[#shown])
      G.destroyOverlay(id)
    end,
  }
end

rows[#rows + 1] = {
  name = "DoCursor giving a table whose __index raises",
  run = function(T, raising)
    local id, overlay, t = overlayWithView()
    local tracker = Tracker.NewTracker(t.view)
    tracker:BindZelOperation("DoCursor", function() return raising("__index") end)
    overlay:BindZelOperation("DoAcquireTracker", function() return tracker end)
    T.eq(G.acquireTracker(id, 1, 1, false), true)
    T.eq(G.drag(1, 0, { 1, 1 }, { 2, 2 }), true, "a table counts as true")
    G.dropTrackers()
    G.destroyOverlay(id)
  end,
}

-- Point and rectangle tables given to a track view's methods raise to the caller, as a missing
-- field does.
for _, method in ipairs { "DataPointToLocal", "DataRectToLocal" } do
  rows[#rows + 1] = {
    name = method .. " of a table whose __index raises",
    run = function(T, raising)
      local id, _, t = overlayWithView()
      local ok, err = pcall(t.view[method], t.view, raising("__index"))
      T.ok(not ok and tostring(err):find("raised by __index"), tostring(err))
      T.eq(count(t.view:DataArea()) , 1, "the view is still lent")
      G.destroyOverlay(id)
    end,
  }
end

return rows
