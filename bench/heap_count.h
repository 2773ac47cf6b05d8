#pragma once
// Heap allocations made by the benchmark program so far (every operator new).
long HeapAllocations();
