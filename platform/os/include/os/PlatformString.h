#pragma once
// Text of the core framework as the platform's own string type: the core framework's conversion,
// kept with the platform strings it makes so that the core framework's stand-in needs nothing of
// the platform's.
#include "os/URL.h"
#include "zelcore/Strings.h"

namespace zelcore::utility {

// A new platform string with the text; the caller owns it and gives it back with os::CFRelease.
os::CFStringRef ZELtoMAC(const UTF16String& text);

}  // namespace zelcore::utility
