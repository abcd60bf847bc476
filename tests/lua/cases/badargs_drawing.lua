-- The drawing modules, themes, monitor information and the matrix functions: a wrong self for
-- every method of every type, and arguments of the wrong type.
require "zellua.limner.zelLimner"
require "zellua.limner.zelSurfaceInterface"
require "zellua.limner.zelImageInterface"
require "zellua.limner.zelPathInterface"
require "zellua.limner.PenInterface"
require "zellua.limner.ShaderInterface"
require "zellua.zelTheme"
require "zellua.zelMonitorInfo"
local g = require "geometry"

local registry = debug.getregistry()
local red = g.rgba(1, 0, 0, 1)

-- Runs fn(context, surface) with a lent context; raises what fn raised.
local function draw(fn)
  glimmet_test.drawWith(function(context) fn(context, context:GetSurface()) end)
end

local rows = {
  { name = "Release of a path given a theme", call = function() return registry["zellua.zelPathInterface"].Release(Theme.NewTheme()) end },
  { name = "Release of a context given a surface", call = function()
    draw(function(_, s) registry["zellua.zelLimner"].Release(s) end)
  end },
  { name = "a text rectangle", call = function(long) draw(function(_, s) s:PaintRect(long, red) end) end },
  { name = "a table as text", call = function(long) draw(function(_, s) s:DrawString({ long }, 1, 1, red) end) end },
  { name = "text as a position", call = function(long) draw(function(_, s) s:DrawString(long, long, 1, red) end) end },
  { name = "a rectangle without its numbers", call = function(long)
    draw(function(_, s) s:PaintRect({ left = long, top = long }, red) end)
  end },
  { name = "a matrix of text", call = function(long) draw(function(_, s) s:Transform({ { long, long, long } }) end) end },
  { name = "text as a pen", call = function(long)
    draw(function(c, s) s:StrokePath(PathInterface.newPath(c), long) end)
  end },
  { name = "text as a pen width", call = function(long)
    draw(function(c) PenInterface.newPen(c, red, 1):SetWidth(long) end)
  end },
  { name = "text as a path coordinate", call = function(long)
    draw(function(c) PathInterface.newPath(c):MoveTo(long, 1) end)
  end },
  { name = "text as an offscreen size", call = function(long) draw(function(c) c:CreateOffscreenSurface(long, 1) end) end },
  { name = "NewLimner over text", call = function(long) return zelLimner.NewLimner(long) end },
  { name = "MeasureStringWidth of a table", call = function(long) return zelLimner.MeasureStringWidth({ long }) end },
  { name = "a text flash delay", call = function(long) return zelLimner.SetRedrawDebugFlashDelay(long) end },
  { name = "newPath of text", call = function(long) return PathInterface.newPath(long) end },
  { name = "newPen of text", call = function(long) return PenInterface.newPen(long, red, 1) end },
  { name = "newLinearShader of text", call = function(long) return Shader.newLinearShader(long, long, long, long, long) end },
  { name = "unmatrix of text", call = function(long) return zellua.numeric.unmatrix(long) end },
  { name = "invertMatrix of rows of text", call = function(long)
    return zellua.numeric.invertMatrix({ { long, long, long, long }, { long } })
  end },
  { name = "a text colour id", call = function(long) return Theme.GetColor(long) end },
  { name = "a text colour", call = function(long) return Theme.SetColor(1, long) end },
  { name = "a table as a theme's name", call = function(long) return Theme.RegisterTheme(Theme.NewTheme(), { long }) end },
  { name = "text as a monitor rectangle", call = function(long)
    return zelMonitorInfo.NewMonitorInfo():GetMonitorRectFromRect(long)
  end },
  { name = "a theme as monitor information", call = function()
    return registry["zellua.zelMonitorInfo"].GetMonitorCount(Theme.NewTheme())
  end },
}

-- Every method of every drawing type, and of themes, with text as its self.
local methods = {
  ["zellua.zelLimner"] = { "CreateOffscreenSurface", "GetSurface", "GetSupplier", "Release" },
  ["zellua.zelSurfaceInterface"] = { "PushStateStack", "PopStateStack", "DrawString", "MeasureStringWidth", "PaintRect",
    "DrawOutline", "DrawRoundedFill", "StrokePath", "FillPath", "ShadePath", "Transform", "GetTransform", "Clip",
    "GetClipBounds", "IsWithinClipBounds", "DrawImage", "DrawImage2", "SetAntiAliasPolicy", "GetAntiAliasPolicy",
    "GetSurfaceImage", "Flush", "Release" },
  ["zellua.zelImageInterface"] = { "GetWidth", "GetHeight", "Release" },
  ["zellua.zelPathInterface"] = { "MoveTo", "LineTo", "BezierTo", "AddRect", "ClosePath", "AddArc", "Release" },
  ["zellua.limner.PenInterface"] = { "Release", "SetWidth", "GetWidth", "SetMiterLimit", "GetMiterLimit", "SetLineJoin",
    "GetLineJoin", "GetLineCap", "SetLineCap", "SetDashPattern" },
  ["zellua.Shader"] = { "Release" },
  ["zellua.zelTheme"] = { "SetThemeColor", "Release" },
}
for metatable, names in pairs(methods) do
  for _, method in ipairs(names) do
    rows[#rows + 1] = { name = metatable .. ":" .. method .. " with text as self", call = function(long)
      return registry[metatable][method](long, long, long)
    end }
  end
end
-- Their __tostring and __gc with anything but a userdata.
for _, metatable in ipairs({ "zellua.zelLimner", "zellua.zelSurfaceInterface", "zellua.limner.zelSupplierInterface",
  "zellua.zelImageInterface", "zellua.zelPathInterface", "zellua.limner.PenInterface", "zellua.Shader", "zellua.zelTheme" }) do
  for _, hook in ipairs({ "__tostring", "__gc" }) do
    rows[#rows + 1] = { name = metatable .. " " .. hook .. " of text", call = function(long)
      return registry[metatable][hook](long)
    end }
  end
end

return rows
