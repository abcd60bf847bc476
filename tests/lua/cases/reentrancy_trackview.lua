-- Track views: a hook whose Lua function has the host free the overlay (with the track view it
-- lent, and the drag it was offered) or the framework free its trackers, and collects garbage,
-- while the hook runs.
local G = glimmet_test
G.openTrackViewModules()
require "geometry"

local function count(...) return select("#", ...) end

-- An overlay whose table keeps the track view lent to it, lent one.
local function overlayWithView()
  local t = {}
  function t:setTrackView(view) if view then self.view = view end end
  function t:doImageRect() end
  local id, overlay = G.newOverlay(t)
  G.setTrackView(id, G.newTrackView(0, 0, 100, 100))
  return id, overlay, t
end

-- Binds the hook of an overlay to a function that destroys the overlay, collects garbage and
-- answers what answer gives (raising when it is a function); returns what the host's call of the
-- hook answered and the kept view, which must then be out of scope.
local function destroyingOverlayHook(T, hook, callHook, answer)
  local id, overlay, t = overlayWithView()
  overlay:BindZelOperation(hook, function()
    G.destroyOverlay(id)
    T.collect()
    if type(answer) == "function" then return answer() end
    return answer
  end)
  overlay = nil
  local answered = callHook(id)
  G.resetAssertions()
  T.eq(count(t.view:DataArea()), 0, "the lent view is out of scope")
  return answered
end

local rows = {
  {
    name = "setTrackView that destroys its overlay",
    run = function(T)
      local id
      local t, seen = {}, {}
      function t:setTrackView(view)
        seen[#seen + 1] = view and "view" or "none"
        if view then
          self.view = view
          -- The destruction tells the table again, from inside this call.
          G.destroyOverlay(id)
          T.collect()
        end
      end
      id = G.newOverlay(t)
      G.setTrackView(id, G.newTrackView(0, 0, 10, 10))
      T.eq(table.concat(seen, " "), "view none")
      G.resetAssertions()
      T.eq(count(t.view:DataArea()), 0, "the view lent in the call went out of scope with the overlay")
    end,
  },
  {
    name = "doImageRect that destroys its overlay and draws afterwards",
    run = function(T)
      local id
      local t = { setTrackView = function() end }
      function t:doImageRect(context, rect)
        G.destroyOverlay(id)
        T.collect()
        self.drew = context:GetSurface() ~= nil and rect.width
      end
      id = G.newOverlay(t)
      G.imageRect(id, 0, 0, 7, 7)
      T.eq(t.drew, 7, "the drawing context lives to the end of the call")
    end,
  },
  {
    name = "DoAcquireTracker that destroys its overlay, ends the drag and gives a tracker",
    run = function(T)
      local id, overlay, t = overlayWithView()
      local drop = G.newDragDrop("text")
      local _, before = G.trackers()
      local kept
      overlay:BindZelOperation("DoAcquireTracker", function(point, flag, dragDrop)
        kept = dragDrop
        local tracker = Tracker.NewTracker(t.view)
        G.destroyOverlay(id)
        G.endDragDrop(drop)
        T.collect()
        return tracker
      end)
      overlay = nil
      T.eq(G.acquireTracker(id, 1, 1, true, drop), true, "the tracker is handed over")
      T.eq(count(kept:SetDropEffect(1)), 0, "the interface went with its drag")
      local held, alive = G.trackers()
      T.eq(held, 1)
      T.eq(alive, before + 1)
      G.dropTrackers()
    end,
  },
}

-- A lent track view's methods whose result constructor (a global the script defines) destroys the
-- overlay lending the view: the value converted before comes back, and the view is out of scope.
for _, case in ipairs {
  { method = "DataArea", constructor = "zellua_CreateNewRectF32", result = "0,0,100,100" },
  { method = "DataPointToLocal", constructor = "zellua_CreateNewPointF32", argument = { x = 3, y = 4 }, result = "3,4" },
  { method = "DataRectToLocal", constructor = "zellua_CreateNewRectF32",
    argument = { left = 1, top = 2, width = 3, height = 4 }, result = "1,2,3,4" },
} do
  rows[#rows + 1] = {
    name = "a lent view's " .. case.method .. " whose " .. case.constructor .. " destroys the overlay",
    run = function(T)
      local id, _, t = overlayWithView()
      local saved = _G[case.constructor]
      _G[case.constructor] = function(...)
        _G[case.constructor] = saved
        G.destroyOverlay(id)
        T.collect()
        return saved(...)
      end
      local value = t.view[case.method](t.view, case.argument)
      _G[case.constructor] = saved
      local parts = {}
      for _, name in ipairs(value.x and { "x", "y" } or { "left", "top", "width", "height" }) do parts[#parts + 1] = value[name] end
      T.eq(table.concat(parts, ","), case.result, "converted before the view went")
      G.resetAssertions()
      T.eq(count(t.view[case.method](t.view, case.argument)), 0, "out of scope afterwards")
    end,
  }
end

-- The overlay's hooks, each with a function that destroys the overlay: { hook, the host's call,
-- what the function answers, what the hook must answer }.
for _, case in ipairs {
  { "DoContextMenu", function(id) return G.contextMenu(id, 1, 2) end, true, true },
  { "DoContextMenu", function(id) return G.contextMenu(id, 1, 2) end, function() error("menu after destroy") end, true },
  { "DoDoubleClick", function(id) return G.doubleClick(id, 0, 1, 2) end, false, false },
  { "DoDoubleClick", function(id) return G.doubleClick(id, 0, 1, 2) end, function() error(false) end, false },
  { "DoAcquireTracker", function(id) return G.acquireTracker(id, 1, 2, false) end, nil, false },
  { "DoAcquireTracker", function(id) return G.acquireTracker(id, 1, 2, false) end, function() error("none") end, false },
} do
  local hook, callHook, answer, expected = unpack(case)
  rows[#rows + 1] = {
    name = hook .. " that destroys its overlay" .. (type(answer) == "function" and " and raises" or ""),
    run = function(T) T.eq(destroyingOverlayHook(T, hook, callHook, answer), expected, "answered") end,
  }
end

-- The tracker's steps, each with a function that has the framework free its trackers: the drag
-- ends there.
for _, case in ipairs {
  { step = "DoCursor", log = "DoCursor" },
  { step = "BeginTracking", log = "DoCursor BeginTracking" },
  { step = "ContinueTracking", log = "DoCursor BeginTracking ContinueTracking" },
  { step = "EndTracking", log = "DoCursor BeginTracking ContinueTracking ContinueTracking EndTracking" },
} do
  rows[#rows + 1] = {
    name = case.step .. " that has the framework free its trackers",
    run = function(T)
      local id, overlay, t = overlayWithView()
      local _, before = G.trackers()
      local tracker = Tracker.NewTracker(t.view)
      local log = {}
      for _, step in ipairs { "DoCursor", "BeginTracking", "ContinueTracking", "EndTracking" } do
        tracker:BindZelOperation(step, function()
          log[#log + 1] = step
          if step == case.step then
            G.dropTrackers()
            T.collect()
            error("freed in " .. step)
          end
        end)
      end
      overlay:BindZelOperation("DoAcquireTracker", function() return tracker end)
      T.eq(G.acquireTracker(id, 1, 1, false), true)
      tracker = nil
      G.drag(1, 0, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 })
      T.eq(table.concat(log, " "), case.log, "steps taken")
      local held, alive = G.trackers()
      T.eq(held, 0)
      T.eq(alive, before, "the tracker went")
      G.destroyOverlay(id)
    end,
  }
end

-- BindZelOperation of an overlay and of a tracker with a number as name and a finaliser of the
-- script's that destroys the overlay, or collects the tracker by hand, as the number is converted
-- (tried at the first few collections inside the method): nothing is bound, and nothing given.
rows[#rows + 1] = {
  name = "an overlay's and a tracker's BindZelOperation whose finaliser lets the object go",
  run = function(T)
    for _, kind in ipairs({ "overlay", "tracker" }) do
      for steps = 1, 3 do
        local id, overlay, t = overlayWithView()
        local tracker = Tracker.NewTracker(t.view)
        local object = kind == "overlay" and overlay or tracker
        local ok, err = T.withFinaliser(function()
          if kind == "overlay" then G.destroyOverlay(id) else tracker:__gc() end
        end, function() return object:BindZelOperation(0.5, function() end) end, steps)
        T.ok(ok, err)
        object, overlay, tracker, t = nil, nil, nil, nil
        T.collect()
        G.resetAssertions()
        if kind == "tracker" then G.destroyOverlay(id) end
      end
    end
  end,
}

return rows
