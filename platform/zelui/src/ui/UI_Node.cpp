/*
 * Builds the node tree and routes events, drawing, cursor and timer calls through it. Each node's
 * container holds counted references to its children, and every container operation keeps each
 * child's raw parent pointer in step with the list it sits in. Each dispatch first tries an
 * installed hook and falls back to the node's own handler, which here only counts the call in the
 * node's record. The keyboard focus and the listener are file-wide globals shared by all nodes;
 * the listener falls back to the node manager on the first GetNodeListener unless one was set.
 * HoldDuringDispatch pins a node for any call that runs hooks able to drop its last reference.
 */
#include "zelui/ui/UI_Node.h"

#include <algorithm>
#include <utility>

#include "zelui/NodeManager.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/NodeTesting.h"
#include "zelui/ui/OS_Window.h"

namespace zelui::ui {

namespace {

// The node manager until another listener is set (tests set their own, or none).
UI_NodeListener* gListener = nullptr;
// Tells "never set" from "set to null", so a test that sets no listener is not handed the manager
// later.
bool gListenerSet = false;
// The node holding the keyboard focus; cleared when it dies.
UI_Node* gFocus = nullptr;

bool ValidIndex(std::ptrdiff_t index, std::ptrdiff_t size) { return index >= 0 && index < size; }

// The offset of the node's own coordinates from the root's: its origin and every ancestor's
// but the root's.
PointF OffsetFromRoot(const UI_Node* node) {
  PointF offset;
  // Stops before the root, so the root's own origin is left out: a node at (10,5) in a parent at
  // (3,4) under the root gives (13,9).
  for (; node != nullptr && node->UI_GetParentNode() != nullptr; node = node->UI_GetParentNode()) {
    const RectF rect = node->UI_GetLocalRectF(false);
    offset.x += rect.left;
    offset.y += rect.top;
  }
  return offset;
}

}  // namespace

UI_NodeP HoldDuringDispatch(UI_Node* node) {
  // Only a node that some counted reference already holds gets a new one; with a count of zero the
  // hold is empty and cannot be the reference that lets the node go.
  return node != nullptr && node->RefCount() > 0 ? UI_NodeP(node) : UI_NodeP();
}

// The container.

UI_Node* UI_NodeContainer::ChildGet(std::ptrdiff_t index) const {
  // Negative or too large indices give null rather than touching the list.
  return ValidIndex(index, ChildSize()) ? mChildren[static_cast<std::size_t>(index)].get() : nullptr;
}

bool UI_NodeContainer::ChildPushBack(UI_Node* child) {
  // Refuses null, the owner itself and any ancestor of the owner, since each would make a cycle; a
  // child already here is moved to the back.
  if (child == nullptr || child == mOwner || child->UI_IsAncestorOf(mOwner)) return false;
  // Holds the child between leaving its old list and joining this one, where the old list may have
  // had its only reference.
  const UI_NodeP keep(child);
  if (UI_Node* oldParent = child->mParent) {
    auto& siblings = oldParent->mContainer.mChildren;
    // A set parent pointer means the old list holds the child, so the find lands on it.
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
  }
  child->mParent = mOwner;
  mChildren.push_back(keep);
  return true;
}

void UI_NodeContainer::ChildRemove(UI_Node* child) {
  // Nodes that are not this owner's children are ignored.
  if (child == nullptr || child->mParent != mOwner) return;
  // Keeps the child alive until its parent pointer is cleared, as the erase may drop its last
  // reference.
  const UI_NodeP keep(child);
  mChildren.erase(std::find(mChildren.begin(), mChildren.end(), keep));
  child->mParent = nullptr;
}

void UI_NodeContainer::ChildSwapOrder(std::ptrdiff_t first, std::ptrdiff_t second) {
  // Either index out of range changes nothing; equal indices leave the list as it was.
  if (!ValidIndex(first, ChildSize()) || !ValidIndex(second, ChildSize())) return;
  std::swap(mChildren[static_cast<std::size_t>(first)], mChildren[static_cast<std::size_t>(second)]);
}

void UI_NodeContainer::ChildMove(std::ptrdiff_t from, std::ptrdiff_t to) {
  if (!ValidIndex(from, ChildSize()) || !ValidIndex(to, ChildSize())) return;
  // The target index is in the final list: [A,B,C] moved from 0 to 2 gives [B,C,A].
  UI_NodeP child = std::move(mChildren[static_cast<std::size_t>(from)]);
  mChildren.erase(mChildren.begin() + from);
  mChildren.insert(mChildren.begin() + to, std::move(child));
}

void UI_NodeContainer::DeleteChildren() {
  // The list is emptied before any child can die, so a dying child finds a consistent parent.
  std::vector<UI_NodeP> children;
  children.swap(mChildren);
  // Survivors held elsewhere no longer point back; the references go when the local list leaves
  // scope.
  for (const UI_NodeP& child : children) child->mParent = nullptr;
}

// The flag is ignored; only the name is kept.
void UI_NodeContainer::SetThemeName(const zelcore::UTF16String& name, bool) { mThemeName = name; }

// The listener's defaults: nothing scheduled, nothing routed.

void UI_NodeListener::NodeTimerInstalled(UI_Node&, int, float) {}
void UI_NodeListener::NodeTimerRemoved(UI_Node&, int) {}
void UI_NodeListener::NodeDying(UI_Node&) {}
bool UI_NodeListener::RouteMouseEvent(UI_Node*, const MouseEvent&) { return false; }
bool UI_NodeListener::RouteKeyboardEvent(UI_Node*, const KeyboardEvent&) { return false; }
bool UI_NodeListener::RouteCursor(UI_Node*, const PointF&, ModifierFlags, bool&) { return false; }

// The node.

UI_Node::UI_Node() : mContainer(this), mRecord(std::make_unique<testing::NodeRecord>()) {}

// The listener hears of the death first, while the node is still whole, and the focus is dropped
// so the focus node never names a dead node.
UI_Node::~UI_Node() {
  if (UI_NodeListener* listener = GetNodeListener()) listener->NodeDying(*this);
  if (gFocus == this) gFocus = nullptr;
  // Children that live on elsewhere lose their parent; the counted references go with the list.
  for (const UI_NodeP& child : mContainer.mChildren) child->mParent = nullptr;
}

// Null is allowed and sticks: GetNodeListener then answers null.
void UI_Node::SetNodeListener(UI_NodeListener* listener) {
  gListener = listener;
  gListenerSet = true;
}

UI_NodeListener* UI_Node::GetNodeListener() {
  if (!gListenerSet) SetNodeListener(UI_NodeManager::Get());
  return gListener;
}

// A parentless node answers null, not itself.
UI_Node* UI_Node::UI_GetRootNode() const {
  UI_Node* root = mParent;
  while (root != nullptr && root->mParent != nullptr) root = root->mParent;
  return root;
}

std::ptrdiff_t UI_Node::UI_GetIndex() const {
  // A parentless node answers -1; otherwise the parent's list holds this node, so the result is
  // its position.
  if (mParent == nullptr) return -1;
  const auto& siblings = mParent->mContainer.mChildren;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const UI_NodeP& n) { return n.get() == this; });
  return it - siblings.begin();
}

bool UI_Node::UI_IsAncestorOf(const UI_Node* node) const {
  // Starts at the node's parent, so no node is its own ancestor, and null answers false.
  for (const UI_Node* n = node ? node->mParent : nullptr; n != nullptr; n = n->mParent)
    if (n == this) return true;
  return false;
}

// The flag is ignored.
RectF UI_Node::UI_GetLocalRectF(bool) const { return mLocalRect; }

void UI_Node::UI_SetLocalRectF(const RectF& rect) {
  const UI_NodeP hold = HoldDuringDispatch(this);
  // Only a change of size notifies: moving (0,0,10,10) to (5,5,10,10) calls nothing.
  const bool resized = rect.width != mLocalRect.width || rect.height != mLocalRect.height;
  // Stored before the notification so the hook sees the new rectangle.
  mLocalRect = rect;
  if (resized) UI_SizeChanged(rect);
}

void UI_Node::UI_SizeChanged(const RectF&) {
  if (!mSizeChanged) return;
  const UI_NodeP hold = HoldDuringDispatch(this);
  // A copy, because the hook may replace itself while it runs.
  const SizeChangedFunction function = mSizeChanged;
  function(this);
}

PointF UI_Node::UI_LocalToGlobalF(const PointF& point) const {
  const PointF offset = OffsetFromRoot(this);
  return {point.x + offset.x, point.y + offset.y};
}

RectF UI_Node::UI_LocalToGlobalF(const RectF& rect) const {
  // Only the origin moves; width and height stay as given.
  const PointF origin = UI_LocalToGlobalF(PointF{rect.left, rect.top});
  return {origin.x, origin.y, rect.width, rect.height};
}

PointF UI_Node::UI_GlobalToLocalF(const PointF& point) const {
  // The inverse of UI_LocalToGlobalF, subtracting the same offset from the root.
  const PointF offset = OffsetFromRoot(this);
  return {point.x - offset.x, point.y - offset.y};
}

RectF UI_Node::UI_GlobalToLocalF(const RectF& rect) const {
  const PointF origin = UI_GlobalToLocalF(PointF{rect.left, rect.top});
  return {origin.x, origin.y, rect.width, rect.height};
}

void UI_Node::UI_SetToolTip(const zelcore::UTF16String& text, float width) {
  mToolTip = text;
  mToolTipWidth = width;
}

void UI_Node::UI_Invalidate(const Rect32* rect, int flags) {
  ++mRecord->invalidations;
  // A null rectangle is recorded as nullopt.
  mRecord->lastInvalidRect = rect ? std::optional<Rect32>(*rect) : std::nullopt;
  mRecord->lastInvalidFlags = flags;
}

void UI_Node::UI_UpdateNow(std::uint32_t flags) {
  ++mRecord->updates;
  mRecord->lastUpdateFlags = flags;
}

limner::SupplierInterface* UI_Node::UI_GetDrawSupplier() const {
  // The nearest window at or above this node that has a supplier wins; without one the manager's
  // default is used.
  for (const UI_Node* node = this; node != nullptr; node = node->mParent)
    if (const auto* window = dynamic_cast<const OS_Window*>(node))
      if (limner::SupplierInterface* supplier = window->UI_GetWindowDrawSupplier()) return supplier;
  return UI_NodeManager::Get()->GetDefaultSupplier();
}

SizeF UI_Node::UI_GetRecommendedSize(limner::Limner&) const { return mRecommendedSize; }

bool UI_Node::UI_IsMouseOver(bool includeChildren) const {
  // The node's own flag answers first; with includeChildren any descendant at any depth counts.
  if (mMouseOver) return true;
  if (!includeChildren) return false;
  for (const UI_NodeP& child : mContainer.mChildren)
    if (child->UI_IsMouseOver(true)) return true;
  return false;
}

// Hooks.

void UI_Node::UI_InstallSizeChangedNotifyFunction(SizeChangedFunction function) { mSizeChanged = std::move(function); }
void UI_Node::UI_SetCustomPreMouseEventFunction(MouseEventFunction function) { mPreMouseEvent = std::move(function); }
void UI_Node::UI_SetCustomMouseEventFunction(MouseEventFunction function) { mMouseEvent = std::move(function); }
void UI_Node::UI_SetCustomKeyboardEventFunction(KeyboardEventFunction function) {
  mKeyboardEvent = std::move(function);
}
void UI_Node::UI_SetCustomDrawFunction(DrawFunction function) { mDraw = std::move(function); }
void UI_Node::UI_SetCustomDoCursorFunction(DoCursorFunction function) { mDoCursor = std::move(function); }
void UI_Node::InstallFocusChangedFunction(FocusChangedFunction function) { mFocusChanged = std::move(function); }

// Events. Each hook is copied before it is called: a hook may replace itself while it runs.

bool UI_Node::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) {
  const UI_NodeP hold = HoldDuringDispatch(this);
  const UI_NodeP holdTarget = HoldDuringDispatch(target);
  // The pre-hook is asked before the hook; the first that sets handled decides, even when its
  // answer is false, and the own handler then never runs.
  for (const MouseEventFunction* slot : {&mPreMouseEvent, &mMouseEvent}) {
    if (!*slot) continue;
    const MouseEventFunction function = *slot;
    bool handled = false;
    const bool result = function(target, event, handled);
    if (handled) return result;
  }
  return UI_HandleMouseEvent(target, event);
}

bool UI_Node::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) {
  const UI_NodeP hold = HoldDuringDispatch(this);
  const UI_NodeP holdTarget = HoldDuringDispatch(target);
  if (mKeyboardEvent) {
    const KeyboardEventFunction function = mKeyboardEvent;
    bool handled = false;
    const bool result = function(target, event, handled);
    if (handled) return result;
  }
  return UI_HandleKeyboardEvent(target, event);
}

bool UI_Node::UI_DoCursor(const PointF& where, ModifierFlags modifiers) {
  const UI_NodeP hold = HoldDuringDispatch(this);
  if (mDoCursor) {
    const DoCursorFunction function = mDoCursor;
    bool handled = false;
    const bool result = function(this, where, modifiers, handled);
    if (handled) return result;
  }
  return UI_HandleCursor(where, modifiers);
}

bool UI_Node::UI_DoDraw(limner::Limner& context) {
  const UI_NodeP hold = HoldDuringDispatch(this);
  if (mDraw) {
    const DrawFunction function = mDraw;
    // A hook that returns true replaces the own drawing; one that returns false draws before it.
    if (function(this, context)) return true;
  }
  UI_Draw(context);
  return false;
}

bool UI_Node::UI_HandleMouseEvent(UI_Node*, const MouseEvent&) {
  // The own handlers only count the call and report it unhandled.
  ++mRecord->ownMouseEvents;
  return false;
}

bool UI_Node::UI_HandleKeyboardEvent(UI_Node*, const KeyboardEvent&) {
  ++mRecord->ownKeyboardEvents;
  return false;
}

bool UI_Node::UI_HandleCursor(const PointF&, ModifierFlags) {
  ++mRecord->ownCursorCalls;
  return false;
}

void UI_Node::UI_Draw(limner::Limner&) { ++mRecord->draws; }

// Focus.

bool UI_Node::UI_GainKeyboardFocus(int reason) {
  // Refused when the node does not want focus or is disabled; a node already focused answers true
  // without any notification.
  if (!UI_WantsKeyboardFocus() || mDisabled) return false;
  if (gFocus == this) return true;
  const UI_NodeP hold = HoldDuringDispatch(this);
  UI_Node* loser = gFocus;
  // The losing node's hook may drop its last reference, so it is held too.
  const UI_NodeP holdLoser = HoldDuringDispatch(loser);
  // Set before either notification, so both hooks already see the new focus; the loser is told
  // before the gainer.
  gFocus = this;
  if (loser != nullptr) loser->NotifyFocusChanged(reason);
  NotifyFocusChanged(reason);
  // A focus-change function may have moved the focus on.
  return gFocus == this;
}

bool UI_Node::UI_HasKeyboardFocus(bool includeDescendants) const {
  if (gFocus == nullptr) return false;
  // With includeDescendants a focused node anywhere below this one counts.
  return gFocus == this || (includeDescendants && UI_IsAncestorOf(gFocus));
}

UI_Node* UI_Node::UI_GetKeyboardFocusNode() { return gFocus; }

void UI_Node::NotifyFocusChanged(int reason) {
  if (!mFocusChanged) return;
  const FocusChangedFunction function = mFocusChanged;
  function(this, reason);
}

// Timers.

void UI_Node::UI_InstallTimer(float interval, int id) {
  // Installing an id again replaces its interval and tells the listener again.
  mTimers[id] = interval;
  if (UI_NodeListener* listener = GetNodeListener()) listener->NodeTimerInstalled(*this, id, interval);
}

void UI_Node::UI_RemoveTimer(int id, bool) {
  // An id with no timer is ignored and the listener hears nothing.
  if (mTimers.erase(id) == 0) return;
  if (UI_NodeListener* listener = GetNodeListener()) listener->NodeTimerRemoved(*this, id);
}

void UI_Node::UI_InstallTimerNotifyFunction(TimerNotifyFunctionP function) {
  // Null pointers and empty functions are ignored; a pointer already installed is not added twice.
  if (!function || !*function) return;
  if (std::find(mTimerNotifyFunctions.begin(), mTimerNotifyFunctions.end(), function) != mTimerNotifyFunctions.end())
    return;
  mTimerNotifyFunctions.push_back(std::move(function));
}

void UI_Node::UI_RemoveTimerNotifyFunction(const TimerNotifyFunctionP& function) {
  // Matches by pointer, so only that very function object is removed.
  mTimerNotifyFunctions.erase(std::remove(mTimerNotifyFunctions.begin(), mTimerNotifyFunctions.end(), function),
                              mTimerNotifyFunctions.end());
}

bool UI_Node::UI_DoTimerNotify(int id) {
  // The functions asked are the ones installed when the timer fired, less any removed meanwhile.
  const std::vector<TimerNotifyFunctionP> functions = mTimerNotifyFunctions;
  for (const TimerNotifyFunctionP& function : functions) {
    const bool stillInstalled = std::find(mTimerNotifyFunctions.begin(), mTimerNotifyFunctions.end(), function) !=
                                mTimerNotifyFunctions.end();
    // The first function that answers true stops the round; later ones are not asked.
    if (stillInstalled && (*function)(id)) return true;
  }
  return false;
}

bool UI_Node::DispatchTimer(int id) {
  // False only when no timer has the id; otherwise true whatever the notify functions answered.
  if (!UI_HasTimer(id)) return false;
  const UI_NodeP hold = HoldDuringDispatch(this);
  UI_DoTimerNotify(id);
  return true;
}

}  // namespace zelui::ui
