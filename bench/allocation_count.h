// allocation_count: how many times the heap has been asked for memory since the program started,
// for the benchmarks that report the allocations of a hot path. Linking allocation_count.cpp
// replaces the global operator new of the whole program with one that counts.
#pragma once

namespace mf::support {

long long allocationsSoFar();

}  // namespace mf::support
