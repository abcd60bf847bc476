-- The data-transfer modules and the file utilities: a wrong self and arguments of the wrong type.
require "zellua.datatransfer.OSSendData"
require "zellua.datatransfer.OSReceiveData"
require "zellua.datatransfer.OSDataTransfer"
require "zellua.filesupport.FileUtils"

local registry = debug.getregistry()
local sendMethods = registry["zellua.datatransfer.OSSendData"]
local receiveMethods = registry["zellua.datatransfer.OSReceiveData"]

local rows = {
  { name = "received data as send data", call = function()
    return sendMethods.Release(OSReceiveData.NewClipboardReceiveData())
  end },
  { name = "send data as received data", call = function()
    return receiveMethods.GetAsText(OSSendData.NewClipboardSendData())
  end },
  { name = "a table as a type to put", call = function(long)
    return OSSendData.NewClipboardSendData():PutAsString({ long }, long)
  end },
  { name = "a table as a value to put", call = function(long)
    return OSSendData.NewClipboardSendData():PutAsString(long, { long })
  end },
  { name = "text as drop effects", call = function(long) return OSSendData.NewSendData():DoDragAndDrop(long) end },
  { name = "a table as a type asked for", call = function(long)
    return OSReceiveData.NewClipboardReceiveData():DataAvailable({ long })
  end },
  { name = "a table as a custom type", call = function(long) return OSDataTransfer.RegisterCustomDataType({ long }) end },
}

for _, method in ipairs({ "Release", "PutAsString", "PutText", "DoDragAndDrop", "PutOnClipboard", "__tostring", "__gc" }) do
  rows[#rows + 1] = { name = "OSSendData:" .. method .. " with text as self", call = function(long)
    return sendMethods[method](long, long, long)
  end }
end
for _, method in ipairs({ "DataAvailable", "GetAsString", "GetAsText", "GetAsFiles", "__tostring", "__gc" }) do
  rows[#rows + 1] = { name = "OSReceiveData:" .. method .. " with text as self", call = function(long)
    return receiveMethods[method](long, long)
  end }
end
-- Each file function with a table where a path belongs (the last argument for those that read it
-- from the top of the stack).
for _, name in ipairs({ "DirIsLocked", "FileIsReadOnly", "DirExists", "FileExists", "FileModifiedTime",
  "DirModifiedTime", "RevealAndSelectFile" }) do
  rows[#rows + 1] = { name = "FileUtils." .. name .. " of a table", call = function(long)
    return FileUtils[name]({ long })
  end }
end
for _, name in ipairs({ "EnsureDirectory", "GetDirectoriesInDirectory", "GetFilesInDirectory", "DeleteFile", "DeleteDir" }) do
  rows[#rows + 1] = { name = "FileUtils." .. name .. " of a table last", call = function(long)
    return FileUtils[name](long, { long })
  end }
end
rows[#rows + 1] = { name = "FileUtils.GetChildrenOfType with a table of types", call = function(long)
  return FileUtils.GetChildrenOfType(long, { long })
end }
rows[#rows + 1] = { name = "FileUtils.SimpleAppendStringToFile of a table", call = function(long)
  return FileUtils.SimpleAppendStringToFile(long, { long })
end }

return rows
