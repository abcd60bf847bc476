// Track views, with the count of those alive.
#include <atomic>
#include <utility>

#include "arx/trackview/TrackView.h"
#include "arx/trackview/TrackViewTesting.h"

namespace arx::trackview {

namespace {

// Counts live track views, raised in the constructor and lowered in the destructor.
std::atomic<int> gTrackViews{0};

}  // namespace

PlatformView::~PlatformView() = default;

// Each view starts with its own OS_TrackViewPlatformView, so mPlatformView is set from
// construction on.
TrackView::TrackView() : mPlatformView(std::make_unique<OS_TrackViewPlatformView>()) { ++gTrackViews; }

TrackView::~TrackView() { --gTrackViews; }

void TrackView::SetScale(float horizontal, float vertical) {
  mScaleX = horizontal;
  mScaleY = vertical;
}

PointF TrackView::DataToLocal(const PointF& point) const {
  // For a data area at left 10, top 20 and scales 2 and 0.5, the point (15, 30) maps to (10, 5).
  return {(point.x - mDataArea.left) * mScaleX, (point.y - mDataArea.top) * mScaleY};
}

RectF TrackView::DataToLocal(const RectF& rect) const {
  const PointF topLeft = DataToLocal(PointF{rect.left, rect.top});
  // Only the corner is shifted by the data area; width and height are just scaled.
  return {topLeft.x, topLeft.y, rect.width * mScaleX, rect.height * mScaleY};
}

void TrackView::SetPlatformView(std::unique_ptr<PlatformView> view) {
  // A null view is ignored, so the view keeps its current platform view.
  if (view) mPlatformView = std::move(view);
}

}  // namespace arx::trackview

namespace arx::testing {

int LiveTrackViews() { return trackview::gTrackViews; }

}  // namespace arx::testing
