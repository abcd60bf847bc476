/*
 * Stands in for the system status bar. One shared bar hands out status items that it holds only
 * weakly, so an item lives only as long as callers keep it. Items lists the ones still alive.
 * Clicking an item sends its action to its target, and popping up a menu records the menu's
 * description in a bounded log. Image::FromData reads only a PNG header's width and height.
 */
#include "os/StatusBar.h"

#include <algorithm>
#include <cstdint>

#include "os/testing.h"

namespace os {

namespace {

zelcore::testing::BoundedLog<std::vector<std::string>>& PoppedUp() {
  static zelcore::testing::BoundedLog<std::vector<std::string>> menus(testing::kPoppedUpMenusBound);
  return menus;
}

// Reads four bytes starting at `at` as an unsigned big-endian number, so {0, 0, 1, 0x2C} gives
// 300. The caller checks that the bytes are there.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::shared_ptr<Image> Image::FromData(const std::string& bytes) {
  auto image = std::make_shared<Image>();
  // A PNG file: the 8-byte signature, then the IHDR chunk (length, "IHDR", width, height).
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // 24 bytes cover the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4). Any
  // other data returns the image just as make_shared built it.
  if (bytes.size() >= 24 && bytes.compare(0, 8, kSignature) == 0 && bytes.compare(12, 4, "IHDR") == 0) {
    image->mWidth = BigEndian32(bytes, 16);
    image->mHeight = BigEndian32(bytes, 20);
  }
  return image;
}

void StatusItem::PerformClick() {
  // With no target or an empty action name, the click does nothing.
  if (mTarget != nullptr && !mAction.empty()) mTarget->PerformAction(mAction, this);
}

void StatusItem::PopUpStatusItemMenu(Menu* menu) {
  // Nobody chooses an item here: the menu is shown, recorded and dismissed.
  if (menu != nullptr) PoppedUp().push_back(DescribeMenu(*menu));
}

StatusBar& StatusBar::SystemStatusBar() {
  static StatusBar bar;
  return bar;
}

std::shared_ptr<StatusItem> StatusBar::StatusItemWithLength(double length) {
  // Items let go since the last one was made leave the list first.
  mItems.erase(std::remove_if(mItems.begin(), mItems.end(), [](const auto& item) { return item.expired(); }),
               mItems.end());
  auto item = std::make_shared<StatusItem>(length);
  mItems.push_back(item);
  return item;
}

std::vector<std::shared_ptr<StatusItem>> StatusBar::Items() const {
  std::vector<std::shared_ptr<StatusItem>> shown;
  for (const auto& held : mItems)
    if (auto item = held.lock()) shown.push_back(std::move(item));
  return shown;
}

struct StatusBarAccess {
  static void Reset(double thickness) {
    // Clearing the weak list frees no item a caller still holds; those items simply stop being
    // listed.
    StatusBar::SystemStatusBar().mItems.clear();
    StatusBar::SystemStatusBar().mThickness = thickness;
  }
  static void SetThickness(double thickness) { StatusBar::SystemStatusBar().mThickness = thickness; }
};

namespace testing {

void SetStatusBarThickness(double thickness) { StatusBarAccess::SetThickness(thickness); }

void ResetStatusBar() {
  StatusBarAccess::Reset(22);
  // The menu log is emptied too, so each test starts with no popped-up menus.
  PoppedUp().clear();
}

const zelcore::testing::BoundedLog<std::vector<std::string>>& PoppedUpMenus() { return PoppedUp(); }

}  // namespace testing

}  // namespace os
