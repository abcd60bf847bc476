/*
 * Runs the app; the event loop is skipped when initialisation fails or a quit came during it, and
 * Terminate runs either way.
 */
#include "App.h"
#include "QuitHandling.h"
#include "QuitPhase.h"

namespace fennick {

int RunApplication() {
  arx::app::AppInitArgs args("MainMenu", "ArxMainMenu");
  {
    App app;
    app.PreInitialize();
    app.InitializeLocalizer(args);
    if (app.Initialize(args) && !QuitRequested()) {
      const QuitPhaseScope phase(kEventLoopPhase);
      app.RunEventLoop();
    }
    app.Terminate();
  }
  return 0;
}

}  // namespace fennick
