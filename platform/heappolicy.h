#pragma once
// How the program's heap treats memory it frees. By default the C library
// hands large blocks back to the system as soon as they are freed, so the
// next polygon operation, buffer or triangulation of the same size pays a
// page fault for every page it touches again (on a 100k-vertex overlay that
// is most of its time). Tyxmain keeps what it frees instead: blocks up to
// 32 MB come from the heap, and up to 512 MB freed at its top stays there
// for the next command. The idle program holds no more for it: what a load
// frees it reuses for the document.

namespace platform {

// Sets the policy for the whole process; call once at start-up, before
// other threads run.
void keepFreedMemory();

}  // namespace platform
