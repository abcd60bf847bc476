/*
 * Keeps the first panel built while none is registered as the instance GetInstance returns, and
 * clears it when that panel dies; panels built meanwhile never take its place. PostBuffer appends
 * output and trims it to its newest kOutputBound bytes without starting mid-character.
 */
#include "zelworkspace/ConsolePanel.h"

namespace zelworkspace {

namespace {
ConsolePanel* gInstance = nullptr;
}

ConsolePanel::ConsolePanel(Workspace* workspace, WorkspaceFrameBase* frame)
    : TabPanel(workspace, frame, kTabType, u"Console") {
  // A second panel built while one is registered leaves the instance as it was.
  if (gInstance == nullptr) gInstance = this;
}

ConsolePanel::~ConsolePanel() {
  if (gInstance == this) gInstance = nullptr;
}

ConsolePanel* ConsolePanel::GetInstance() { return gInstance; }

void ConsolePanel::Out() { ++mOutCalls; }

void ConsolePanel::PostBuffer(const std::string& utf8) {
  mOutput += utf8;
  if (mOutput.size() <= kOutputBound) return;
  std::size_t cut = mOutput.size() - kOutputBound;
  // A UTF-8 continuation byte (10xxxxxx) would begin the output mid-character.
  while (cut < mOutput.size() && (static_cast<unsigned char>(mOutput[cut]) & 0xC0) == 0x80) ++cut;
  mOutput.erase(0, cut);
}

}  // namespace zelworkspace
