#pragma once
// The console panel: where a developer types console commands and reads their output.
#include <cstddef>
#include <string>

#include "zelworkspace/Workspace.h"

namespace zelworkspace {

class ConsolePanel : public TabPanel {
 public:
  static constexpr const char* kTabType = "ConsolePanel";
  // The output keeps its newest kOutputBound bytes, as a console keeps a scrollback: far more
  // than any test writes, and no more however long the program runs.
  static constexpr std::size_t kOutputBound = 1 << 20;

  // A panel of no workspace, or of the workspace and frame.
  ConsolePanel() : ConsolePanel(nullptr, nullptr) {}
  ConsolePanel(Workspace* workspace, WorkspaceFrameBase* frame);

  // The open console panel, or null when none is open.
  static ConsolePanel* GetInstance();

  // Brings the panel forward for output.
  void Out();
  // Appends UTF-8 text to the panel's output; beyond the bound the oldest text goes, cut before a
  // whole character.
  void PostBuffer(const std::string& utf8);

  const std::string& Output() const { return mOutput; }
  int OutCalls() const { return mOutCalls; }

 protected:
  ~ConsolePanel() override;

 private:
  std::string mOutput;
  int mOutCalls = 0;
};

class ConsolePanelTabCreator : public TabCreator {
 public:
  ConsolePanelTabCreator() : TabCreator(ConsolePanel::kTabType) {}
  TabPanelP CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) override {
    return TabPanelP(new ConsolePanel(workspace, frame));
  }
};

}  // namespace zelworkspace
