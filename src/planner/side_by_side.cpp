/*
 * Divides a count of items into near-equal consecutive slices and runs them on threads, collecting
 * failures until all slices have ended.
 */
#include "planner/side_by_side.hpp"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace nocta {

std::size_t sliceCount(std::size_t items, std::size_t leastPerSlice, std::size_t most) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(std::min(cores, items / std::max<std::size_t>(leastPerSlice, 1)), 1,
                                   std::max<std::size_t>(most, 1));
}

void inSlices(std::size_t n, std::size_t slices, const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    slices = std::max<std::size_t>(slices, 1);
    std::vector<std::exception_ptr> failures(slices);
    auto run = [&](std::size_t k) {
        try {
            work(k, n * k / slices, n * (k + 1) / slices);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    {
        // Leaving this block joins the workers, so failures is complete before it is read below.
        std::vector<std::jthread> workers;
        for (std::size_t k = 1; k < slices; ++k) workers.emplace_back(run, k);
        run(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace nocta
