// Trackers and their drag interfaces, with the counts of those alive.
#include <atomic>
#include <utility>

#include "arx/trackview/TrackViewTesting.h"
#include "arx/trackview/Tracker.h"

namespace arx::trackview {

namespace {

std::atomic<int> gTrackers{0};
std::atomic<int> gInterfaces{0};

}  // namespace

Tracker::Tracker(TrackView* trackView, bool autoScroll, bool capturesMouse)
    : mTrackView(trackView), mAutoScroll(autoScroll), mCapturesMouse(capturesMouse) {
  ++gTrackers;
}

Tracker::~Tracker() { --gTrackers; }

void Tracker::BeginTracking(std::uint8_t, const PointF&, bool) {}

void Tracker::ContinueTracking(std::uint8_t, const PointF&) {}

void Tracker::EndTracking(std::uint8_t, const PointF&, bool) {}

bool Tracker::DoCursor(std::uint8_t, const PointF&) { return false; }

TrackerDragAndDropInterface::TrackerDragAndDropInterface(zelui::datatransfer::DataSet data)
    : mData(std::make_unique<zelui::datatransfer::OS_DropReceiveData>(std::move(data))) {
  ++gInterfaces;
}

TrackerDragAndDropInterface::~TrackerDragAndDropInterface() {
  // A notice may cancel others (or itself) while it runs: the list is taken first.
  std::map<int, std::function<void()>> notices;
  notices.swap(mNotices);
  for (auto& [id, notify] : notices) notify();
  --gInterfaces;
}

int TrackerDragAndDropInterface::NotifyWhenGoing(std::function<void()> function) {
  const int id = mNextNotice++;
  mNotices.emplace(id, std::move(function));
  return id;
}

void TrackerDragAndDropInterface::CancelNotice(int id) { mNotices.erase(id); }

}  // namespace arx::trackview

namespace arx::testing {

int LiveTrackers() { return trackview::gTrackers; }
int LiveDragAndDropInterfaces() { return trackview::gInterfaces; }

}  // namespace arx::testing
