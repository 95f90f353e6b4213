#pragma once

namespace qb::cli {

// On Linux with glibc: starts the program again, once and at once, with the
// heap on large pages (malloc's tunables hugetlb=1 and a top pad of 64 MB, so
// that each heap grows by whole large pages). Reading a plant keeps hundreds
// of megabytes; on 4 KB pages every one of them costs a page fault when first
// touched, about a third of a whole plant's first reading. Does nothing when
// the environment already sets malloc's tunables (even to nothing) or preloads
// a library (a memory checker, a profiler), and elsewhere. The restarted
// program removes the setting from its environment, so that programs it
// starts do not inherit it.
//
// Worth it for a program that reads a plant once and ends (the report). Not for
// the window: partly used large pages count whole in its resident memory for
// the whole session, about 20 MB after reading a large plant, for no first
// reading measurably faster.
//
// Call it first in main, before anything else reads argv or starts a thread.
void restartWithLargeHeapPages(char** argv);

} // namespace qb::cli
