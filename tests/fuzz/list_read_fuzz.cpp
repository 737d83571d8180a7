// The list-directed reader on arbitrary lines: it either yields one value per
// item or says which item failed, and never yields a value an item cannot hold.
#include <climits>
#include <cmath>
#include <vector>

#include "fuzz_support.hpp"
#include "platform/list_read.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the list: 1 to 6 items, each an integer or a real.
    std::vector<Item> items(1 + data[0] % 6);
    for (std::size_t k = 0; k < items.size(); ++k) items[k] = (data[1] >> k & 1) ? Item::Integer : Item::Real;
    fuzz::LinesOf lines(data + 2, size - 2);

    ListResult r = readList(lines, items);
    if (r) {
        fuzz::require(r.values.size() == items.size(), "one value per item");
    } else {
        fuzz::require(r.failure->item == r.values.size(), "the failure names the first item not read");
        fuzz::require(r.failure->item < items.size(), "the failing item is one of the list");
    }
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        double v = r.values[k];
        fuzz::require(std::isfinite(v), "values are finite");
        if (items[k] == Item::Integer)
            fuzz::require(v == std::trunc(v) && v >= INT_MIN && v <= INT_MAX, "an integer item holds a 32-bit integer");
    }
    return 0;
}
