/*
 * Keeps the workspace names a provider lists and the one current name; Initialize fills them,
 * taking the first name as current. SwitchToWorkspace asks the provider for a builder for the name
 * and, only when it gets one, keeps it as the layout and makes the name current.
 */
#include "zelworkspace/Manager.h"

namespace zelworkspace {

Manager::Manager(Workspace* workspace, const zelcore::UTF16String& userDir, const zelcore::UTF16String& modifiedDir,
                 const zelcore::UTF16String& factoryDir, WorkspaceProviderBase* provider, bool readOnly)
    : mWorkspace(workspace), mDirs{userDir, modifiedDir, factoryDir}, mProvider(provider) {
  // Nothing is saved here, so read-only changes nothing.
  (void)readOnly;
}

void Manager::Initialize() {
  mNames.clear();
  // Without a provider the names stay empty and the current name is empty.
  if (mProvider != nullptr) mProvider->GetWorkspaces(mNames);
  mCurrent = mNames.empty() ? zelcore::UTF16String() : mNames.front();
}

bool Manager::SwitchToWorkspace(const zelcore::UTF16String& name) {
  if (mProvider == nullptr) return false;
  // The returned builder is owned here from now on.
  std::unique_ptr<WorkspaceBuilder> builder(mProvider->GetWorkspaceBuilder(name, mWorkspace));
  // On failure the layout and current name stay as they were.
  if (!builder) return false;
  mLayout = std::move(builder);
  mCurrent = name;
  return true;
}

}  // namespace zelworkspace
