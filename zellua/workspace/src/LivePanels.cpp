/*
 * One process-wide map, made on first use, holds panels by id. Adding a panel under a taken id
 * replaces the earlier entry, and an unknown id finds null.
 */
#include "LivePanels.h"

#include <map>

namespace zellua::workspace {

namespace {

std::map<std::int32_t, TabPanel*>& LiveMap() {
  static std::map<std::int32_t, TabPanel*> live;
  return live;
}

}  // namespace

void AddLivePanel(TabPanel* panel) { LiveMap()[panel->GetID()] = panel; }
void RemoveLivePanel(std::int32_t id) { LiveMap().erase(id); }
TabPanel* FindLivePanel(std::int32_t id) {
  const auto found = LiveMap().find(id);
  return found != LiveMap().end() ? found->second : nullptr;
}

}  // namespace zellua::workspace
