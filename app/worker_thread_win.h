#pragma once
// The worker thread's life as the window sees it: created with the window,
// asked to stop when it is destroyed, waited for before the log is closed.
#include <windows.h>

// Builds the one WorkerState for `window` and starts WorkerMain on it
// (created suspended, then resumed). False when the thread cannot be created.
bool StartWorkerThread(HWND window);
// Sets stopRequested under stopMutex; the worker ends after its cycle.
void RequestWorkerStop();
// Waits at most `timeoutMs` for the worker to return; true when it has (or
// never ran).
bool WaitForWorkerEnd(DWORD timeoutMs);
