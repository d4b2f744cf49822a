#pragma once

// Which table of open files a thread's opens and closes use. Each system has its own
// implementation in its platform folder (Linux/), chosen by the build.
namespace orvane::FileSystem {

/// Gives the calling thread a table of open files of its own, holding only standard input,
/// output and error. Threads of one process that open and close many files otherwise all
/// take the one table's lock and share its lines of memory, which costs more than the calls
/// themselves. Only for a thread that closes every file it opens and hands none to another
/// thread: what it opens from then on no other thread can use, and what others open it cannot.
/// False, and nothing changed, where the system cannot do it.
bool useOwnDescriptorTable();

} // namespace orvane::FileSystem
