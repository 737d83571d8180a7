// Menu choice 6: a moment typed as a Julian or a Gregorian date shown in
// all three forms, until an empty answer.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

void dateConverter(Platform& platform);

}  // namespace nocta
