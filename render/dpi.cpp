/*
 * Starts the shared DPI values at 96, which is scale 1.
 */
#include "render/dpi.h"

std::atomic<int> dpiX{96};
std::atomic<int> dpiY{96};
std::atomic<float> dpiScale{1.0f};
