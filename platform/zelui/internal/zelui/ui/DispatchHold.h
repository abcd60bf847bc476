#pragma once
// What the stand-ins share about nodes beyond the UI framework's interface; only their own sources
// see it. The system's code holds a node by its counted reference, UI_NodeP.
#include "zelui/ui/UI_Node.h"

namespace zelui::ui {

// A counted reference that keeps the node alive through a dispatch; empty for a null node or
// one that no counted reference holds yet (one still being built), which counting here would
// delete at the end of the dispatch.
UI_NodeP HoldDuringDispatch(UI_Node* node);

}  // namespace zelui::ui
