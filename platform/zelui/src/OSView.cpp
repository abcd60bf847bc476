/*
 * Turns a view's float rect into the smallest integer rect that covers it, keeping every value
 * within int range.
 */
#include "zelui/OSView.h"

#include <cmath>
#include <limits>

namespace zelui::ui {

namespace {

int Clamped(double value) {
  // NaN becomes 0, and values outside int's range are pinned to its ends before the cast, which
  // would otherwise be undefined.
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

}  // namespace

OS_View::~OS_View() = default;

Rect32 OS_View::UI_GetLocalRect(bool drawnArea) const {
  const RectF rect = UI_GetLocalRectF(drawnArea);
  const double left = std::floor(static_cast<double>(rect.left));
  const double top = std::floor(static_cast<double>(rect.top));
  const double right = std::ceil(static_cast<double>(rect.left) + rect.width);
  const double bottom = std::ceil(static_cast<double>(rect.top) + rect.height);
  // The edges are rounded outward and the size is taken from them: left 1.5 and width 2 give left
  // 1, right ceil(3.5) = 4, width 3.
  return {Clamped(left), Clamped(top), Clamped(right - left), Clamped(bottom - top)};
}

}  // namespace zelui::ui
