#include "page_display.hpp"

#include <iostream>

#include "console.hpp"
#include "page_window.hpp"
#include "platform.hpp"
#include "png_writer.hpp"
#include "screen.hpp"

namespace nocta {

GraphicsMode::GraphicsMode(Screen& screen, Console& console) : screen_(screen), console_(console) {
    screen_.setVideoMode(kGraphicsMode);
    console_.setMirror([this](std::string_view line) { screen_.consoleLine(line); });
}

GraphicsMode::~GraphicsMode() {
    console_.setMirror(nullptr);
    screen_.setVideoMode(kPreviousMode);
}

PageDisplay::PageDisplay(Platform& platform, Window window) : platform_(platform), policy_(window) {}

PageDisplay::~PageDisplay() = default;

void PageDisplay::present(const Screen& screen, const std::string& pageName) {
    // The chart's lines of text show before the page and the pause.
    platform_.console.flush();
    // The window is opened with the first page and kept for the later ones;
    // pages asked for as files (--charts) are not shown in one.
    if (!windowTried_ && policy_ == Window::whenDisplay && !platform_.chartsDir) window_ = openPageWindow();
    windowTried_ = true;

    // Saved into --charts DIR, else where no window shows the page.
    lastSaved_.reset();
    std::filesystem::path file = pageName + ".png";
    if (platform_.chartsDir)
        lastSaved_ = *platform_.chartsDir / file;
    else if (!window_)
        lastSaved_ = file;
    if (lastSaved_) {
        if (platform_.chartsDir) std::filesystem::create_directories(*platform_.chartsDir);
        savePng(screen, *lastSaved_);
        std::cerr << "Chart page saved as " << lastSaved_->string() << "\n";
    }

    // The pause of the page.
    if (window_) {
        window_->show(screen, "nocta: " + pageName);
        window_->waitForContinue(platform_.console);
    } else {
        platform_.console.pause();
    }
}

}  // namespace nocta
