// Overlays of track views, with the count of those alive.
#include <atomic>

#include "arx/trackview/Overlay.h"
#include "arx/trackview/TrackViewTesting.h"
#include "arx/trackview/Tracker.h"

namespace arx::trackview {

namespace {

// Counts live overlays: raised in the constructor and lowered in the destructor, so it drops back
// once every overlay is gone.
std::atomic<int> gOverlays{0};

}  // namespace

Overlay::Overlay(LayerType layerType, State state) : mLayerType(layerType), mState(state) { ++gOverlays; }

Overlay::~Overlay() { --gOverlays; }

// The default hooks draw nothing, leave double clicks and context menus unhandled, and make no
// tracker.
void Overlay::DoImageRect(const RectF&, limner::Limner&, const zelui::ui::Theme&) {}

bool Overlay::DoDoubleClick(std::uint8_t, const PointF&) { return false; }

bool Overlay::DoContextMenu(const PointF&, zelui::ui::UI_Node*) { return false; }

std::unique_ptr<Tracker> Overlay::DoAcquireTracker(const PointF&, bool, TrackerDragAndDropInterface*) {
  return nullptr;
}

}  // namespace arx::trackview

namespace arx::testing {

// Tests compare this count before and after a step to find overlays left alive.
int LiveOverlays() { return trackview::gOverlays; }

}  // namespace arx::testing
