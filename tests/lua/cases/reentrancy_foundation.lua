-- The foundation, drawing and data modules while they run script code: activation callbacks,
-- undo tables, the scripts' constructors and the metamethods of tables they read, each releasing
-- the object in use (and what it came from) and collecting garbage.
require "zellua.arx.app"
require "zellua.limner.zelLimner"
require "zellua.limner.zelPathInterface"
require "zellua.limner.PenInterface"
require "zellua.limner.ShaderInterface"
require "zellua.zelTheme"
require "zellua.zelMonitorInfo"
require "zellua.proplist"
local g = require "geometry"
local zc = require "zellua.zelcontrols"

local red = g.rgba(1, 0, 0, 1)

local function count(...) return select("#", ...) end

-- Runs fn with the global constructor replaced by one that first runs before(), then builds the
-- value as the script's own constructor does; the constructor is put back however fn ends.
local function withConstructor(name, before, fn)
  local saved = _G[name]
  _G[name] = function(...)
    before()
    return saved(...)
  end
  local ok, err = pcall(fn)
  _G[name] = saved
  if not ok then error(err, 0) end
end

-- The assertions reported while fn runs.
local function assertionsOf(fn)
  glimmet_test.resetAssertions()
  fn()
  return table.concat(glimmet_test.assertions(), "\n")
end

-- Runs call(objects) once for every collection it can start, with every allocation starting one:
-- round n arms a finaliser (plain Lua, through newproxy) that runs release(objects) at the n-th
-- collection, so that each allocation inside the native code in turn lets go of the objects it
-- uses. make() gives fresh objects each round. The rounds end with the first whose finaliser was
-- still pending when call returned. Gives how many rounds released.
local function atEachCollection(T, make, release, call)
  for n = 1, 100 do
    local objects = make()
    -- A finaliser still pending when the call returned runs later, and releases nothing then.
    local armed, fired = true, false
    local ok, err = T.withFinaliser(function()
      if not armed then return end
      fired = true
      release(objects)
    end, function() return call(objects) end, n)
    armed = false
    T.ok(ok, err)
    if not fired then return n - 1 end
  end
  error("the call never ran out of collections")
end

-- A context of NewLimner over a new offscreen surface of the lent context.
local function ownContext(lent) return zelLimner.NewLimner(lent:CreateOffscreenSurface(8, 8)) end

-- The drawing contexts and surfaces alive.
local function liveContextsAndSurfaces()
  local live = glimmet_test.liveDrawingObjects()
  return live.context .. " contexts, " .. live.surface .. " surfaces"
end

local function reopenApp()
  package.loaded["zellua.arx.app"] = nil
  return require "zellua.arx.app"
end

return {
  {
    name = "a rectangle constructor that releases the lent context and the surface giving its clip bounds",
    run = function(T)
      glimmet_test.drawWith(function(context)
        local surface = context:GetSurface()
        withConstructor("zellua_CreateNewRectF32", function()
          surface:Release()
          context:Release()
          T.collect()
        end, function()
          local bounds = surface:GetClipBounds()
          T.eq(type(bounds), "table", "the bounds read before the release")
        end)
        T.eq(count(surface:GetClipBounds()), 0, "the released surface gives nothing")
        T.eq(count(context:GetSurface()), 0, "the released context gives nothing")
      end)
    end,
  },
  {
    name = "a matrix constructor that releases an offscreen surface and the context made over it",
    run = function(T)
      local before = glimmet_test.liveDrawingObjects()
      glimmet_test.drawWith(function(context)
        local surface = context:CreateOffscreenSurface(8, 8)
        local own = zelLimner.NewLimner(surface)
        local drawn = own:GetSurface()
        withConstructor("zellua_CreateNewMatrixF32", function()
          drawn:Release()
          own:Release()
          surface:Release()
          T.collect()
        end, function()
          T.eq(type(drawn:GetTransform()), "table")
        end)
        T.eq(count(drawn:GetTransform()), 0, "the released surface gives nothing")
      end)
      T.collect()
      local after = glimmet_test.liveDrawingObjects()
      T.eq(after.surface, before.surface, "surfaces alive")
      T.eq(after.context, before.context, "contexts alive")
    end,
  },
  {
    name = "a rectangle whose read releases the surface it is painted on",
    run = function(T)
      glimmet_test.drawWith(function(context)
        local surface = context:GetSurface()
        local rect = T.releasingTable(function() surface:Release() end, 1)
        local shown = assertionsOf(function() T.eq(count(surface:PaintRect(rect, red)), 0) end)
        T.eq(shown, "Attempting to use an out-of-scope SurfaceInterface")
      end)
    end,
  },
  {
    name = "a colour whose read releases the context a pen is made with",
    run = function(T)
      glimmet_test.drawWith(function(context)
        local colour = T.releasingTable(function() context:Release() end, 1)
        local shown = assertionsOf(function() T.eq(count(PenInterface.newPen(context, colour, 1)), 0) end)
        T.eq(shown, "Attempting to use an out-of-scope Limner")
      end)
    end,
  },
  {
    name = "points whose read releases the path they are added to",
    run = function(T)
      glimmet_test.drawWith(function(context)
        local path = PathInterface.newPath(context)
        local point = T.releasingTable(function() path:Release() end, 2)
        local shown = assertionsOf(function() T.eq(count(path:BezierTo(point, point, point)), 0) end)
        T.eq(shown, "Attempting to use a release PathInterface")
      end)
    end,
  },
  {
    name = "a child's draw hook that releases the owned context its parent draws it with",
    run = function(T)
      local before = liveContextsAndSurfaces()
      local parent, child = zc.NewSubView(), zc.NewSubView()
      parent:ChildPushBack(child)
      local own, shown
      child:BindZelOperation("uiDraw", function(context)
        shown = assertionsOf(function()
          own:Release()
          T.collect()
          T.eq(count(own:GetSurface()), 0, "the released context gives nothing")
        end)
        context:GetSurface():PaintRect(g.rect(0, 0, 2, 2), red)
        return true
      end)
      local lines = glimmet_test.drawWith(function(lent)
        local contexts = glimmet_test.liveDrawingObjects().context
        own = ownContext(lent)
        parent:UI_DispatchDrawToChild(child, own)
        T.eq(glimmet_test.liveDrawingObjects().context, contexts, "the context is gone once the call is over")
        own = nil
      end)
      T.eq(shown, "Attempting to use an out-of-scope Limner")
      T.ok(table.concat(lines, "\n"):find("PaintRect 0,0,2,2 color 1,0,0,1", 1, true), "the lent context still draws")
      T.collect()
      T.eq(liveContextsAndSurfaces(), before, "the context went with the call")
    end,
  },
  {
    name = "an overlay's first child that releases the owned context the overlay draws its children with",
    run = function(T)
      local before = liveContextsAndSurfaces()
      local overlay = zc.NewOverlaySubView()
      local first, second = zc.NewSubView(), zc.NewSubView()
      overlay:ChildPushBack(first)
      overlay:ChildPushBack(second)
      local own
      first:BindZelOperation("uiDraw", function()
        own:Release()
        T.collect()
        return true
      end)
      second:BindZelOperation("uiDraw", function(context)
        context:GetSurface():PaintRect(g.rect(0, 0, 3, 3), red)
        return true
      end)
      local lines = glimmet_test.drawWith(function(lent)
        own = ownContext(lent)
        overlay:DispatchDrawToChildren(own)
        own = nil
      end)
      T.ok(table.concat(lines, "\n"):find("PaintRect 0,0,3,3 color 1,0,0,1", 1, true), "the second child still draws")
      T.collect()
      T.eq(liveContextsAndSurfaces(), before, "the context went with the call")
    end,
  },
  {
    name = "a cell rectangle whose read releases the owned context the tree draws the string with",
    run = function(T)
      local before = liveContextsAndSurfaces()
      local tree = zc.NewMultiColumnTree()
      local lines = glimmet_test.drawWith(function(lent)
        local own = ownContext(lent)
        local rect = T.releasingTable(function() own:Release() end, 1)
        T.eq(count(tree:DrawCellString(own, rect, "text", red)), 0)
      end)
      T.eq(table.concat(lines, "\n"):find("DrawString", 1, true), nil, "nothing drawn with the released context")
      T.collect()
      T.eq(liveContextsAndSurfaces(), before)
    end,
  },
  {
    name = "a finaliser that releases the owned context at each allocation of the calls drawing with it",
    run = function(T)
      local tree = zc.NewMultiColumnTree()
      local parent, child = zc.NewSubView(), zc.NewSubView()
      parent:ChildPushBack(child)
      child:BindZelOperation("uiDraw", function(context)
        context:GetSurface():PaintRect(g.rect(0, 0, 2, 2), red)
        return true
      end)
      local calls = {
        { "GetSurface", function(own) return own:GetSurface() end },
        { "CreateOffscreenSurface", function(own) return own:CreateOffscreenSurface(4, 4) end },
        { "newPen", function(own) return PenInterface.newPen(own, red, 1) end },
        { "newLinearShader", function(own) return Shader.newLinearShader(own, g.point(0, 0), g.point(1, 1), red, red) end },
        { "newPath", function(own) return PathInterface.newPath(own) end },
        { "UI_DispatchDrawToChild", function(own) return parent:UI_DispatchDrawToChild(child, own) end },
        { "tree MeasureStringWidth", function(own) return tree:MeasureStringWidth(own, 12345) end },
        { "tree DrawCellString", function(own) return tree:DrawCellString(own, g.rect(0, 0, 9, 9), 12345, red) end },
      }
      local before = liveContextsAndSurfaces()
      glimmet_test.drawWith(function(lent)
        for _, call in ipairs(calls) do
          local rounds = atEachCollection(T, function() return { own = ownContext(lent) } end,
            function(o) o.own:Release() end,
            function(o) return call[2](o.own) end)
          T.ok(rounds > 0, call[1] .. ": released during the call")
        end
      end)
      T.collect()
      T.eq(liveContextsAndSurfaces(), before)
    end,
  },
  {
    name = "a finaliser that releases the surface NewLimner makes a context over, at each allocation",
    run = function(T)
      local before = liveContextsAndSurfaces()
      glimmet_test.drawWith(function(lent)
        local rounds = atEachCollection(T, function() return { surface = lent:CreateOffscreenSurface(8, 8) } end,
          function(o) o.surface:Release() end,
          function(o)
            local own = zelLimner.NewLimner(o.surface)
            if own then
              T.eq(type(own:GetSurface():GetClipBounds()), "table", "a context made draws on its surface")
              own:Release()
            end
          end)
        T.ok(rounds > 0, "released during the call")
      end)
      T.collect()
      T.eq(liveContextsAndSurfaces(), before)
    end,
  },
  {
    name = "a colour whose read releases the theme it is set into",
    run = function(T)
      local before = glimmet_test.liveCounts().themes
      local theme = Theme.NewTheme()
      local colour = T.releasingTable(function() theme:Release() end, 0.5)
      local shown = assertionsOf(function() T.eq(count(theme:SetThemeColor(Theme.Color_TabBackground, colour)), 0) end)
      T.eq(shown, '"Attempting to use a released Theme" && 0')
      theme = nil
      T.collect()
      T.eq(glimmet_test.liveCounts().themes, before, "themes alive")
    end,
  },
  {
    name = "a rectangle whose read collects the monitor information it is given to",
    run = function(T)
      local before = glimmet_test.liveCounts().monitorInfos
      local info = zelMonitorInfo.NewMonitorInfo()
      local collect = getmetatable(info).__gc
      local rect = T.releasingTable(function() collect(info) end, 10)
      T.eq(count(info:GetMonitorRectFromRect(rect)), 0, "nothing from the collected object")
      T.eq(count(info:GetMonitorCount()), 0)
      T.eq(glimmet_test.liveCounts().monitorInfos, before, "monitor infos alive")
    end,
  },
  {
    name = "undo and redo methods that destroy their own action",
    run = function(T)
      for _, what in ipairs({ "undo", "redo" }) do
        local id
        local calls = 0
        local release = function(self)
          calls = calls + 1
          glimmet_test.releaseUndo(id)
          self.gone = true
          T.collect()
        end
        id = glimmet_test.newUndoAction({ handleActionUndo = release, handleActionRedo = release }, "Move")
        local change, alive = glimmet_test.runUndo(id, what)
        T.eq(change, 0, what .. ": stack change")
        T.eq(alive, false, what .. ": the action is gone")
        T.eq(calls, 1, what)
        T.eq(count(glimmet_test.runUndo(id, what)), 0, what .. ": nothing to run afterwards")
      end
    end,
  },
  {
    name = "a restoreState method that destroys its own restorer",
    run = function(T)
      local id, calls = nil, 0
      id = glimmet_test.newStateRestorer({ restoreState = function()
        calls = calls + 1
        glimmet_test.releaseUndo(id)
        T.collect()
      end })
      local change, alive = glimmet_test.runUndo(id, "restore")
      T.eq(change, 0, "stack change")
      T.eq(alive, false, "the restorer is gone")
      T.eq(calls, 1)
    end,
  },
  {
    name = "an activation callback that removes every registration, itself first, and collects",
    run = function(T)
      reopenApp()
      local refs, calls = {}, 0
      local function removeAll()
        calls = calls + 1
        for i = #refs, 1, -1 do App.RemoveAppActivationCallback("appActivated", refs[i]) end
        T.collect()
      end
      refs[1] = App.AddAppActivationCallback("appActivated", removeAll)
      refs[2] = App.AddAppActivationCallback("appActivated", function() calls = calls + 100 end)
      T.eq(glimmet_test.sendAppActivation(0), 0, "stack change")
      T.eq(glimmet_test.sendAppActivation(0), 0, "stack change")
      T.eq(calls, 1, "the removed ones run no more")
    end,
  },
  {
    name = "an activation callback that reopens the module, ending its own listener, and collects",
    run = function(T)
      reopenApp()
      local calls = 0
      App.AddAppActivationCallback("appDeactivated", function()
        calls = calls + 1
        reopenApp()
        T.collect()
      end)
      App.AddAppActivationCallback("appDeactivated", function() calls = calls + 100 end)
      T.eq(glimmet_test.sendAppActivation(1), 0, "stack change")
      T.eq(glimmet_test.sendAppActivation(1), 0, "stack change")
      T.eq(calls, 1, "the old listener's callbacks are gone")
    end,
  },
  {
    name = "a property list's NewSubList and GetSubList whose finaliser collects the list by hand",
    run = function(T)
      for _, method in ipairs({ "NewSubList", "GetSubList" }) do
        for steps = 1, 3 do
          local list = PropList.NewPropList()
          list:NewSubList("k"):SetStringValue("s", "kept")
          local ok, sub = T.withFinaliser(function() if list then list:__gc() end end,
            function() return list[method](list, "k") end, steps)
          T.ok(ok, sub)
          -- A sub-list whose parent went is emptied, or still holds its value.
          local value = sub and sub:GetStringValue("s")
          T.ok(value == nil or value == "kept", method)
          list, sub = nil, nil
          T.collect()
        end
      end
    end,
  },
  {
    name = "a drop callback that collects the lent data by hand",
    run = function(T)
      local ran, err, kept = glimmet_test.lendReceiveData({ text = "lent" }, function(data)
        getmetatable(data).__gc(data)
        T.collect()
        T.eq(count(data:GetAsText()), 0, "collected data gives nothing")
      end)
      T.ok(ran, err)
      T.eq(kept, true, "the lender still has its data")
    end,
  },
}
