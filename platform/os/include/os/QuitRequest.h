#pragma once
// A request from outside that the program quit (SIGINT, SIGTERM). The event loop's signal handler
// records it, which wakes the event loop's wait; the loop ends at its next turn, and work that may
// hold the main thread for long meanwhile (a page script) asks for it and gives up, so that the
// loop gets its turn.
namespace os {

// Safe in a signal handler, on any thread.
void RecordQuitRequest();
bool QuitRequested();
// A new event loop starts with none.
void ClearQuitRequest();

}  // namespace os
