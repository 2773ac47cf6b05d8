#pragma once
// One frame: the meter tree built from the samples, laid out and drawn, the
// frame counted and, in debug mode, the overlay below the gauges.
#include "measure/worker_state.h"
#include "render/canvas.h"
#include "render/drawer_state.h"

struct DpiValues {
  int x = 96;
  int y = 96;
  float scale = 1.0f;  // x / 96
};

// The window's clear colour, 10/255 per channel.
inline constexpr ColorF kClearColor{0.0392157f, 0.0392157f, 0.0392157f, 1};

// Composes the frame for a window of width x height pixels. Runs with the
// drawing lock and the sample lock held, once two network samples exist.
void DrawFrame(DrawerState& drawer, Canvas& canvas, const WorkerState& state, float width, float height,
               const DpiValues& dpi);

// One paint on a surface that exists: begin, clear, the frame when the
// samples allow one, end, and the paint's duration into drawTimes. Takes the
// sample lock of `state` (which may be null) itself.
FrameEnd PaintFrame(DrawerState& drawer, Canvas& canvas, WorkerState* state, float width, float height,
                    const DpiValues& dpi);
