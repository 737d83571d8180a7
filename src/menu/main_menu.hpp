// The program's top-level loop: banner and site, one digit, one report.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

// Runs until an answer other than 1..6; returns after writing the stop text.
void mainMenu(Platform& platform);

}  // namespace nocta
