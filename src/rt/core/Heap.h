// The heap's pages made present ahead of a burst of allocations.
//
// A page of new heap memory costs a trap the first time it is touched (on
// the virtual machine measured, 9 us each). The first frames of a replay
// (new lines, toasts, a fading text's scratch picture) touched a hundred of
// them in six frames, 0.4 ms of the dearest one.
// `reserveHeap` is called where the program already pauses (a save being
// loaded): it has the heap keep what is freed at its top and blocks below
// 4 MiB, then makes the given bytes of it present in one call, so the
// allocations after it reuse pages already there.
#pragma once

#include <cstddef>

namespace rt {

// Makes about `bytes` of heap present now. Cheap to repeat; does nothing
// where the C library gives no such control.
void reserveHeap(size_t bytes);

// The heap's pages present and not in use right now, as the C library
// counts them (for tests); 0 where it does not say.
size_t heapFreeBytes();

}  // namespace rt
