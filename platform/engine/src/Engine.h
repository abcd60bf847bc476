#pragma once
// The engine's process-wide state: whether it runs, its settings and extensions, the task queue
// of the main-thread loop, the open browsers, the scripts running now (innermost last) and the
// IO thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/cef.h"
#include "engine/limits.h"

namespace engine {

class BrowserImpl;
class Document;

// What the script heaps of one page's documents hold together, against their limit. Shared by
// the documents, which may outlive their frames for a moment (retired).
struct ScriptMemory {
  size_t used = 0;
  size_t limit = kScriptMemoryPerPage;
};

// Engine objects alive in the process, by kind (engine::testing::Live).
enum LiveKind { kLiveBrowser, kLiveFrame, kLiveRequest, kLiveContext, kLiveValue, kLiveDocument, kLiveKinds };
extern std::atomic<int> gLive[kLiveKinds];

// An engine object of the API: one atomic count, deleted at zero, counted among the live.
template <class Interface, LiveKind kKind>
class EngineObject : public Interface {
 public:
  EngineObject() { ++gLive[kKind]; }
  ~EngineObject() override { --gLive[kKind]; }
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  int AddRef() override { return ++mCount; }
  int Release() override {
    const int count = --mCount;
    if (count == 0) delete this;
    return count;
  }
  int GetRefCt() override { return mCount.load(); }

 private:
  std::atomic<int> mCount{0};
};

// The thread that runs resource-load callbacks. The main thread hands it one job at a time and
// waits for the answer.
class IoThread {
 public:
  ~IoThread() { Stop(); }
  void Start();
  // Joins the thread; a later Call runs nothing and answers false.
  void Stop();
  // Runs the job on the IO thread and returns its answer; an exception it throws is rethrown here.
  bool Call(const std::function<bool()>& job);

 private:
  void Loop();

  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mChanged;
  const std::function<bool()>* mJob = nullptr;
  bool mAnswer = false;
  std::exception_ptr mError;
  bool mStop = false;
};

struct Extension {
  CefString name, code;
  CefRefPtr<CefV8Handler> handler;
  // The code as each context runs it, and the names of its native functions (CESU-8, and as
  // their handler gets them).
  std::u16string prepared;
  std::vector<std::string> natives;
  std::vector<std::shared_ptr<const CefString>> nativeNames;
};

// A script running now: the document it runs in and the name it runs under. What its calls of
// native functions share is kept with it and let go when the script ends: the script context and
// the undefined value (the `this` of a plain call).
struct Evaluation {
  Document* document;
  std::u16string source;
  CefRefPtr<CefV8Context> context;
  CefRefPtr<CefV8Value> undefined;
};

class Engine {
 public:
  static Engine& Get();

  // Queued work runs only while the engine runs; on the main thread. Work is queued for the
  // browser it serves, and goes unrun when that browser closes.
  void Post(BrowserImpl* browser, std::function<void()> task);
  // Inside a task or a running script: the loop then runs nothing.
  bool Busy() const { return taskDepth > 0 || !evaluations.empty(); }
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }
  // A document that leaves its frame: freed now when no task or script runs, else kept until
  // the call from the host that ran them returns (FreeRetired), so no caller is left holding a
  // freed document.
  void Retire(std::unique_ptr<Document> document);
  void FreeRetired();

  bool running = false;
  // kScriptTimeLimit and kScriptMemoryPerPage, unless a test changed them; back to them at each
  // start.
  std::chrono::milliseconds scriptTimeLimit = kScriptTimeLimit;
  size_t scriptMemoryLimit = kScriptMemoryPerPage;
  // How often the engine was shut down in this process.
  int shutdowns = 0;
  // Counts start-ups, so a script context made before a restart reaches no extension of it.
  unsigned generation = 0;
  std::thread::id mainThread;
  CefSettings settings;
  std::vector<Extension> extensions;
  struct Task {
    BrowserImpl* browser;
    std::function<void()> run;
  };
  std::deque<Task> tasks;
  std::vector<CefRefPtr<BrowserImpl>> browsers;
  // How many were left after closed ones last went.
  size_t browsersAfterSweep = 0;
  std::vector<Evaluation> evaluations;
  std::vector<std::unique_ptr<Document>> retired;
  int taskDepth = 0;
  IoThread io;
};

}  // namespace engine
