#include "star/star_observation_report.hpp"

namespace nocta {

void starObservationReport(Platform& /*platform*/, double /*latitude*/, double /*longitudeWest*/,
                           double /*minAltitude*/) {}

}  // namespace nocta
