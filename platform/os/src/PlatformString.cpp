/*
 * Wraps UTF-16 text in a string reference allocated with new.
 */
#include "os/PlatformString.h"

namespace zelcore::utility {

os::CFStringRef ZELtoMAC(const UTF16String& text) { return new os::CFString(text); }

}  // namespace zelcore::utility
