#include "minima/observing_table.hpp"

namespace nocta {

void writeObservingTable(Platform&, double, double, double, int) {}

}  // namespace nocta
