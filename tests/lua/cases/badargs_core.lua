-- The core modules, the application object, logging and the string library: a wrong self and
-- arguments of the wrong type.
require "zellua.proplist"
require "zellua.keychain"
require "zellua.arx.app"
require "zellua.zelLogging"
require "zellua.OSLaunchUtils"
local searcher = require "zellua.EmbeddedCodeLoader"

local list = PropList.NewPropList()
local methods = getmetatable(list)
local appMethods = debug.getregistry()["zellua.arx.App"]
local app = App.GetApp()

local rows = {
  { name = "a string as self", call = function(long) return methods.GetStringValue(long, "key") end },
  { name = "a table as key", call = function(long) return list:SetStringValue({ long }, long) end },
  { name = "a table as value", call = function(long) return list:SetStringValue(long, { long }) end },
  { name = "a string as number", call = function(long) return list:SetFloatValue(long, long) end },
  { name = "a property list as the application", call = function(long) return appMethods.PostCommand(list, long) end },
  { name = "PostCommand with text", call = function(long) return app:PostCommand(long) end },
  { name = "ReserveCmdRange with text", call = function(long) return app:ReserveCmdRange(long) end },
  { name = "an activation callback that is text",
    call = function(long) return App.AddAppActivationCallback(long, long) end },
  { name = "an activation reference that is text",
    call = function(long) return App.RemoveAppActivationCallback(long, long) end },
  { name = "a keychain name that is a table", call = function(long) return zellua.core.Keychain.GetPassword(long, { long }) end },
  { name = "a keychain password that is a table",
    call = function(long) return zellua.core.Keychain.SetPassword(long, long, { long }) end },
  { name = "a log message that is a table", call = function(long) return zelLogging.doLogMessage(long, { long }) end },
  { name = "GetCharB past the end", call = function(long) return zelString.GetCharB(long, #long + 1) end },
  { name = "GetCharB at a text position", call = function(long) return zelString.GetCharB(long, long) end },
  { name = "SubstringB from 0", call = function(long) return zelString.SubstringB(long, 0) end },
  { name = "MatchB with a pattern that does not compile", call = function(long) return zelString.MatchB(long, "(" .. long) end },
  { name = "ReplaceB with a table as format", call = function(long) return zelString.ReplaceB(long, long, { long }) end },
  { name = "ReplaceB with text as the all flag", call = function(long) return zelString.ReplaceB(long, "x", long, 1, long) end },
  { name = "a URL that is a table", call = function(long) return OSLaunchUtils.OpenURLInDefaultBrowser({ long }) end },
  { name = "the embedded-code searcher given a table", call = function(long) return searcher({ long }) end },
  { name = "Compare with a table", call = function(long) return zelString.Compare(long, { long }) end },
}

-- Every method of the application object with text as its self.
for _, method in ipairs({ "GetAppSettings", "SaveAppSettings", "PostCommand", "EndEventLoop", "GetMainMenu",
  "IsSyntheticCmdID", "ReserveCmd", "ReserveCmdRange", "__tostring" }) do
  rows[#rows + 1] = { name = "App:" .. method .. " with text as self", call = function(long)
    return appMethods[method](long, 1)
  end }
end

return rows
