// A window that shows chart pages, where the machine has a display.
#pragma once

#include <memory>
#include <string_view>

namespace nocta {

class Console;
class Screen;

class PageWindow {
public:
    virtual ~PageWindow() = default;
    // Shows the screen, its pixels scaled by a whole factor so they stay sharp.
    virtual void show(const Screen& screen, std::string_view title) = 0;
    // The pause of a page: a line of standard input (read through the
    // console), Enter in the window, or the window closed.
    virtual void waitForContinue(Console& console) = 0;
};

// A window when the program was built with SDL2 and a display is there;
// nothing otherwise.
std::unique_ptr<PageWindow> openPageWindow();

}  // namespace nocta
