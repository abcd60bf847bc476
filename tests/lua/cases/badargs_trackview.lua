-- Track views: overlays, trackers, lent track views and drag interfaces given a wrong self or bad
-- arguments. Each call runs on objects made for it and gone afterwards, and raises what the
-- method raised.
local G = glimmet_test
G.openTrackViewModules()
require "geometry"
require "zellua.TrackerDragDropInterface"

local REG = debug.getregistry()

-- Runs fn(overlay, view, tracker, dragDrop) on objects made for the call, frees them, and raises
-- again what fn raised.
local function withObjects(fn)
  local t = {}
  function t:setTrackView(view) if view then self.view = view end end
  local id, overlay = G.newOverlay(t)
  G.setTrackView(id, G.newTrackView(0, 0, 10, 10))
  local tracker = Tracker.NewTracker(t.view)
  local drop = G.newDragDrop("text")
  local ok, err = pcall(fn, overlay, t.view, tracker, G.pushDragDrop(drop))
  G.endDragDrop(drop)
  G.destroyOverlay(id)
  if not ok then error(err, 0) end
end

local function row(name, fn)
  return { name = name, call = function(long) withObjects(function(...) return fn(long, ...) end) end }
end

return {
  row("overlay SetState with a string", function(long, overlay) overlay:SetState(long) end),
  row("overlay SetState on a foreign userdata", function(long) REG["zellua.Overlay"].SetState(io.stdout, long) end),
  row("overlay BindZelOperation with a string as function", function(long, overlay) overlay:BindZelOperation(long, long) end),
  row("overlay BindZelOperation with a table as name", function(long, overlay) overlay:BindZelOperation({ long }, print) end),
  row("overlay BindZelOperation on a string", function(long) REG["zellua.Overlay"].BindZelOperation(long, long, print) end),
  row("tracker BindZelOperation with a string as function", function(long, _, _, tracker)
    tracker:BindZelOperation(long, long)
  end),
  row("tracker BindZelOperation on a foreign userdata", function(long)
    REG["zellua.Tracker"].BindZelOperation(io.stdout, long, print)
  end),
  row("NewTracker of a string", function(long) Tracker.NewTracker(long) end),
  row("NewTracker of a tracker", function(long, _, _, tracker) Tracker.NewTracker(tracker, long) end),
  row("DataArea on a string", function(long) REG["zellua.zelTrackView"].DataArea(long) end),
  row("DataPointToLocal of a string", function(long, _, view) view:DataPointToLocal(long) end),
  row("DataPointToLocal of a point without y", function(long, _, view) view:DataPointToLocal({ x = 1, name = long }) end),
  row("DataRectToLocal of a rectangle with a string", function(long, _, view)
    view:DataRectToLocal({ top = long, left = 0, width = 1, height = 1 })
  end),
  row("UpdateNow on a drag interface", function(long, _, _, _, dragDrop)
    REG["zellua.zelTrackView"].UpdateNow(dragDrop, long)
  end),
  row("SetDropEffect with a string", function(long, _, _, _, dragDrop) dragDrop:SetDropEffect(long) end),
  row("SetDropEffect on a foreign userdata", function(long) REG["zellua.TrackerDragDropInterface"].SetDropEffect(io.stdout, long) end),
  row("GetReceiveData on a tracker", function(long, _, _, tracker)
    REG["zellua.TrackerDragDropInterface"].GetReceiveData(tracker, long)
  end),
}
