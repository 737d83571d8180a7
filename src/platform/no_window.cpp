// Built without SDL2: pages are saved as pictures only.
#include "page_window.hpp"

namespace nocta {

std::unique_ptr<PageWindow> openPageWindow() { return nullptr; }

}  // namespace nocta
