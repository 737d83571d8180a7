// Chart pages in an SDL2 window.  The library is loaded with dlopen when the
// first window is about to open, never at start: a run that shows no window
// (no display, --charts, a command line) pays nothing for SDL2 and the X11,
// Wayland and sound libraries behind it.  SDL.h gives the types and the
// signatures; every call goes through the table below.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "console.hpp"
#include "page_window.hpp"
#include "screen.hpp"
#include "shared_library.hpp"

#ifndef NOCTA_SDL2_LIBRARY
#define NOCTA_SDL2_LIBRARY "libSDL2-2.0.so.0"
#endif

namespace nocta {

namespace {

// The SDL2 functions the window uses.
#define NOCTA_SDL_FUNCTIONS(X)   \
    X(SDL_GetError)              \
    X(SDL_SetHint)               \
    X(SDL_InitSubSystem)         \
    X(SDL_QuitSubSystem)         \
    X(SDL_GetDesktopDisplayMode) \
    X(SDL_CreateWindow)          \
    X(SDL_DestroyWindow)         \
    X(SDL_SetWindowTitle)        \
    X(SDL_ShowWindow)            \
    X(SDL_HideWindow)            \
    X(SDL_RaiseWindow)           \
    X(SDL_CreateRenderer)        \
    X(SDL_DestroyRenderer)       \
    X(SDL_RenderSetLogicalSize)  \
    X(SDL_RenderSetIntegerScale) \
    X(SDL_SetRenderDrawColor)    \
    X(SDL_RenderClear)           \
    X(SDL_RenderCopy)            \
    X(SDL_RenderPresent)         \
    X(SDL_CreateTexture)         \
    X(SDL_DestroyTexture)        \
    X(SDL_UpdateTexture)         \
    X(SDL_PumpEvents)            \
    X(SDL_PollEvent)             \
    X(SDL_WaitEventTimeout)

struct SdlApi {
#define NOCTA_SDL_POINTER(name) decltype(&::name) name = nullptr;
    NOCTA_SDL_FUNCTIONS(NOCTA_SDL_POINTER)
#undef NOCTA_SDL_POINTER
};

// The library, loaded on the first call and kept for the rest of the run (it
// is never unloaded: its X11 and sound libraries do not expect that).  nullptr
// when it cannot be loaded; why is told once on stderr, the pages are then
// saved as files.
const SdlApi* loadSdl() {
    static const SdlApi* loaded = []() -> const SdlApi* {
        LibraryFault fault;
#define NOCTA_SDL_RESOLVE(name) NOCTA_LIBRARY_FUNCTION(api, find, name)
        static const std::optional<SdlApi> filled = loadSharedLibrary<SdlApi>(
            NOCTA_SDL2_LIBRARY, [](SdlApi& api, auto find) { NOCTA_SDL_FUNCTIONS(NOCTA_SDL_RESOLVE) }, fault);
#undef NOCTA_SDL_RESOLVE
        if (filled) return &*filled;
        if (!fault.missing)
            std::cerr << "nocta: no chart window: " << fault.openError << "\n";
        else
            std::cerr << "nocta: no chart window: " NOCTA_SDL2_LIBRARY " lacks " << fault.missing << "\n";
        return nullptr;
    }();
    return loaded;
}

class SdlPageWindow final : public PageWindow {
public:
    static std::unique_ptr<SdlPageWindow> create();
    explicit SdlPageWindow(const SdlApi& api) : sdl_(api) {}
    ~SdlPageWindow() override;

    void show(const Screen& screen, std::string_view title) override;
    void waitForContinue(Console& console) override;

private:
    void present();
    // true when the event ends the pause.
    bool continues(const SDL_Event& e);

    const SdlApi& sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The largest whole factor at which the page fits in nine tenths of the
// desktop, at least 1.
int pageScale(const SdlApi& sdl) {
    SDL_DisplayMode mode;
    if (sdl.SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    int k = std::min(mode.w * 9 / 10 / kScreenWidth, mode.h * 9 / 10 / kScreenHeight);
    return std::max(k, 1);
}

std::unique_ptr<SdlPageWindow> SdlPageWindow::create() {
    // No display: do not even try, SDL would only say so slowly.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    const SdlApi* api = loadSdl();
    if (!api) return nullptr;
    const SdlApi& sdl = *api;
    auto failed = [&]() -> std::unique_ptr<SdlPageWindow> {
        std::cerr << "nocta: no chart window: " << sdl.SDL_GetError() << "\n";
        return nullptr;
    };
    // Ctrl-C in the terminal must still stop the program, not close a page.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed();
    auto w = std::make_unique<SdlPageWindow>(sdl);
    int k = pageScale(sdl);
    w->window_ = sdl.SDL_CreateWindow("nocta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * k,
                                      kScreenHeight * k, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!w->window_) return failed();
    w->renderer_ = sdl.SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) return failed();
    // Whole-factor scaling with nearest pixels keeps the VGA look.
    sdl.SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    sdl.SDL_RenderSetLogicalSize(w->renderer_, kScreenWidth, kScreenHeight);
    sdl.SDL_RenderSetIntegerScale(w->renderer_, SDL_TRUE);
    w->texture_ = sdl.SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                        kScreenWidth, kScreenHeight);
    if (!w->texture_) return failed();
    return w;
}

SdlPageWindow::~SdlPageWindow() {
    if (texture_) sdl_.SDL_DestroyTexture(texture_);
    if (renderer_) sdl_.SDL_DestroyRenderer(renderer_);
    if (window_) sdl_.SDL_DestroyWindow(window_);
    sdl_.SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPageWindow::show(const Screen& screen, std::string_view title) {
    // Palette indexes to RGB.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kScreenWidth * kScreenHeight * 3));
    auto px = screen.pixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const Rgb& c = kVgaPalette[px[i] & 15];
        rgb[3 * i] = c.r;
        rgb[3 * i + 1] = c.g;
        rgb[3 * i + 2] = c.b;
    }
    sdl_.SDL_UpdateTexture(texture_, nullptr, rgb.data(), kScreenWidth * 3);
    sdl_.SDL_SetWindowTitle(window_, std::string(title).c_str());
    sdl_.SDL_ShowWindow(window_);
    sdl_.SDL_RaiseWindow(window_);
    present();
}

void SdlPageWindow::present() {
    sdl_.SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_.SDL_RenderClear(renderer_);
    sdl_.SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    sdl_.SDL_RenderPresent(renderer_);
}

bool SdlPageWindow::continues(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_KEYDOWN:
        return e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            sdl_.SDL_HideWindow(window_);
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) present();
        return false;
    default:
        return false;
    }
}

void SdlPageWindow::waitForContinue(Console& console) {
    // Input that does not come from a terminal arrives by itself: read it.
    if (!isatty(STDIN_FILENO)) {
        sdl_.SDL_PumpEvents();
        console.pause();
        return;
    }
    // A terminal delivers one line per read, so a readable descriptor means a
    // whole line (or the end of the input) is waiting.
    while (true) {
        SDL_Event e;
        while (sdl_.SDL_PollEvent(&e))
            if (continues(e)) return;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 0) > 0) {
            console.pause();
            return;
        }
        sdl_.SDL_WaitEventTimeout(nullptr, 30);
    }
}

}  // namespace

std::unique_ptr<PageWindow> openPageWindow() { return SdlPageWindow::create(); }

}  // namespace nocta
