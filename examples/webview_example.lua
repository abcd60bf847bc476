-- A web page that talks to Lua: the page's script calls nimbrel.callbackTunnel with a question,
-- Lua answers, and the page sends the answer back the same way; then Lua calls a function of the
-- page with RunJavaScript. The engine runs on the run loop's pump, so the example waits for the
-- page.
local examples = require "examples"
require "zellua.zelcontrols"

local view = zelcontrols.NewWebView()
local answered = false
-- The page waits for this function's reply: a string (or a number) it returns is the value of the
-- page's call; anything else gives the page no value.
view:NotifyOnJavaScriptTunnel(function(text)
  local echoed = text:match("^answer: (.*)")
  if echoed then
    print("  the page sent back: " .. echoed)
    answered = true
    return
  end
  print("  the page asks: " .. text)
  return "hello from " .. _VERSION
end)
view:NotifyWhenResourceLoaded(function(url)
  print("  loaded " .. url:match("[^/]*$"))
end)
view:Init()
view:LoadURL(SOURCE_ROOT .. "webview_page.html")

-- The wait keeps the web view until the page has answered.
examples.waitFor("the web page's answer", function() return answered and view:HasDocument() end, function()
  -- RunJavaScript runs the code in the page at once and gives its result as a string.
  print("  the page counts " .. view:RunJavaScript("countWords('one two three')") .. " words")
end)
