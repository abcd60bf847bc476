// The command chain: the current command handler, then the application's own.
#include <vector>

#include "arx/app/App.h"
#include "arx/testing.h"
#include "arx/uisupport/CommandHandler.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/UI_Node.h"
#include "zelworkspace/TabPanel.h"

namespace arx::uisupport {

namespace {

// A function-local static, built on first use: CallCommandChain appends to it and the testing
// functions read or clear it; only the newest kChainedCommandsBound entries are kept.
zelcore::testing::BoundedLog<testing::ChainedCommand>& Chained() {
  static zelcore::testing::BoundedLog<testing::ChainedCommand> commands(testing::kChainedCommandsBound);
  return commands;
}

// The handlers the chain offers a command to, in order: the current one, then the
// application's, each once.
std::vector<CommandHandler*> ChainHandlers() {
  std::vector<CommandHandler*> handlers;
  if (auto* current = dynamic_cast<CommandHandler*>(CommandHandlerBase::GetCurrentCommandHandler()))
    handlers.push_back(current);
  auto* application = dynamic_cast<CommandHandler*>(app::App::GetApp());
  // The application is left out when it already is the current handler, so no handler is asked
  // twice; with the application current, the chain has one entry.
  if (application != nullptr && (handlers.empty() || handlers.front() != application))
    handlers.push_back(application);
  return handlers;
}

// Asks each handler of the chain until one answers; a handler that is a UI node (a tab panel)
// is held while it works.
template <typename Ask>
bool WalkChain(Ask ask) {
  for (CommandHandler* handler : ChainHandlers()) {
    // dynamic_cast gives null for a handler that is no UI node; each hold ends before the next
    // handler is asked.
    const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(dynamic_cast<zelui::ui::UI_Node*>(handler));
    // The first handler returning true ends the walk; the later ones are not asked.
    if (ask(*handler)) return true;
  }
  return false;
}

}  // namespace

bool CommandHandlerBase::CallCommandChain(int commandId) {
  const bool handled = WalkChain([commandId](CommandHandler& handler) { return handler.HandleCommand(commandId); });
  // Every offered command is logged, handled or not, once the walk is over.
  Chained().push_back({commandId, handled});
  return handled;
}

bool CommandHandlerBase::CallEnablementChain(int commandId, bool& enabled, bool& checked,
                                             zelcore::UTF16String& menuText) {
  // The same outs go to each handler in turn, so a handler that declines sees what earlier ones
  // left in them.
  if (WalkChain([&](CommandHandler& handler) { return handler.CommandEnabled(commandId, enabled, checked, menuText); }))
    return true;
  // With no answer, enabled and checked are cleared, while menuText keeps whatever the handlers
  // left in it.
  enabled = false;
  checked = false;
  return false;
}

}  // namespace arx::uisupport

namespace arx::testing {

const zelcore::testing::BoundedLog<ChainedCommand>& ChainedCommands() { return uisupport::Chained(); }
void ResetChainedCommands() { uisupport::Chained().clear(); }

CommandEnablement AskCommandEnabled(uisupport::CommandHandler& handler, int commandId, const CommandEnablement& start) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(dynamic_cast<zelui::ui::UI_Node*>(&handler));
  // The outs start from start's values; its handled field is overwritten with the handler's
  // answer.
  CommandEnablement answer = start;
  answer.handled = handler.CommandEnabled(commandId, answer.enabled, answer.checked, answer.text);
  return answer;
}

CommandEnablement AskPanelCommandEnabled(zelworkspace::TabPanel& panel, int commandId,
                                         const CommandEnablement& start) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  // A panel that does not derive from CommandHandler gives null: it answers as unhandled, with
  // start's outs unchanged.
  auto* handler = dynamic_cast<uisupport::CommandHandler*>(&panel);
  if (handler == nullptr) {
    CommandEnablement answer = start;
    answer.handled = false;
    return answer;
  }
  return AskCommandEnabled(*handler, commandId, start);
}

bool AskPanelHandleCommand(zelworkspace::TabPanel& panel, int commandId) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  auto* handler = dynamic_cast<uisupport::CommandHandler*>(&panel);
  // The hold above lasts through HandleCommand, so the panel stays held while the command runs.
  return handler != nullptr && handler->HandleCommand(commandId);
}

CommandEnablement AskChainCommandEnabled(int commandId, const CommandEnablement& start) {
  CommandEnablement answer = start;
  // Unlike a single handler's answer, an unanswered chain gives enabled and checked false,
  // whatever start held.
  answer.handled =
      uisupport::CommandHandlerBase::CallEnablementChain(commandId, answer.enabled, answer.checked, answer.text);
  return answer;
}

}  // namespace arx::testing
