// The nodes whose constructor or destructor runs code that may hold them.
#include <algorithm>
#include <vector>

#include "zellua/ui/ControlBindings.h"

namespace zellua::ui {

namespace {

// Never destroyed: nodes may die during the process's own teardown.
std::vector<const UI_Node*>& Uncounted() {
  static auto* nodes = new std::vector<const UI_Node*>;
  return *nodes;
}

}  // namespace

UncountedNode::UncountedNode(const UI_Node* node) : mNode(node) { Uncounted().push_back(node); }

UncountedNode::~UncountedNode() {
  auto& nodes = Uncounted();
  nodes.erase(std::find(nodes.begin(), nodes.end(), mNode));
}

bool UncountedNode::Contains(const UI_Node* node) {
  const auto& nodes = Uncounted();
  return !nodes.empty() && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace zellua::ui
