#!/usr/bin/env bash
# Finalisers that run while the state closes (newproxy userdata the script still holds at the end)
# and make native objects: a checkbox, a row of a live tree, a web view, a property list, a control
# made from a coroutine, a callback kept by the application, the application object, and LuaSec's
# TLS objects (a context, a connection, a certificate, the certificates of a connection's peer). The
# program ends with status 0 and nothing leaks (the sanitizer build reports a leak and exits
# non-zero); each finaliser ran and, where it would have made a userdata with a finaliser of its
# own, was refused with a Lua error.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
# A throwaway self-signed certificate and its key, for a TLS connection over the loopback.
cat >"$WORK/cert.pem" <<'PEM'
-----BEGIN CERTIFICATE-----
MIIBhTCCASugAwIBAgIUAPGXdsxzAthiytNYhfnKV3DYScYwCgYIKoZIzj0EAwIw
FzEVMBMGA1UEAwwMZ2xpbW1ldC10ZXN0MCAXDTI2MTIxMzAyNTAyNloYDzIxMjYx
MTE5MDI1MDI2WjAXMRUwEwYDVQQDDAxnbGltbWV0LXRlc3QwWTATBgcqhkjOPQIB
BggqhkjOPQMBBwNCAATLhbXuoqLXNc6sI9I17voJGLTSH1bbZVCb2pUd27Zf/h2+
lzk2gjt/vJPpbsv9ma1CPZTGl/FrK4RoE3b55uEKo1MwUTAdBgNVHQ4EFgQUPJg0
hYIeHukW6g4f6dOrtx73Kc4wHwYDVR0jBBgwFoAUPJg0hYIeHukW6g4f6dOrtx73
Kc4wDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiBXNVDMm8i1mj/j
Ncc+HCuGf2MGnR4o6UVxSIq6FTrUgwIhAMl82W89poqy//3cX+Bx570wtz5mV7vS
KHfGCKtDaJbZ
-----END CERTIFICATE-----
PEM
cat >"$WORK/key.pem" <<'PEM'
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg5N+6OMI5caYkRmPc
glJ33C3ibSARKJTWBh8C/xrh0T6hRANCAATLhbXuoqLXNc6sI9I17voJGLTSH1bb
ZVCb2pUd27Zf/h2+lzk2gjt/vJPpbsv9ma1CPZTGl/FrK4RoE3b55uEK
-----END PRIVATE KEY-----
PEM
write_bootstrap '
require "zellua.zelcontrols"
require "zellua.proplist"
local tree = zelcontrols.NewMultiColumnTree()
tree:CreateAndAppendRow(nil, false, "first")
local view = zelcontrols.NewWebView()
local ssl, socket = require "ssl", require "socket"
local certFile, keyFile = os.getenv("GLIMMET_TEST_CERT"), os.getenv("GLIMMET_TEST_KEY")
local pemFile = assert(io.open(certFile))
local pem = pemFile:read("*a")
pemFile:close()
local context = assert(ssl.newcontext({ mode = "client", protocol = "any" }))
-- Both ends of a TLS connection over the loopback, shaken hands, so that the client has the
-- certificate of its peer to give.
local listener = assert(socket.bind("127.0.0.1", 0))
local _, port = listener:getsockname()
local client = assert(socket.connect("127.0.0.1", port))
local server = assert(ssl.wrap(assert(listener:accept()), { mode = "server", protocol = "any", key = keyFile, certificate = certFile }))
client = assert(ssl.wrap(client, { mode = "client", protocol = "any", verify = "none" }))
server:settimeout(0)
client:settimeout(0)
local clientDone, serverDone
for _ = 1, 10000 do
  clientDone = clientDone or client:dohandshake()
  serverDone = serverDone or server:dohandshake()
  if clientDone and serverDone then break end
end
assert(clientDone and serverDone, "no TLS handshake")
local makers = {
  { "a checkbox", function() return zelcontrols.NewCheckbox() end },
  { "a tree row", function() return tree:CreateAndAppendRow(nil, false, "second") end },
  { "a web view", function() local v = zelcontrols.NewWebView() v:Init() return v end },
  { "a property list", function() return PropList.NewPropList() end },
  { "a checkbox from a coroutine", function()
      return select(2, assert(coroutine.resume(coroutine.create(function() return zelcontrols.NewCheckbox() end))))
    end },
  { "an activation callback", function() return App.AddAppActivationCallback("appActivated", function() end) end },
  { "the web view started", function() view:Init() view:LoadURL("about:blank") return "started" end },
  { "the application object", function() return App.GetApp() end },
  { "an SSL context", function() return ssl.newcontext({ mode = "client", protocol = "any" }) end },
  { "an SSL connection", function() return ssl.wrap(socket.tcp(), context) end },
  { "a certificate", function() return ssl.loadcertificate(pem) end },
  { "the peer certificate", function() return client:getpeercertificate() end },
  { "the peer chain", function() return client:getpeerchain() end },
}
kept = { listener, server, client }
for _, maker in ipairs(makers) do
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = function()
    local ok, made = pcall(maker[2])
    print("at close, " .. maker[1] .. ": " .. (ok and "made " .. type(made) or "refused: " .. tostring(made)))
  end
  kept[#kept + 1] = proxy
end
function fennick_DoIdleLoop() App.GetApp():EndEventLoop() end
function fennick_OnShutdown() print("the shutdown hook ran") end'

GLIMMET_TEST_CERT="$WORK/cert.pem" GLIMMET_TEST_KEY="$WORK/key.pem" "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1
code=$?
[ "$code" -eq 0 ] || { cat "$WORK/out"; fail "exit $code"; }
grep -q "the shutdown hook ran" "$WORK/out" || { cat "$WORK/out"; fail "the shutdown hook did not run"; }
for made in "a checkbox" "a tree row" "a web view" "a property list" "a checkbox from a coroutine" \
  "an SSL context" "an SSL connection" "a certificate" "the peer certificate" "the peer chain"; do
  grep -q "^at close, $made: refused: .*the Lua state is closing" "$WORK/out" || {
    cat "$WORK/out"
    fail "$made was not refused"
  }
done
for made in "an activation callback: made number" "the web view started: made string" \
  "the application object: made userdata"; do
  grep -q "^at close, $made" "$WORK/out" || { cat "$WORK/out"; fail "no line: $made"; }
done
echo "1 passed, 0 failed"
