#include "arx/app/App.h"

#include <csignal>
#include <optional>

#include "arx/testing.h"
#include "zelcore/ErrorManager.h"
#include "zelcore/Localizer.h"
#include "zelcore/threads/Executor.h"
#include "zelcore/xml/DocParserFactory.h"
#include "arx/app/ResourceManager.h"
#include "arx/uisupport/CommandRegistry.h"
#include "os/Menu.h"
#include "os/QuitRequest.h"
#include "os/RunLoop.h"
#include "zelui/OSMenu.h"
#include "zelworkspace/MenuHelper.h"
#include "zelworkspace/Workspace.h"

namespace arx::app {

namespace {

App* gApp = nullptr;
long gIdleTurnLimit = -1;  // tests only: end the loop after this many turns

// The dispositions the loop's handlers replaced, which each request is passed on to: the program
// may handle quit requests itself, before the loop runs and while it does.
struct sigaction gReplacedInt {};
struct sigaction gReplacedTerm {};

void OnQuitSignal(int signal, siginfo_t* info, void* context);

void PassOn(const struct sigaction& replaced, int signal, siginfo_t* info, void* context) {
  if ((replaced.sa_flags & SA_SIGINFO) != 0) {
    if (replaced.sa_sigaction != nullptr && replaced.sa_sigaction != OnQuitSignal)
      replaced.sa_sigaction(signal, info, context);
  } else if (replaced.sa_handler != SIG_DFL && replaced.sa_handler != SIG_IGN) {
    replaced.sa_handler(signal);
  }
}

// Recorded where long work on the main thread (a page script) sees it too.
void OnQuitSignal(int signal, siginfo_t* info, void* context) {
  os::RecordQuitRequest();
  PassOn(signal == SIGINT ? gReplacedInt : gReplacedTerm, signal, info, context);
}

// Installs the quit handlers for the life of the application object, from before its start-up to
// after its shutdown, and restores the earlier ones: a page script run from a boot script or a
// shutdown hook sees a request as one run from the event loop does.
class QuitSignals {
 public:
  QuitSignals() {
    os::ClearQuitRequest();
    struct sigaction action {};
    action.sa_sigaction = OnQuitSignal;
    // Calls that a request lands in go on (SA_RESTART), on whichever thread takes it.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    // One request at a time, also for the handlers it passes them on to: they come in order.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // The replaced ones are kept before the new ones are in place, for the handler to find.
    sigaction(SIGINT, nullptr, &gReplacedInt);
    sigaction(SIGTERM, nullptr, &gReplacedTerm);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }
  ~QuitSignals() {
    sigaction(SIGINT, &gReplacedInt, nullptr);
    sigaction(SIGTERM, &gReplacedTerm, nullptr);
  }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
};
std::optional<QuitSignals> gQuitSignals;  // while gApp lives

}  // namespace

AppBase::~AppBase() = default;

App::App() {
  gApp = this;
  gQuitSignals.emplace();
  // Executors on the current event loop post to this application's loop.
  zelcore::threads::SetEventLoopPoster([this](zelcore::threads::Work work) { PostToEventLoop(std::move(work)); });
}

App::~App() {
  if (gApp == this) {
    zelcore::threads::SetEventLoopPoster(nullptr);
    gQuitSignals.reset();
    gApp = nullptr;
  }
}

App* App::GetApp() { return gApp; }

bool App::Initialize(AppInitArgs& args) {
  mErrorManager.reset(InitErrorManager());
  InitPreferences();
  zelcore::Localizer::Set(InitLocalizer(args));
  if (zelcore::xml::DocParserFactory* factory = InitParserFactory())
    zelcore::xml::SetParserFactory(std::unique_ptr<zelcore::xml::DocParserFactory>(factory));
  InitDrawing();
  LoadDefaultTheme();
  mWorkspace.reset(InitWorkspace());
  RegisterTabCreators(mWorkspace.get());
  RegisterApplicationCommands();
  BuildMainMenu(args);
  mWorkspaceProvider.reset(InitWorkspaceProvider());
  mWorkspaceManager.reset(InitWorkspaceManager());
  mWorkspaceMenuHelper.reset(InitWorkspaceMenuHelper(mWorkspaceManager.get()));
  OSInitialize();
  ApplyDefaultWorkspace();
  mInitialized = true;
  return InitApplication(args);
}

bool App::InitApplication(AppInitArgs&) { return true; }

void App::BuildMainMenu(const AppInitArgs& args) {
  mMainMenu = os::Menu::New();
  auto menu = zelui::utility::CreateOSMenuFromPlatformMenu(mMainMenu);
  if (!menu) return;
  zelui::utility::UI_XMLMenuParser::SubMenuMap subMenus;
  auto idForName = [](const zelcore::UTF16String& name) {
    return uisupport::CommandRegistry::Get().CommandIDForName(name);
  };
  for (const std::string& name : args.mainMenuResources) {
    std::string bytes;
    if (GetAppResourceManager().Read(zelcore::UTF8to16(name), u"xml", bytes))
      zelui::utility::UI_XMLMenuParser(menu.get(), bytes, subMenus, idForName);
  }
}

void App::TerminateWorkspaceManagement() {
  mWorkspaceMenuHelper.reset();
  mWorkspaceManager.reset();
  mWorkspaceProvider.reset();
  mMainMenu.reset();
}

void App::Terminate() {
  // The request that ended the application is taken up: what the shutdown runs (a page script
  // too) runs on, and only a request made during the shutdown stops it.
  os::ClearQuitRequest();
  TerminateApplication();
  if (mInitialized) {
    TerminateWorkspace();
    TerminateWorkspaceManagement();
    mWorkspace.reset();
    OSTerminate();
    TerminateDrawing();
    zelcore::Localizer::Set(nullptr);
    mErrorManager.reset();
    mInitialized = false;
  }
}

void App::RunEventLoop() {
  // An end or a quit requested before the loop runs (during start-up) ends it at once.
  long turns = 0;
  while (RunOneTurn()) {
    if (gIdleTurnLimit >= 0 && ++turns >= gIdleTurnLimit) break;
    WaitForWork();
  }
}

void App::WaitForWork() {
  // The run loop's wake-up exists from here on: whatever asks for a turn after the checks below
  // wakes the wait.
  os::RunLoop& loop = os::RunLoop::Main();
  if (mEndRequested || os::QuitRequested()) return;
  {
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (!mQueue.empty()) return;
  }
  loop.Wait(os::kCFRunLoopDefaultMode);
}

bool App::RunOneTurn() {
  if (os::QuitRequested()) mEndRequested = true;
  if (mEndRequested) return false;
  std::deque<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(mQueueMutex);
    work.swap(mQueue);
  }
  for (auto& w : work) w();
  if (mEndRequested) return false;
  // Run-loop timers that fell due since the last turn fire, on the run loop's clock.
  os::RunLoop::Main().RunOnce(os::kCFRunLoopDefaultMode);
  if (mEndRequested) return false;
  DoIdle();
  return !mEndRequested;
}

void App::EndEventLoop() {
  mEndRequested = true;
  os::RunLoop::WakeUp();
}

void App::PostToEventLoop(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.push_back(std::move(work));
  }
  os::RunLoop::WakeUp();
}

}  // namespace arx::app

namespace arx::testing {

void SetIdleTurnLimit(long turns) { app::gIdleTurnLimit = turns; }

int RunIdleTurns(app::App& app, int turns) {
  int done = 0;
  while (done < turns && app.RunOneTurn()) ++done;
  return done;
}

}  // namespace arx::testing
