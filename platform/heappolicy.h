#pragma once
// How the program's heap treats memory it frees. By default the C library
// hands large blocks back to the system as soon as they are freed, so the
// next polygon operation, buffer or triangulation of the same size pays a
// page fault for every page it touches again (on a 100k-vertex overlay that
// is most of its time). Tyxmain keeps what it frees instead: blocks up to
// 32 MB come from the heap, and up to 512 MB freed at its top stays there
// for the next command. The idle program holds no more for it: what a load
// frees it reuses for the document.

#include <cstddef>

namespace platform {

// Sets the policy for the whole process; call once at start-up, before
// other threads run.
void keepFreedMemory();

// Lays out room for `bytes` in the calling thread's own heap and asks the
// system to back it with huge pages (2 MB) where it gives them on request;
// of it only the few small pages the C library keeps its notes in are
// touched here. A fresh page costs a fault, several
// microseconds each on a loaded machine, and a thread that makes a polygon
// operation of a million vertices in a heap of its own touches tens of
// thousands of them the first time; in huge pages that is a few dozen, and
// the room laid out at once lets each fault take a whole huge page where a
// heap opened bit by bit would take small ones at its edge. For the threads
// kept for such work (calc/keptthread.h), called once as each starts, after
// keepFreedMemory(): the main thread's heap, which holds the document, is
// left as it is. Does nothing where the heap is laid out otherwise.
void adviseHugePagesForThreadHeap(std::size_t bytes);

// Asks the system to back the whole huge pages (2 MB) inside [memory,
// memory + bytes) with huge pages where it gives them on request: for
// memory about to be written all through, which the heap otherwise has
// made a small page at a time, one fault each (under a virtual machine
// each may also wait for the host). A hint: nothing happens where the
// system does not offer it.
void adviseHugePages(void *memory, std::size_t bytes);

}  // namespace platform
