// Chart pages in an SDL2 window.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "console.hpp"
#include "page_window.hpp"
#include "screen.hpp"

namespace nocta {

namespace {

class SdlPageWindow final : public PageWindow {
public:
    static std::unique_ptr<SdlPageWindow> create();
    ~SdlPageWindow() override;

    void show(const Screen& screen, std::string_view title) override;
    void waitForContinue(Console& console) override;

private:
    void present();
    // true when the event ends the pause.
    bool continues(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The largest whole factor at which the page fits in nine tenths of the
// desktop, at least 1.
int pageScale() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    int k = std::min(mode.w * 9 / 10 / kScreenWidth, mode.h * 9 / 10 / kScreenHeight);
    return std::max(k, 1);
}

std::unique_ptr<SdlPageWindow> SdlPageWindow::create() {
    // No display: do not even try, SDL would only say so slowly.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    // Ctrl-C in the terminal must still stop the program, not close a page.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    auto w = std::unique_ptr<SdlPageWindow>(new SdlPageWindow);
    int k = pageScale();
    w->window_ = SDL_CreateWindow("nocta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * k,
                                  kScreenHeight * k, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!w->window_) return nullptr;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) return nullptr;
    // Whole-factor scaling with nearest pixels keeps the VGA look.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetLogicalSize(w->renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(w->renderer_, SDL_TRUE);
    w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                    kScreenHeight);
    if (!w->texture_) return nullptr;
    return w;
}

SdlPageWindow::~SdlPageWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    SDL_UpdateTexture(texture_, nullptr, rgb.data(), kScreenWidth * 3);
    SDL_SetWindowTitle(window_, std::string(title).c_str());
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    present();
}

void SdlPageWindow::present() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlPageWindow::continues(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_KEYDOWN:
        return e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            SDL_HideWindow(window_);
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
        SDL_PumpEvents();
        console.pause();
        return;
    }
    // A terminal delivers one line per read, so a readable descriptor means a
    // whole line (or the end of the input) is waiting.
    while (true) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (continues(e)) return;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 0) > 0) {
            console.pause();
            return;
        }
        SDL_WaitEventTimeout(nullptr, 30);
    }
}

}  // namespace

std::unique_ptr<PageWindow> openPageWindow() { return SdlPageWindow::create(); }

}  // namespace nocta
