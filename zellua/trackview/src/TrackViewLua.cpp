// Track-view overlays, trackers, lent track views and drag interfaces for scripts. Every hook the
// framework calls does all its work on script values inside one protected call, on the state's
// main thread while it is open: a raise there is reported from the hook's site and gives the
// hook's answer for a failed call. A hook's function may free the overlay or tracker it belongs
// to (the host or the framework owns them, not Lua), so nothing of the object is touched once the
// function has been called, and an error report names the object by its address only.
#include "zellua/trackview/TrackViewLua.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Userdata.h"
#include "zellua/datatransfer/OSReceiveData.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/LuaControlWrapper.h"

namespace zellua::trackview {

const char* const kZelLuaOverlayMetaTableName = "zellua.Overlay";
const char* const kZelLuaTrackerMetaTableName = "zellua.Tracker";
const char* const kZelLuaTrackViewMetaTableName = "zellua.zelTrackView";
const char* const kZelLuaDragDropInterfaceMetaTableName = "zellua.TrackerDragDropInterface";

namespace {

namespace tv = arx::trackview;

const char* const kOverlayClassName = "zelTrackviewOverlay";
const char* const kTrackerClassName = "Tracker";
const char* const kTrackViewClassName = "zelTrackView";
const char* const kDragDropClassName = "TrackerDragDropInterface";

struct OverlayBlock {
  LuaBackedOverlay* overlay;
};
struct TrackerBlock {
  LuaBackedTracker* tracker;
};
struct DragDropBlock {
  tv::TrackerDragAndDropInterface* dragDrop;
  // The notice that empties the block when the interface goes.
  int notice;
};

// The object a hook belongs to, named in the report of an error its function raised: by address,
// since the function may have freed it.
void AppendAddress(std::string& text, const void* object) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", object);
  text += address;
}
void DescribeOverlay(const void* overlay, std::string& text) {
  text += "track-view overlay ";
  AppendAddress(text, overlay);
}
void DescribeTracker(const void* tracker, std::string& text) {
  text += "track-view tracker ";
  AppendAddress(text, tracker);
}

// The Lua truth of the one result of the function bound under the name; for a failed call the
// truth of its error value, which stands in the result's place. False when nothing is bound.
template <typename PushArgs>
bool TruthOfBound(const utility::LuaBindery& bindery, const binding::CallSite& site, const char* name,
                  PushArgs&& pushArgs) {
  const binding::LuaRef* function = bindery.BoundFunction(name);
  return function != nullptr && function->CallForTruth(site, std::forward<PushArgs>(pushArgs)).value_or(false);
}

// The flags and the point every mouse hook passes first.
int PushFlagsAndPoint(lua_State* L, std::uint8_t flags, const tv::PointF& point) {
  lua_pushnumber(L, flags);
  limner::PushPointF32ToLua(L, point);
  return 2;
}

// ---- track views

void ReportOutOfScope() { ZELLUA_FAIL("\"Attempting to use an out-of-scope TrackView\" && 0"); }

// The track view of the proxy at argument 1; null (after the report) when out of scope.
tv::TrackView* LiveTrackView(lua_State* L) {
  TrackViewBlock* block = zellua_checkTrackView(L, 1);
  if (block->trackView == nullptr) ReportOutOfScope();
  return block->trackView;
}

int DataArea(lua_State* L) {
  tv::TrackView* view = LiveTrackView(L);
  if (view == nullptr) return 0;
  return limner::PushRectF32ToLua(L, view->DataArea());
}

int DataPointToLocal(lua_State* L) {
  zellua_checkTrackView(L, 1);
  tv::PointF point{};
  limner::GetPointF32FromLua(L, 2, point);
  tv::TrackView* view = LiveTrackView(L);
  if (view == nullptr) return 0;
  return limner::PushPointF32ToLua(L, view->DataToLocal(point));
}

int DataRectToLocal(lua_State* L) {
  zellua_checkTrackView(L, 1);
  tv::RectF rect{};
  limner::GetRectF32FromLua(L, 2, rect);
  tv::TrackView* view = LiveTrackView(L);
  if (view == nullptr) return 0;
  return limner::PushRectF32ToLua(L, view->DataToLocal(rect));
}

// The toolkit's own platform view of the proxy's track view; null after the report.
tv::OS_TrackViewPlatformView* LivePlatformView(lua_State* L, tv::TrackView*& view) {
  view = LiveTrackView(L);
  if (view == nullptr) return nullptr;
  auto* platformView = dynamic_cast<tv::OS_TrackViewPlatformView*>(view->GetPlatformView());
  ZELLUA_ASSERT(platformView != nullptr, nullptr);
  return platformView;
}

int UpdateNow(lua_State* L) {
  tv::TrackView* view = nullptr;
  if (auto* platformView = LivePlatformView(L, view)) platformView->UpdateNow();
  return 0;
}

int InvalidateNow(lua_State* L) {
  tv::TrackView* view = nullptr;
  if (auto* platformView = LivePlatformView(L, view)) platformView->InvalidateNow(view->DataToLocal(view->DataArea()));
  return 0;
}

const luaL_Reg kTrackViewMethods[] = {{"DataArea", DataArea},
                                      {"DataPointToLocal", DataPointToLocal},
                                      {"DataRectToLocal", DataRectToLocal},
                                      {"UpdateNow", UpdateNow},
                                      {"InvalidateNow", InvalidateNow},
                                      {nullptr, nullptr}};

// ---- trackers

// A tracker never handed to the framework goes with its userdata.
const binding::ObjectLifetime kTrackerLifetime{kTrackerClassName, binding::DeleteOwned<TrackerBlock, &TrackerBlock::tracker>};

int NewTracker(lua_State* L) {
  TrackViewBlock* view = zellua_checkTrackView(L, 1);
  if (view->trackView == nullptr) {
    ReportOutOfScope();
    return 0;
  }
  auto* block = binding::PushEmptyBlock<TrackerBlock>(L, kZelLuaTrackerMetaTableName);
  block->tracker = new LuaBackedTracker(view->trackView, L);
  return 1;
}

// The tracker is looked up again once the arguments are read: a finaliser run meanwhile may have
// collected it.
int TrackerBindZelOperation(lua_State* L) {
  auto* block = binding::CheckUserdata<TrackerBlock>(L, 1, kZelLuaTrackerMetaTableName);
  if (block->tracker == nullptr) return 0;
  utility::LuaBindery::Binding binding = utility::LuaBindery::ReadBinding(L);
  return block->tracker != nullptr ? block->tracker->Bind(L, std::move(binding)) : 0;
}

const luaL_Reg kTrackerMethods[] = {{"BindZelOperation", TrackerBindZelOperation}, {nullptr, nullptr}};

const luaL_Reg kTrackerFunctions[] = {{"NewTracker", NewTracker}, {nullptr, nullptr}};

// ---- drag interfaces

// The collected userdata no longer wants to hear when the interface goes.
void ReleaseDragDrop(void* data) {
  auto* block = static_cast<DragDropBlock*>(data);
  if (block->dragDrop != nullptr) block->dragDrop->CancelNotice(block->notice);
  block->dragDrop = nullptr;
}

const binding::ObjectLifetime kDragDropLifetime{kDragDropClassName, ReleaseDragDrop};

int SetDropEffect(lua_State* L) {
  tv::TrackerDragAndDropInterface* dragDrop = zellua_checkDragDropInterface(L, 1);
  if (dragDrop == nullptr) return 0;
  dragDrop->SetDropEffect(binding::CheckInteger<int>(L, 2));
  return 0;
}

// The received data, lent to Lua until the interface goes: the proxy does not own it and gives
// no values afterwards.
int GetReceiveData(lua_State* L) {
  tv::TrackerDragAndDropInterface* dragDrop = zellua_checkDragDropInterface(L, 1);
  if (dragDrop == nullptr || dragDrop->GetReceiveData() == nullptr) return 0;
  auto loan = std::make_shared<datatransfer::ReceiveDataLoan>(L, *dragDrop->GetReceiveData());
  loan->Proxy()->owned = 0;
  dragDrop->NotifyWhenGoing([loan]() mutable { loan.reset(); });
  return 1;
}

const luaL_Reg kDragDropMethods[] = {{"SetDropEffect", SetDropEffect},
                                     {"GetReceiveData", GetReceiveData},
                                     {nullptr, nullptr}};

int OpenDragDropInterface(lua_State* L) {
  return binding::OpenModule(L, kZelLuaDragDropInterfaceMetaTableName, kDragDropMethods, kDragDropClassName,
                             binding::kNoFunctions, nullptr, &kDragDropLifetime);
}

// ---- overlays

using LayerType = tv::Overlay::LayerType;
using State = tv::Overlay::State;

const binding::IntConstant kLayerTypes[] = {{"Overlay_Floating", tv::Overlay::Overlay_Floating},
                                            {"Overlay_Editing", tv::Overlay::Overlay_Editing},
                                            {nullptr, 0}};
const binding::IntConstant kStateTypes[] = {{"Overlay_Enabled", tv::Overlay::Overlay_Enabled},
                                            {"Overlay_NotDrawing", tv::Overlay::Overlay_NotDrawing},
                                            {"Overlay_JustDrawing", tv::Overlay::Overlay_JustDrawing},
                                            {"Overlay_Disabled", tv::Overlay::Overlay_Disabled},
                                            {nullptr, 0}};
const binding::IntConstant kOverlayConstants[] = {{"eEnabled", tv::Overlay::Overlay_Enabled},
                                                  {"eNotDrawing", tv::Overlay::Overlay_NotDrawing},
                                                  {"eJustDrawing", tv::Overlay::Overlay_JustDrawing},
                                                  {"eDisabled", tv::Overlay::Overlay_Disabled},
                                                  {nullptr, 0}};

int PushConstants(lua_State* L, const binding::IntConstant* constants) {
  lua_newtable(L);
  for (; constants->name != nullptr; ++constants) {
    lua_pushinteger(L, constants->value);
    lua_setfield(L, -2, constants->name);
  }
  return 1;
}

int GetLayerTypes(lua_State* L) { return PushConstants(L, kLayerTypes); }
int GetStateTypes(lua_State* L) { return PushConstants(L, kStateTypes); }

// Sets each name as a field holding its own name into the table on top of the stack.
void SetNameFields(lua_State* L, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    lua_pushstring(L, name);
    lua_setfield(L, -2, name);
  }
}

}  // namespace

// What the overlay's userdata reach it through.
struct OverlayUserdata {
  static OverlayBlock* Self(lua_State* L) { return binding::OptionalSelf<OverlayBlock>(L, kZelLuaOverlayMetaTableName); }
  static LuaBackedOverlay* Live(lua_State* L) {
    OverlayBlock* block = Self(L);
    return block ? block->overlay : nullptr;
  }

  // A collected userdata leaves the overlay's list of those it empties when it goes.
  static void Release(void* data) {
    auto* block = static_cast<OverlayBlock*>(data);
    if (block->overlay != nullptr) {
      auto& userdata = block->overlay->mUserdata;
      userdata.erase(std::remove(userdata.begin(), userdata.end(), data), userdata.end());
    }
    block->overlay = nullptr;
  }

  static int SetState(lua_State* L) {
    if (!Self(L)) return 0;
    const int state = binding::CheckInteger<int>(L, 2);
    if (LuaBackedOverlay* overlay = Live(L)) overlay->Overlay::SetState(static_cast<State>(state));
    return 0;
  }

  static int SetWantsDragDropEvents(lua_State* L) {
    if (LuaBackedOverlay* overlay = Live(L)) overlay->SetWantsDragDropEvents(lua_toboolean(L, 2) != 0);
    return 0;
  }

  // The overlay is looked up again once the arguments are read: a finaliser run meanwhile may
  // have destroyed it.
  static int BindZelOperation(lua_State* L) {
    auto* block = binding::CheckUserdata<OverlayBlock>(L, 1, kZelLuaOverlayMetaTableName);
    if (block->overlay == nullptr) return 0;
    utility::LuaBindery::Binding binding = utility::LuaBindery::ReadBinding(L);
    return block->overlay != nullptr ? block->overlay->Bind(L, std::move(binding)) : 0;
  }

  static void EmptyAll(LuaBackedOverlay& overlay) {
    for (void* block : overlay.mUserdata) static_cast<OverlayBlock*>(block)->overlay = nullptr;
    overlay.mUserdata.clear();
  }
};

namespace {

// "Overlay(<the block's address>)".
const binding::ObjectLifetime kOverlayLifetime{"Overlay", OverlayUserdata::Release};

const luaL_Reg kOverlayMethods[] = {{"SetState", OverlayUserdata::SetState},
                                    {"SetWantsDragDropEvents", OverlayUserdata::SetWantsDragDropEvents},
                                    {"BindZelOperation", OverlayUserdata::BindZelOperation},
                                    {nullptr, nullptr}};

const luaL_Reg kOverlayFunctions[] = {{"GetLayerTypes", GetLayerTypes}, {"GetStateTypes", GetStateTypes}, {nullptr, nullptr}};

}  // namespace

AcquireTrackViewProxy::AcquireTrackViewProxy(lua_State* L, tv::TrackView* trackView, int& count) : mLuaState(L) {
  mBlock = binding::PushEmptyBlock<TrackViewBlock>(L, kZelLuaTrackViewMetaTableName, TrackView::InitLua);
  mBlock->trackView = trackView;
  mRef = binding::LuaRef(L, -1);
  count = 1;
}

AcquireTrackViewProxy::~AcquireTrackViewProxy() {
  // Once the state is closed the userdata is gone with it; otherwise it is still held here.
  if (mRef.IsValid()) mBlock->trackView = nullptr;
  mRef.Release();
}

LuaBackedOverlay::LuaBackedOverlay(lua_State* L, binding::LuaRef table, LayerType layerType, State state)
    : Overlay(layerType, state), LuaBindery(L), mTable(std::move(table)) {}

LuaBackedOverlay::~LuaBackedOverlay() {
  SetTrackView(nullptr);
  mTable.Release();
  mTrackViewProxy.reset();
  OverlayUserdata::EmptyAll(*this);
}

void LuaBackedOverlay::SetTrackView(tv::TrackView* trackView) {
  if (!mTable.IsValid()) {
    mTrackViewProxy.reset();
    return;
  }
  const binding::CallSite site{"the setTrackView method", DescribeOverlay, this};
  binding::RunProtected(mTable.State(), site, [this, trackView](lua_State* L) {
    // The view given is lent before the method is looked up, so that the held proxy is replaced
    // whether the table has the method or not; its userdata stays at index 1 for the call.
    int count = 0;
    if (trackView != nullptr) mTrackViewProxy = std::make_unique<AcquireTrackViewProxy>(L, trackView, count);
    mTable.PushOn(L);
    lua_getfield(L, -1, "setTrackView");
    lua_insert(L, -2);
    if (count > 0) lua_pushvalue(L, 1);
    // The method may free the overlay: nothing of it is touched from here on.
    lua_call(L, 1 + count, 0);
  });
}

void LuaBackedOverlay::DoImageRect(const tv::RectF& rect, ::limner::Limner& context, const zelui::ui::Theme&) {
  if (!mTable.IsValid()) return;
  const binding::CallSite site{"the doImageRect method", DescribeOverlay, this};
  binding::RunProtected(mTable.State(), site, [this, &rect, &context](lua_State* L) {
    // The drawing proxy sits at index 1 until its scope ends, after the call.
    int count = 0;
    const limner::AcquireLimnerProxy proxy(L, &context, count);
    mTable.PushOn(L);
    lua_getfield(L, -1, "doImageRect");
    lua_insert(L, -2);
    lua_pushvalue(L, 1);
    limner::PushRectF32ToLua(L, rect);
    lua_call(L, 3, 0);
  });
}

bool LuaBackedOverlay::DoDoubleClick(std::uint8_t flags, const tv::PointF& point) {
  const binding::CallSite site{"the DoDoubleClick function", DescribeOverlay, this};
  return TruthOfBound(*this, site, "DoDoubleClick", [&](lua_State* L) { return PushFlagsAndPoint(L, flags, point); });
}

bool LuaBackedOverlay::DoContextMenu(const tv::PointF& point, zelui::ui::UI_Node* node) {
  const binding::CallSite site{"the DoContextMenu function", DescribeOverlay, this};
  return TruthOfBound(*this, site, "DoContextMenu", [&](lua_State* L) {
    limner::PushPointF32ToLua(L, point);
    ui::PushNodeOrNil(L, node);
    return 2;
  });
}

std::unique_ptr<tv::Tracker> LuaBackedOverlay::DoAcquireTracker(const tv::PointF& point, bool flag,
                                                                tv::TrackerDragAndDropInterface* dragDrop) {
  const binding::CallSite site{"the DoAcquireTracker function", DescribeOverlay, this};
  std::unique_ptr<tv::Tracker> tracker;
  const binding::LuaRef* function = BoundFunction("DoAcquireTracker");
  if (function == nullptr) return nullptr;
  function->Call(
      site,
      [&](lua_State* L) {
        limner::PushPointF32ToLua(L, point);
        lua_pushboolean(L, flag);
        return dragDrop != nullptr ? 2 + PushDragDropInterfaceToLua(L, dragDrop) : 2;
      },
      1,
      [&tracker](lua_State* L) {
        // Only a tracker userdata that still holds its tracker gives one; the framework owns it
        // from now on, so the userdata lets go of it.
        auto* block = binding::TestUserdata<TrackerBlock>(L, -1, kZelLuaTrackerMetaTableName);
        if (block == nullptr || block->tracker == nullptr) return;
        tracker.reset(block->tracker);
        block->tracker = nullptr;
      });
  return tracker;
}

int LuaBackedOverlay::PushToLua(lua_State* L) {
  auto* block = binding::PushEmptyBlock<OverlayBlock>(L, kZelLuaOverlayMetaTableName, InitLua);
  mUserdata.push_back(block);
  block->overlay = this;
  return 1;
}

int LuaBackedOverlay::InitLua(lua_State* L) {
  binding::OpenModule(L, kZelLuaOverlayMetaTableName, kOverlayMethods, kOverlayClassName, kOverlayFunctions,
                      kOverlayConstants, &kOverlayLifetime);
  SetNameFields(L, {"DoAcquireTracker", "DoContextMenu", "DoDoubleClick"});
  return 1;
}

LuaBackedTracker::LuaBackedTracker(tv::TrackView* trackView, lua_State* L)
    : arx::trackview::Tracker(trackView, true, true), LuaBindery(L) {}

LuaBackedTracker::~LuaBackedTracker() = default;

void LuaBackedTracker::BeginTracking(std::uint8_t flags, const tv::PointF& point, bool) {
  const binding::CallSite site{"the BeginTracking function", DescribeTracker, this};
  if (const binding::LuaRef* function = BoundFunction("BeginTracking"))
    function->Call(site, [&](lua_State* L) { return PushFlagsAndPoint(L, flags, point); });
}

void LuaBackedTracker::ContinueTracking(std::uint8_t flags, const tv::PointF& point) {
  const binding::CallSite site{"the ContinueTracking function", DescribeTracker, this};
  if (const binding::LuaRef* function = BoundFunction("ContinueTracking"))
    function->Call(site, [&](lua_State* L) { return PushFlagsAndPoint(L, flags, point); });
}

void LuaBackedTracker::EndTracking(std::uint8_t flags, const tv::PointF& point, bool flag) {
  const binding::CallSite site{"the EndTracking function", DescribeTracker, this};
  if (const binding::LuaRef* function = BoundFunction("EndTracking"))
    function->Call(site, [&](lua_State* L) {
      PushFlagsAndPoint(L, flags, point);
      lua_pushboolean(L, flag);
      return 3;
    });
}

bool LuaBackedTracker::DoCursor(std::uint8_t flags, const tv::PointF& point) {
  const binding::CallSite site{"the DoCursor function", DescribeTracker, this};
  return TruthOfBound(*this, site, "DoCursor", [&](lua_State* L) { return PushFlagsAndPoint(L, flags, point); });
}

int Tracker::InitLua(lua_State* L) {
  binding::OpenModule(L, kZelLuaTrackerMetaTableName, kTrackerMethods, kTrackerClassName, kTrackerFunctions, nullptr,
                      &kTrackerLifetime);
  SetNameFields(L, {"DoCursor", "BeginTracking", "ContinueTracking", "EndTracking"});
  return 1;
}

int TrackView::InitLua(lua_State* L) {
  return binding::OpenModule(L, kZelLuaTrackViewMetaTableName, kTrackViewMethods, kTrackViewClassName,
                             binding::kNoFunctions);
}

int PushDragDropInterfaceToLua(lua_State* L, tv::TrackerDragAndDropInterface* dragDrop) {
  auto* block = binding::PushEmptyBlock<DragDropBlock>(L, kZelLuaDragDropInterfaceMetaTableName,
                                                       luaopen_zellua_TrackerDragDropInterface);
  if (dragDrop != nullptr) {
    block->notice = dragDrop->NotifyWhenGoing([block] { block->dragDrop = nullptr; });
    block->dragDrop = dragDrop;
  }
  return 1;
}

LuaBackedTracker* zellua_checkTracker(lua_State* L, int index) {
  TrackerBlock* block = binding::OptionalSelf<TrackerBlock>(L, kZelLuaTrackerMetaTableName, index);
  return block != nullptr ? block->tracker : nullptr;
}

TrackViewBlock* zellua_checkTrackView(lua_State* L, int index) {
  return binding::CheckUserdata<TrackViewBlock>(L, index, kZelLuaTrackViewMetaTableName);
}

tv::TrackerDragAndDropInterface* zellua_checkDragDropInterface(lua_State* L, int index) {
  DragDropBlock* block = binding::OptionalSelf<DragDropBlock>(L, kZelLuaDragDropInterfaceMetaTableName, index);
  return block != nullptr ? block->dragDrop : nullptr;
}

}  // namespace zellua::trackview

ZELLUA_OPENER(luaopen_zellua_TrackerDragDropInterface, zellua::trackview::OpenDragDropInterface)
