#pragma once
// WM_SIZING: while the width changes, the height follows the meter grid.

struct SizingRect {
  int left, top, right, bottom;
};

constexpr int kSizingEdgeLeft = 1;   // WMSZ_LEFT
constexpr int kSizingEdgeRight = 2;  // WMSZ_RIGHT

// Logs "Updating %d: width=%d, height=%d"; for the left or right edge sets
// bottom = top + heightForWidth(width). Other edges keep the proposal.
void ApplySizingRule(int edge, SizingRect& rect, int (*heightForWidth)(int));
