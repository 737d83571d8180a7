// Work split into consecutive slices done on threads side by side: the
// planner's pieces of nights and stars.
#pragma once

#include <cstddef>
#include <functional>

namespace nocta {

// How many slices `items` units of work take when a slice should hold at
// least `leastPerSlice` of them (starting a thread costs some tens of
// microseconds) and there are at most `most`: 1 up to the machine's cores.
std::size_t sliceCount(std::size_t items, std::size_t leastPerSlice, std::size_t most);

// work(k, begin, end) for the slices k = 0 .. slices-1 of [0, n), slice k
// being [n*k/slices, n*(k+1)/slices); the first on the calling thread, the
// others on threads of their own, all ended on return.  A slice's failure
// is rethrown, the first slice's first.
void inSlices(std::size_t n, std::size_t slices, const std::function<void(std::size_t, std::size_t, std::size_t)>& work);

}  // namespace nocta
