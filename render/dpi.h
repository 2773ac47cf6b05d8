#pragma once
// The screen's DPI, kept by the main window (96 before any window exists) and
// read by the drawing code and every window that scales its own layout.
#include <atomic>

extern std::atomic<int> dpiX;
extern std::atomic<int> dpiY;
extern std::atomic<float> dpiScale;
