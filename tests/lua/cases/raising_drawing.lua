-- Points, rectangles, colours, matrices and transforms whose reads raise, given to the drawing,
-- theme, monitor and matrix functions. A field read that raises ends the call with the script's
-- own error, as a missing field ends it with an argument error; a matrix is walked without
-- metamethods, so one whose reads raise holds no numbers. The objects stay usable and nothing
-- leaks.
require "zellua.limner.zelLimner"
require "zellua.limner.zelPathInterface"
require "zellua.limner.PenInterface"
require "zellua.limner.ShaderInterface"
require "zellua.zelTheme"
require "zellua.zelMonitorInfo"
local g = require "geometry"

local red = g.rgba(1, 0, 0, 1)
local point, rect = g.point(1, 2), g.rect(0, 0, 4, 4)

-- Each call must fail with an error whose text holds expected; the name is in the failure.
local function allFail(T, calls, expected)
  for _, call in ipairs(calls) do
    local ok, err = pcall(call[2])
    T.eq(ok, false, call[1] .. " raises")
    T.ok(tostring(err):find(expected, 1, true), call[1] .. ": " .. tostring(err))
  end
end

-- The lines drawn on the lent surface by fn(context, surface).
local function drawn(fn)
  local lines = glimmet_test.drawWith(function(context) fn(context, context:GetSurface()) end)
  return table.concat(lines, "\n")
end

return {
  {
    name = "surface methods given rectangles, colours and points whose reads raise",
    run = function(T, raising)
      local lines = drawn(function(c, s)
        local path, image = PathInterface.newPath(c), s:GetSurfaceImage()
        local bad = raising("__index")
        allFail(T, {
          { "PaintRect rect", function() s:PaintRect(bad, red) end },
          { "PaintRect colour", function() s:PaintRect(rect, bad) end },
          { "DrawOutline", function() s:DrawOutline(bad, red) end },
          { "DrawRoundedFill", function() s:DrawRoundedFill(rect, bad, 2) end },
          { "DrawString colour", function() s:DrawString("text", 1, 1, bad) end },
          { "FillPath colour", function() s:FillPath(path, bad) end },
          { "StrokePath colour", function() s:StrokePath(path, bad, 1) end },
          { "IsWithinClipBounds", function() s:IsWithinClipBounds(bad) end },
          { "DrawImage point", function() s:DrawImage(image, bad) end },
          { "DrawImage2 destination", function() s:DrawImage2(image, bad) end },
          { "DrawImage2 source", function() s:DrawImage2(image, rect, bad) end },
        }, "raised by __index")
        s:PaintRect(rect, red)
      end)
      T.ok(lines:find("PaintRect 0,0,4,4", 1, true), "the surface still draws: " .. lines)
      T.eq(select(2, lines:gsub("\n", "")), 0, "only the last call drew")
    end,
  },
  {
    name = "paths, pens and shaders made from points and colours whose reads raise",
    run = function(T, raising)
      local before = glimmet_test.liveDrawingObjects()
      drawn(function(c)
        local path = PathInterface.newPath(c)
        local bad = raising("__index")
        allFail(T, {
          { "BezierTo", function() path:BezierTo(point, bad, point) end },
          { "AddRect", function() path:AddRect(bad) end },
          { "AddArc", function() path:AddArc(bad, 3) end },
          { "newPen", function() PenInterface.newPen(c, bad, 1) end },
          { "newLinearShader point", function() Shader.newLinearShader(c, bad, point, red, red) end },
          { "newRadialShader colour", function() Shader.newRadialShader(c, point, point, red, bad) end },
        }, "raised by __index")
        path:Release()
      end)
      T.collect()
      local after = glimmet_test.liveDrawingObjects()
      for _, kind in ipairs({ "path", "pen", "shader", "brush" }) do T.eq(after[kind], before[kind], kind .. "s alive") end
    end,
  },
  {
    name = "a raised table reaches the script's pcall as the same table",
    run = function(T)
      local token = {}
      local bad = setmetatable({}, { __index = function() error(token) end })
      drawn(function(_, s)
        local ok, err = pcall(s.PaintRect, s, bad, red)
        T.eq(ok, false)
        T.eq(err, token, "the script's own value")
      end)
      local ok, err = pcall(Theme.SetColor, Theme.Color_TabBackground, bad)
      T.eq(ok, false)
      T.eq(err, token, "through a library function")
    end,
  },
  {
    name = "matrices and transforms whose reads raise hold no numbers",
    run = function(T, raising)
      drawn(function(_, s)
        local before = s:GetTransform()
        allFail(T, {
          { "Transform", function() s:Transform(raising("__index")) end },
          { "Transform of raising rows", function() s:Transform({ raising("__index"), raising("__index") }) end },
          { "unmatrix", function() zellua.numeric.unmatrix(raising("__index")) end },
          { "invertMatrix of raising rows", function() zellua.numeric.invertMatrix({ raising("__index") }) end },
        }, "incorrect number of values for MatrixF32")
        local after = s:GetTransform()
        for row = 1, 3 do
          for column = 1, 3 do T.eq(after[row][column], before[row][column], "the transform is unchanged") end
        end
      end)
    end,
  },
  {
    name = "text arguments whose __tostring raises are argument errors",
    run = function(T, raising)
      drawn(function(_, s)
        local bad = raising("__tostring")
        allFail(T, {
          { "DrawString", function() s:DrawString(bad, 1, 1, red) end },
          { "MeasureStringWidth", function() s:MeasureStringWidth(bad) end },
          { "zelLimner.MeasureStringWidth", function() zelLimner.MeasureStringWidth(bad) end },
        }, "string expected, got table")
      end)
    end,
  },
  {
    name = "theme colours and monitor rectangles whose reads raise",
    run = function(T, raising)
      local id = Theme.Color_TabBackground
      local before = Theme.GetColor(id)
      local theme, info = Theme.NewTheme(), zelMonitorInfo.NewMonitorInfo()
      allFail(T, {
        { "SetColor", function() Theme.SetColor(id, raising("__index")) end },
        { "SetThemeColor", function() theme:SetThemeColor(id, raising("__index")) end },
        { "GetMonitorRectFromRect", function() info:GetMonitorRectFromRect(raising("__index")) end },
      }, "raised by __index")
      local after = Theme.GetColor(id)
      for _, field in ipairs({ "red", "green", "blue", "alpha" }) do T.eq(after[field], before[field], field) end
      T.eq(info:GetMonitorCount() >= 1, true, "the monitor information still answers")
      theme:Release()
    end,
  },
}
