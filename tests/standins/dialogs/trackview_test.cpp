// Track views of the application framework stand-in: data-to-local mapping, the platform view's
// records, overlays and trackers driven through their virtual hooks, and drag interfaces that
// tell those who asked when they go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arx/testing.h"
#include "arx/trackview/Overlay.h"
#include "arx/trackview/TrackView.h"
#include "arx/trackview/Tracker.h"

namespace tv = arx::trackview;

// Each row sets a data area and a scale, then maps one point and one rect. The rows show that a
// local coordinate is (data minus area origin) times scale, and that a rect's width and height are
// only scaled. In "zoomed", the origin is (10,0) and the scale is (4,0.5): point (12,8) maps to
// ((12-10)*4, 8*0.5) = (8,4), and rect {11,2,3,4} maps to {(11-10)*4, 2*0.5, 3*4, 4*0.5} =
// {4,1,12,2}.
TEST(TrackView, MapsDataToLocalCoordinates) {
  struct Row {
    const char* name;
    tv::RectF area;
    float scaleX, scaleY;
    tv::PointF point, localPoint;
    tv::RectF rect, localRect;
  };
  // In "scrolled", the area origin (100,50) is subtracted at scale 1, so (150,60) maps to (50,10)
  // and the rect at the origin maps to (0,0) with its size unchanged.
  const Row rows[] = {
      {"identity", {0, 0, 0, 0}, 1, 1, {3, 4}, {3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"scrolled", {100, 50, 400, 300}, 1, 1, {150, 60}, {50, 10}, {100, 50, 10, 20}, {0, 0, 10, 20}},
      {"zoomed", {10, 0, 0, 0}, 4, 0.5f, {12, 8}, {8, 4}, {11, 2, 3, 4}, {4, 1, 12, 2}},
  };
  for (const Row& row : rows) {
    tv::TrackView view;
    view.SetDataArea(row.area);
    view.SetScale(row.scaleX, row.scaleY);
    // Each check is tagged with the row's name, so a failure reports which row broke.
    EXPECT_EQ(view.DataArea(), row.area) << row.name;
    EXPECT_EQ(view.DataToLocal(row.point), row.localPoint) << row.name;
    EXPECT_EQ(view.DataToLocal(row.rect), row.localRect) << row.name;
  }
}

// By default the view owns an OS_TrackViewPlatformView, which records each update call and each
// invalidated rect in order.
TEST(TrackView, PlatformViewRecordsAndMayBeAnotherKind) {
  tv::TrackView view;
  auto* own = dynamic_cast<tv::OS_TrackViewPlatformView*>(view.GetPlatformView());
  ASSERT_NE(own, nullptr) << "the toolkit's own view by default";
  own->UpdateNow();
  own->InvalidateNow({1, 2, 3, 4});
  EXPECT_EQ(own->UpdateCount(), 1);
  EXPECT_EQ(own->InvalidatedRects(), (std::vector<tv::RectF>{{1, 2, 3, 4}}));

  // Passing null leaves the current platform view in place.
  view.SetPlatformView(nullptr);
  EXPECT_EQ(view.GetPlatformView(), own) << "null keeps the view";
  // A non-null view of the base PlatformView kind replaces the default one, so the cast to the
  // toolkit's kind now yields null.
  view.SetPlatformView(std::make_unique<tv::PlatformView>());
  EXPECT_EQ(dynamic_cast<tv::OS_TrackViewPlatformView*>(view.GetPlatformView()), nullptr);
}

namespace {

// A tracker that logs each tracking phase as "step flags x", with x truncated to an int and y left
// out.
class LoggingTracker : public tv::Tracker {
 public:
  LoggingTracker(tv::TrackView* view, std::vector<std::string>& log) : Tracker(view, true, true), mLog(log) {}
  void BeginTracking(std::uint8_t flags, const tv::PointF& point, bool) override { Log("begin", flags, point); }
  void ContinueTracking(std::uint8_t flags, const tv::PointF& point) override { Log("continue", flags, point); }
  void EndTracking(std::uint8_t flags, const tv::PointF& point, bool) override { Log("end", flags, point); }

 private:
  void Log(const char* step, std::uint8_t flags, const tv::PointF& point) {
    // Because only x is logged, ContinueTracking(2, {6,5}) becomes "continue 2 6".
    mLog.push_back(std::string(step) + " " + std::to_string(flags) + " " + std::to_string(int(point.x)));
  }
  std::vector<std::string>& mLog;
};

// Gives a tracker only for a drag that offers data, and wants drags.
class DropOverlay : public tv::Overlay {
 public:
  DropOverlay(tv::TrackView& view, std::vector<std::string>& log)
      : Overlay(Overlay_Editing, Overlay_Enabled), mView(view), mLog(log) {}
  // Returns no tracker for a plain click, which has no drag interface. For a drag it sets the copy
  // effect before returning a tracker bound to the overlay's view.
  std::unique_ptr<tv::Tracker> DoAcquireTracker(const tv::PointF&, bool, tv::TrackerDragAndDropInterface* drop) override {
    if (drop == nullptr) return nullptr;
    drop->SetDropEffect(zelui::datatransfer::kDropEffectCopy);
    return std::make_unique<LoggingTracker>(&mView, mLog);
  }
  bool DoWantsDragDropEvents() const override { return true; }

 private:
  tv::TrackView& mView;
  std::vector<std::string>& mLog;
};

}  // namespace

// A plain Overlay's hooks all answer false or null. The DropOverlay override answers only when a
// drag interface is supplied.
TEST(Overlays, HooksDefaultToNothingAndOverridesAreReached) {
  tv::TrackView view;
  tv::Overlay plain(tv::Overlay::Overlay_Floating, tv::Overlay::Overlay_Disabled);
  EXPECT_EQ(plain.GetLayerType(), tv::Overlay::Overlay_Floating);
  // SetState does not restrict the value to named states; 7 is stored and read back as given.
  plain.SetState(static_cast<tv::Overlay::State>(7));
  EXPECT_EQ(plain.GetState(), 7) << "kept as given";
  EXPECT_FALSE(plain.DoDoubleClick(0, {1, 1}));
  EXPECT_FALSE(plain.DoContextMenu({1, 1}, nullptr));
  EXPECT_EQ(plain.DoAcquireTracker({1, 1}, false, nullptr), nullptr);
  EXPECT_FALSE(plain.DoWantsDragDropEvents());

  std::vector<std::string> log;
  std::unique_ptr<tv::Overlay> overlay = std::make_unique<DropOverlay>(view, log);
  EXPECT_TRUE(overlay->DoWantsDragDropEvents());
  // With no drag interface, DropOverlay behaves like the plain overlay.
  EXPECT_EQ(overlay->DoAcquireTracker({5, 5}, false, nullptr), nullptr);
  {
    zelui::datatransfer::DataSet data;
    data.values[zelui::datatransfer::kUnicodeTextDataType] = u"dropped";
    // The interface wraps the data set, and GetReceiveData gives back its text.
    tv::TrackerDragAndDropInterface drop(data);
    EXPECT_EQ(drop.GetReceiveData()->GetAsText(), u"dropped");
    // The framework owns the tracker it is given, for the length of the drag.
    std::unique_ptr<tv::Tracker> tracker = overlay->DoAcquireTracker({5, 5}, true, &drop);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(drop.GetDropEffect(), zelui::datatransfer::kDropEffectCopy);
    EXPECT_EQ(tracker->GetTrackView(), &view);
    // One tracker is alive while the unique_ptr holds it.
    EXPECT_EQ(arx::testing::LiveTrackers(), 1);
    tracker->BeginTracking(1, {5, 5}, true);
    tracker->ContinueTracking(2, {6, 5});
    tracker->EndTracking(3, {7, 5}, false);
    // The base cursor hook declines.
    EXPECT_FALSE(tracker->DoCursor(0, {7, 5}));
  }
  // Leaving the block destroys the tracker and the drag interface, so both live counters return to
  // zero.
  EXPECT_EQ(log, (std::vector<std::string>{"begin 1 5", "continue 2 6", "end 3 7"}));
  EXPECT_EQ(arx::testing::LiveTrackers(), 0);
  EXPECT_EQ(arx::testing::LiveDragAndDropInterfaces(), 0);
  overlay.reset();
  // Only the plain overlay on the stack remains, since the DropOverlay was reset.
  EXPECT_EQ(arx::testing::LiveOverlays(), 1) << "the plain one";
}

// NotifyWhenGoing registers a callback to run when the interface is destroyed and returns an id
// for CancelNotice.
TEST(DragAndDropInterface, TellsThoseWhoAskedWhenItGoes) {
  std::vector<std::string> told;
  {
    tv::TrackerDragAndDropInterface drop({});
    int second = 0;
    drop.NotifyWhenGoing([&] {
      told.push_back("first");
      drop.CancelNotice(second);  // too late: every notice asked for is told
    });
    second = drop.NotifyWhenGoing([&] { told.push_back("second"); });
    const int cancelled = drop.NotifyWhenGoing([&] { told.push_back("cancelled"); });
    // Cancelling the same id twice, or an id never handed out, does nothing else: only "cancelled"
    // is dropped.
    drop.CancelNotice(cancelled);
    drop.CancelNotice(cancelled);
    drop.CancelNotice(999);
    // Nothing runs until the interface goes.
    EXPECT_TRUE(told.empty());
  }
  // Callbacks run in the order they were registered.
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
}
