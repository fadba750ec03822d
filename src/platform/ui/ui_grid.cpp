/*
 * Places child transforms in a grid by index: GetChildList picks and orders them, and Reposition
 * turns each index into a column and row. Layout runs at Start, on a direct call, or in LateUpdate
 * once repositionNow is set, so several changes in one frame can share one pass.
 */
#include "platform/ui/ui_grid.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace brimble {

std::vector<Transform*> UIGrid::GetChildList() const {
  std::vector<Transform*> children;
  for (Transform* child : transform().children())
    if (!hideInactive || child->gameObject().activeSelf()) children.push_back(child);
  // A stable sort keeps children of equal name in their scene order.
  if (sorting == UIGridSorting::Alphabetic)
    std::stable_sort(children.begin(), children.end(),
                     [](const Transform* a, const Transform* b) { return a->gameObject().name < b->gameObject().name; });
  return children;
}

void UIGrid::Reposition() {
  const std::vector<Transform*> children = GetChildList();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const int perLine = maxPerLine > 0 ? maxPerLine : count;
  // Rounds up, so 7 children at 3 per line make 3 lines.
  const int lines = (count + perLine - 1) / perLine;
  const bool rows = arrangement == UIGridArrangement::Horizontal;
  const int columns = rows ? std::min(count, perLine) : lines;
  const int rowCount = rows ? lines : std::min(count, perLine);
  // The first cell sits at the origin for a top-left pivot; other pivots move the whole block.
  const Vector2 pivotFraction = PivotOffset(pivot);
  // Measured between the outer cells' origins: 3 columns of 200 span 400, and a pivot fraction of
  // 0.5 puts them at -200, 0 and 200.
  const float blockWidth = (columns - 1) * cellWidth, blockHeight = (rowCount - 1) * cellHeight;
  const Vector2 shift{-pivotFraction.x * blockWidth, (1.f - pivotFraction.y) * blockHeight};
  for (int i = 0; i < count; ++i) {
    const int along = i % perLine, line = i / perLine;
    const int x = rows ? along : line, y = rows ? line : along;
    const float z = children[static_cast<size_t>(i)]->localPosition().z;
    children[static_cast<size_t>(i)]->SetLocalPosition({shift.x + x * cellWidth, shift.y - y * cellHeight, z});
  }
}

void UIGrid::LateUpdate() {
  if (!repositionNow) return;
  repositionNow = false;
  Reposition();
}

}  // namespace brimble
