/*
 * Keeps the window height tied to its width while a side edge is dragged, moving only the bottom.
 */
#include "app/sizing_rule.h"

#include "diag/logger.h"

void ApplySizingRule(int edge, SizingRect& rect, int (*heightForWidth)(int)) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  Logger::Print(L"Updating %d: width=%d, height=%d", edge, width, height);
  if (edge == kSizingEdgeLeft || edge == kSizingEdgeRight) rect.bottom = rect.top + heightForWidth(width);
}
