// jemalloc's settings, read by the allocator when the process starts.
//
// One arena: each thread still allocates from its own cache, and the arenas that jemalloc
// would make per core hold their free pages apart, which costs a large scan more memory than
// glibc's pools. Freed pages go back to the system after a second rather than after ten.
extern "C" {
extern const char* const malloc_conf;
const char* const malloc_conf = "narenas:1,dirty_decay_ms:1000,muzzy_decay_ms:0";
}
