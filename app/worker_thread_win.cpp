#include "app/worker_thread_win.h"

#include "measure/measure_api_win.h"
#include "measure/worker_state.h"
#include "render/meter_drawer_win.h"

namespace {

HANDLE workerThread = nullptr;

// The worker paints through this step, so measure/ never sees the renderer.
void PaintWithDrawer(void* hwnd, WorkerState* state) { gMeterDrawer.Paint(static_cast<HWND>(hwnd), state); }

}  // namespace

bool StartWorkerThread(HWND window) {
  // Lives until the process ends: the worker may read it to its last cycle.
  auto* state = new WorkerState;
  state->hwnd = window;
  state->paint = &PaintWithDrawer;
  gWorkerState = state;
  workerThread = CreateThread(nullptr, 0, WorkerMain, state, CREATE_SUSPENDED, nullptr);
  if (!workerThread) return false;
  ResumeThread(workerThread);
  return true;
}

void RequestWorkerStop() {
  if (gWorkerState) gWorkerState->RequestStop();
}

bool WaitForWorkerEnd(DWORD timeoutMs) {
  if (!workerThread) return true;
  return WaitForSingleObject(workerThread, timeoutMs) == WAIT_OBJECT_0;
}
