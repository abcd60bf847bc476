/*
 * Builder constructor storing the target workspace, two flags and a newly allocated property list.
 */
#include "zelworkspace/WorkspaceBuilder.h"

namespace zelworkspace {

WorkspaceBuilder::WorkspaceBuilder(Workspace* workspace, bool builtIn, bool described)
    : mWorkspace(workspace), mBuiltIn(builtIn), mDescribed(described),
      mPropList(new zelcore::proplist::PropList()) {}

}  // namespace zelworkspace
