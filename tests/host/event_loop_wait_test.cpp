// The application's event loop between two turns: it waits until the main run loop's next timer
// falls due, work is posted (from any thread), the loop is ended or a quit request comes, and
// turns no more often than that. The run loop's clock is held: a wait for a timer moves it on to
// the timer's date at once, so the turns' clock readings say when the loop woke.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arx/app/App.h"
#include "arx/testing.h"
#include "os/QuitRequest.h"
#include "os/RunLoop.h"
#include "os/testing.h"

namespace {

using os::RunLoop;
using os::RunLoopTimer;

// An application whose idle turns note the run loop's clock, from the loop's start.
class TurnNotingApp : public arx::app::App {
 public:
  void DoIdle() override {
    turns.push_back(RunLoop::Main().Now() - start);
    if (onIdle) onIdle();
  }
  double start = RunLoop::Main().Now();
  std::vector<double> turns;
  std::function<void()> onIdle;
};

class EventLoopWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::TakeOverRunLoopClock();
    os::ClearQuitRequest();
    // A loop that never wakes as it should ends the test instead of hanging it.
    arx::testing::SetIdleTurnLimit(100);
  }
  void TearDown() override { os::ClearQuitRequest(); }

  // A timer of the default mode due after the delay from now; repeating when the interval is
  // above 0.
  std::shared_ptr<RunLoopTimer> AddTimer(double delay, double interval, std::function<void()> fired) {
    auto timer = std::make_shared<RunLoopTimer>(RunLoop::Main().Now() + delay, interval,
                                                [fired](RunLoopTimer&) { fired(); });
    RunLoop::Main().AddTimer(timer, os::kCFRunLoopDefaultMode);
    return timer;
  }
};

// The loop sleeps until the nearest timer falls due, whichever was added first, and wakes then
// and only then: one idle turn at the start and one after each timer.
TEST_F(EventLoopWaitTest, TheLoopWakesWhenTheNextTimerFallsDue) {
  struct Row {
    const char* name;
    std::function<void(TurnNotingApp&)> install;
    std::vector<double> turns;
    double end;
  };
  auto end = [](TurnNotingApp& app) { return [&app] { app.EndEventLoop(); }; };
  const Row rows[] = {
      {"one timer a second away", [&](TurnNotingApp& app) { AddTimer(1, 0, end(app)); }, {0}, 1},
      {"a nearer timer added after a later one",
       [&](TurnNotingApp& app) {
         AddTimer(0.5, 0, end(app));
         AddTimer(0.3, 0, [] {});
       },
       {0, 0.3}, 0.5},
      {"a repeating timer, and one far away",
       [&](TurnNotingApp& app) {
         auto ticks = std::make_shared<int>(0);
         AddTimer(0.25, 0.25, [&app, ticks] {
           if (++*ticks == 4) app.EndEventLoop();
         });
         AddTimer(100, 0, [] {});
       },
       {0, 0.25, 0.5, 0.75}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    os::testing::ResetTimers();
    os::testing::TakeOverRunLoopClock();
    TurnNotingApp app;
    row.install(app);
    app.RunEventLoop();
    ASSERT_EQ(app.turns.size(), row.turns.size());
    for (size_t i = 0; i < row.turns.size(); ++i) EXPECT_NEAR(app.turns[i], row.turns[i], 1e-9) << "turn " << i;
    EXPECT_NEAR(RunLoop::Main().Now() - app.start, row.end, 1e-9);
  }
}

// Work queued during a turn runs at the next turn, before a timer that is not due yet.
TEST_F(EventLoopWaitTest, WorkQueuedDuringATurnRunsWithoutWaiting) {
  TurnNotingApp app;
  AddTimer(5, 0, [] {});
  double ranAt = -1;
  app.onIdle = [&] {
    app.onIdle = nullptr;
    app.PostToEventLoop([&] {
      ranAt = RunLoop::Main().Now() - app.start;
      app.EndEventLoop();
    });
  };
  app.RunEventLoop();
  EXPECT_EQ(ranAt, 0.0) << "the clock did not move on to the timer";
  EXPECT_EQ(app.turns.size(), 1u);
}

void RecordQuitRequestOnSignal(int) { os::RecordQuitRequest(); }

// With no timer, or only one that never falls due (its date is infinitely far), a waiting loop
// sleeps until something from another thread asks for a turn: work posted, the loop ended, or a
// quit request that a signal handler records, whether the signal interrupts the waiting thread or
// another one. Each wakes the loop once, and the loop ends; the clock stays where it was.
TEST_F(EventLoopWaitTest, AWaitWithNoTimerEndsWhenAnotherThreadAsksForATurn) {
  struct Row {
    const char* name;
    // Run on another thread once the loop waits; the main thread's handle given.
    std::function<void(TurnNotingApp&, pthread_t main)> ask;
  };
  std::atomic<bool> ranOnMain{false};
  const pthread_t mainThread = pthread_self();
  const Row rows[] = {
      {"work posted",
       [&](TurnNotingApp& app, pthread_t) {
         app.PostToEventLoop([&app, &ranOnMain, mainThread] {
           ranOnMain = pthread_equal(pthread_self(), mainThread) != 0;
           app.EndEventLoop();
         });
       }},
      {"the loop ended", [](TurnNotingApp& app, pthread_t) { app.EndEventLoop(); }},
      {"a quit request by a signal to the waiting thread",
       [](TurnNotingApp&, pthread_t main) { pthread_kill(main, SIGUSR1); }},
      {"a quit request by a signal to another thread", [](TurnNotingApp&, pthread_t) { raise(SIGUSR1); }},
  };
  struct sigaction quit {}, previous {};
  quit.sa_handler = RecordQuitRequestOnSignal;
  sigemptyset(&quit.sa_mask);
  sigaction(SIGUSR1, &quit, &previous);
  for (const bool neverDue : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (neverDue ? ", a timer never due" : ", no timer"));
      // Also forgets the wake-up of the last row's end.
      os::testing::ResetTimers();
      os::testing::TakeOverRunLoopClock();
      os::ClearQuitRequest();
      TurnNotingApp app;
      bool fired = false;
      if (neverDue) AddTimer(HUGE_VAL, 0, [&fired] { fired = true; });
      const long waits = os::testing::RunLoopWaitsBegun();
      std::atomic<bool> over{false};
      std::thread other([&] {
        while (os::testing::RunLoopWaitsBegun() == waits && !over) std::this_thread::yield();
        if (!over) row.ask(app, mainThread);
      });
      app.RunEventLoop();
      over = true;
      other.join();
      EXPECT_EQ(app.turns.size(), 1u) << "one turn before the wait, none after";
      EXPECT_EQ(os::testing::RunLoopWaitsBegun(), waits + 1);
      EXPECT_FALSE(fired);
      EXPECT_EQ(RunLoop::Main().Now(), app.start) << "the clock did not move";
    }
  }
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_TRUE(ranOnMain) << "posted work runs on the loop's thread";
}

}  // namespace
