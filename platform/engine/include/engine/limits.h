#pragma once
// What pages may do before the engine stops them, so that no page freezes the main thread or
// exhausts the process, and how much of its own record the engine keeps.
#include <chrono>
#include <cstddef>

namespace engine {

// How long one page script may run before it is interrupted with a RangeError. The page may
// catch it, but then every catch and finally of the script is interrupted in turn, until the
// script has ended. A request to quit the process interrupts a running script the same way.
inline constexpr std::chrono::milliseconds kScriptTimeLimit{5000};
// How deeply scripts may nest: a page's call into the host that runs a script, which calls into
// the host again, and so on. A script past it does not run.
inline constexpr size_t kMaxNestedScripts = 32;
// What the scripts of one page (a main frame's document and the documents framed in it) may
// allocate together; past it their allocations fail with a RangeError.
inline constexpr size_t kScriptMemoryPerPage = size_t(256) << 20;

// Frames are not loaded deeper than this below the main frame.
inline constexpr int kMaxFrameDepth = 8;
// Frames one browser shows at once, its main frame included; the sub-frames of a page past them
// are not loaded.
inline constexpr int kMaxFramesPerPage = 256;
// Popups that the pages of one browser, and the popups they opened, may have open at once;
// window.open past it opens nothing.
inline constexpr int kMaxPopupsPerPage = 16;

// Of what the host did to a browser, each list keeps its newest entries, and so do the
// browser's console lines (engine::testing reads them): at most kConsoleLinesKept of them and
// kConsoleBytesKept in all, each text of a line cut to kConsoleTextBytes (half as many UTF-16
// code units) with the mark "... (cut; <n> bytes in all)", n counting two bytes a code unit.
inline constexpr size_t kRecordKept = 1000;
inline constexpr size_t kConsoleLinesKept = 1000;
inline constexpr size_t kConsoleBytesKept = size_t(1) << 20;
inline constexpr size_t kConsoleTextBytes = 4096;

}  // namespace engine
