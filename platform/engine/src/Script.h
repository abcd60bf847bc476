#pragma once
// The script side of a document: one Duktape heap with the page globals (window, location.href,
// window.open, console.log) and the native functions of the extensions.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine.h"

struct duk_hthread;

namespace engine {

class FrameImpl;

class Document {
 public:
  // A document whose heap could not be made (its page's scripts hold their whole memory) runs
  // no script.
  Document(FrameImpl* frame, std::u16string url, std::shared_ptr<ScriptMemory> memory);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Runs every extension registered so far, in order.
  void RunExtensions();
  // Runs the code as a script of this document named `source`, its first line numbered
  // startLine. True when it ran without an uncaught exception (which goes to the console);
  // `result` then gets String(value), empty for undefined.
  bool Run(const std::u16string& code, const std::u16string& source, int startLine, std::u16string* result);

  // Whether the script running now is to be interrupted: it has run for the engine's time limit,
  // the process was asked to quit, or the document is no longer shown (its browser closed, the
  // engine stopped). Once true it stays true until the script has ended.
  bool ShouldStop() const;
  const std::shared_ptr<ScriptMemory>& Memory() const { return mMemory; }
  // The heap's memory, counted against the page's limit; null past it.
  void* Allocate(size_t size);
  void* Reallocate(void* block, size_t size);
  void Free(void* block);

  // The frame showing the document; null once it was replaced or the engine stopped.
  FrameImpl* frame;
  const std::u16string url;
  const unsigned generation;
  // Scripts running in it now, nested ones included; it is not freed while any runs.
  int running = 0;

 private:
  // A line on the console of the document's browser, if it still shows the document.
  void Report(const std::u16string& message, const std::u16string& source, int line);

  std::shared_ptr<ScriptMemory> mMemory;
  // When the innermost script running in it now is to be interrupted (each gets the whole time
  // limit; an outer one's deadline comes back when it ends); in the past while none runs, so a
  // finalizer that runs at another moment is interrupted at once.
  std::chrono::steady_clock::time_point mDeadline = std::chrono::steady_clock::time_point::min();
  duk_hthread* mContext;
};

// The extension's code with each "native function NAME();" taken out and NAME listed; the code
// then runs with those names bound to the native functions.
void PrepareExtension(Extension& extension);

}  // namespace engine
