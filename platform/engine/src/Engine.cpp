/*
 * Implements the engine singleton, its main-thread task loop and the host's start, shutdown,
 * loop-step and extension-registration calls. CefInitialize must come first: it records the main
 * thread, resets limits and extensions, bumps the generation and starts the IO thread. Shutdown,
 * loop work and registration do nothing while the engine is stopped. IoThread passes one job at a
 * time through a mutex and condition variable, and the caller blocks until the loop clears mJob.
 */
#include "Engine.h"

#include "Browser.h"
#include "Script.h"

namespace engine {

std::atomic<int> gLive[kLiveKinds];

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

void Engine::Post(BrowserImpl* browser, std::function<void()> task) {
  if (running) tasks.push_back({browser, std::move(task)});
}

void Engine::Retire(std::unique_ptr<Document> document) {
  if (!document) return;
  document->frame = nullptr;
  // Otherwise the unique_ptr ends here and the document is destroyed at once.
  if (Busy() || document->running > 0) retired.push_back(std::move(document));
}

void Engine::FreeRetired() {
  if (Busy()) return;
  // The documents are destroyed through the local, after retired has been emptied; clear() gives
  // the moved-from vector a defined empty state.
  auto documents = std::move(retired);
  retired.clear();
}

void IoThread::Start() {
  std::lock_guard<std::mutex> lock(mMutex);
  mStop = false;
  mJob = nullptr;
  mThread = std::thread([this] { Loop(); });
}

void IoThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStop = true;
  }
  mChanged.notify_all();
  if (mThread.joinable()) mThread.join();
}

bool IoThread::Call(const std::function<bool()>& job) {
  std::unique_lock<std::mutex> lock(mMutex);
  if (mStop || !mThread.joinable()) return false;
  // Pointing at the caller's function is enough, because the caller waits below until Loop has
  // finished with it.
  mJob = &job;
  mError = nullptr;
  mChanged.notify_all();
  mChanged.wait(lock, [this] { return mJob == nullptr; });
  if (mError) std::rethrow_exception(std::exchange(mError, nullptr));
  return mAnswer;
}

void IoThread::Loop() {
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mChanged.wait(lock, [this] { return mStop || mJob != nullptr; });
    // A job handed over before Stop still runs; the thread exits only once none is pending.
    if (mJob == nullptr) return;  // stopping with nothing to run
    const std::function<bool()>* job = mJob;
    // Unlocked while the job runs, so Stop can still set mStop.
    lock.unlock();
    bool answer = false;
    std::exception_ptr error;
    try {
      answer = (*job)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    mAnswer = answer;
    mError = error;
    mJob = nullptr;
    mChanged.notify_all();
  }
}

}  // namespace engine

using engine::Engine;

bool CefInitialize(const CefSettings& settings, CefRefPtr<CefApp>) {
  Engine& e = Engine::Get();
  // A second start is refused, and so is a multi-threaded loop, since tasks run only on the thread
  // that calls the loop.
  if (e.running || settings.multi_threaded_message_loop) return false;
  e.settings = settings;
  e.scriptTimeLimit = engine::kScriptTimeLimit;
  e.scriptMemoryLimit = engine::kScriptMemoryPerPage;
  e.extensions.clear();
  ++e.generation;
  e.mainThread = std::this_thread::get_id();
  e.io.Start();
  e.running = true;
  return true;
}

void CefShutdown() {
  Engine& e = Engine::Get();
  if (!e.running || !e.OnMainThread()) return;
  // Nothing below calls a client any more: every callback first checks that the engine runs.
  e.running = false;
  ++e.shutdowns;
  e.io.Stop();
  // Queued tasks are destroyed here without being run.
  auto tasks = std::move(e.tasks);
  e.tasks.clear();
  tasks.clear();
  auto browsers = std::move(e.browsers);
  e.browsers.clear();
  e.browsersAfterSweep = 0;
  for (auto& browser : browsers) browser->Close();
  browsers.clear();
  auto extensions = std::move(e.extensions);
  e.extensions.clear();
  extensions.clear();
  e.FreeRetired();
}

void CefDoMessageLoopWork() {
  Engine& e = Engine::Get();
  // Busy makes a call from inside a task or script return at once, so tasks never nest.
  if (!e.running || e.Busy() || !e.OnMainThread()) return;
  engine::ReleaseClosedBrowsers();
  if (e.tasks.empty()) return;
  {
    std::function<void()> task = std::move(e.tasks.front().run);
    e.tasks.pop_front();
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(e.taskDepth);
    task();
  }
  // This runs after the guard's scope, so Busy no longer counts this task and retired documents
  // can go.
  e.FreeRetired();
}

bool CefRegisterExtension(const CefString& extension_name, const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler) {
  Engine& e = Engine::Get();
  if (!e.running) return false;
  for (const auto& extension : e.extensions)
    if (extension.name == extension_name) return false;
  engine::Extension extension{extension_name, javascript_code, handler, {}, {}, {}};
  engine::PrepareExtension(extension);
  e.extensions.push_back(std::move(extension));
  return true;
}
