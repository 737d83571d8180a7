// Showing the pages of a chart: in a window where there is a display, as PNG
// files where there is none or when --charts DIR asks for them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nocta {

class Console;
class PageWindow;
class Screen;
struct Platform;

// While it lives the screen is in graphics mode (set on construction, the
// previous mode back on destruction, also when the chart is left by an
// exception) and every line the console shows is drawn on the screen too, at
// the text position.
class GraphicsMode {
public:
    GraphicsMode(Screen& screen, Console& console);
    ~GraphicsMode();
    GraphicsMode(const GraphicsMode&) = delete;
    GraphicsMode& operator=(const GraphicsMode&) = delete;

private:
    Screen& screen_;
    Console& console_;
};

class PageDisplay {
public:
    enum class Window { whenDisplay, never };
    explicit PageDisplay(Platform& platform, Window window = Window::whenDisplay);
    ~PageDisplay();
    PageDisplay(const PageDisplay&) = delete;
    PageDisplay& operator=(const PageDisplay&) = delete;

    // Shows the page and waits for its pause (one line of standard input, or
    // Enter in the window, or the window closed).  The page is saved as
    // <pageName>.png in the --charts directory when one is given (and then
    // no window is opened), else in the working directory when no window
    // shows it; a saved path is reported on stderr.
    void present(const Screen& screen, const std::string& pageName);

    // Where the last page was saved, if it was.
    const std::optional<std::filesystem::path>& lastSaved() const { return lastSaved_; }

private:
    Platform& platform_;
    Window policy_;
    bool windowTried_ = false;
    std::unique_ptr<PageWindow> window_;
    std::optional<std::filesystem::path> lastSaved_;
};

}  // namespace nocta
