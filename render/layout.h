#pragma once
// The window height that the meter grid needs for a width.
// (The grid layout fills this in; until then the stored height is kept.)

// The height of the main window for `width` pixels, from the settings record,
// the processor count and the fixed drives decided at start.
int ComputeWindowHeight(int width);
