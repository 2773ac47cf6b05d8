/*
 * Defines the shared pause flag, initially clear, and the block pointer, initially null.
 */
#include "measure/worker_state.h"

std::atomic<bool> moveSizeInProgress{false};
WorkerState* gWorkerState = nullptr;
