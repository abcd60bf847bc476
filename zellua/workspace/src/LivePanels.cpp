#include "LivePanels.h"

#include <map>

namespace zellua::workspace {

namespace {

struct LiveEntry {
  TabPanel* panel;
  LuaBackedTabPanelBase* base;
};

std::map<std::int32_t, LiveEntry>& LiveMap() {
  static std::map<std::int32_t, LiveEntry> live;
  return live;
}

}  // namespace

void AddLivePanel(TabPanel* panel, LuaBackedTabPanelBase* base) { LiveMap()[panel->GetID()] = {panel, base}; }
void RemoveLivePanel(std::int32_t id) { LiveMap().erase(id); }
TabPanel* FindLivePanel(std::int32_t id) {
  const auto found = LiveMap().find(id);
  return found != LiveMap().end() ? found->second.panel : nullptr;
}

}  // namespace zellua::workspace
