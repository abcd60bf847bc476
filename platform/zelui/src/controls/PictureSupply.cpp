/*
 * Asks the supply function for an image for the given state flags, passing a message that names
 * the control, and returns the image the function set; without a function it returns null.
 */
#include "zelui/controls/PictureSupply.h"

#include "zelui/ui/DispatchHold.h"

namespace zelui::controls {

UI_PictureSupplyClient::~UI_PictureSupplyClient() = default;

limner::ImageP UI_PictureSupplyClient::RequestImage(std::uint32_t stateFlags) {
  if (!mSupply) return nullptr;
  auto* control = dynamic_cast<ui::UI_Node*>(this);
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(control);
  UI_PictureSupplyMessage message(control, stateFlags);
  const ImageSupplyFunction supply = mSupply;
  supply(message);
  return message.GetImage();
}

}  // namespace zelui::controls
