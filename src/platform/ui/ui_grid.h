#pragma once
// UIGrid: lays its children out in cells, row by row (or column by column), in name order when sorted.
// Call Reposition() (or set repositionNow) after adding or removing children.

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

enum class UIGridArrangement : uint8_t { Horizontal, Vertical };
enum class UIGridSorting : uint8_t { None, Alphabetic };

class UIGrid : public Component {
 public:
  UIGridArrangement arrangement = UIGridArrangement::Horizontal;
  UIGridSorting sorting = UIGridSorting::None;
  float cellWidth = 200;
  float cellHeight = 200;
  int maxPerLine = 0;       // 0: one line
  bool hideInactive = true;  // inactive children take no cell
  UIPivot pivot = UIPivot::TopLeft;  // where the block of cells sits around the grid's origin
  bool repositionNow = false;

  // The children that take cells, in cell order.
  std::vector<Transform*> GetChildList() const;
  void Reposition();

  void Start() override { Reposition(); }
  void LateUpdate() override;
};

}  // namespace brimble
