#include "platform/backend/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "platform/dos/termination.h"
#include "platform/graph/screen.h"

namespace platform {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;

double TicksMs() { return static_cast<double>(SDL_GetTicks64()); }

bool WholeFactorFills(int width, int height) {
  const int whole = std::min(width / kWidth, height / kHeight);
  return whole >= 1 && (10 * whole * kWidth >= 9 * width || 10 * whole * kHeight >= 9 * height);
}

}  // namespace

void SdlWindow::Open() {
  if (window_ != nullptr) return;
  SDL_Rect usable{0, 0, kWidth, kHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int factor = std::max(1, std::min(usable.w / kWidth, (usable.h - 40) / kHeight));
  window_ = SDL_CreateWindow("VESTREL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * factor,
                             kHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    EndProgram(1, std::string("VESTREL could not open its window (") + SDL_GetError() + ").");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr)
    EndProgram(1, std::string("VESTREL could not draw in its window (") + SDL_GetError() + ").");
  // A window manager that honours it keeps the window from getting smaller than the picture.
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  FitPicture();
  // Without alpha, in the format of an X window's surface: scaling it into the window is a
  // plain stretch, with neither blending nor conversion.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  SDL_DisplayMode mode;
  int refresh_hz = 0;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) refresh_hz = mode.refresh_rate;
  if (refresh_hz > 0) pacing_.SetRefreshMs(static_cast<double>(1000 / refresh_hz));
  if (timing_.on()) timing_.Window(refresh_hz);
  SDL_StartTextInput();
  ShowAgain();
  Present();
}

void SdlWindow::Close() {
  fitted_width_ = 0;
  fitted_height_ = 0;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

bool SdlWindow::Pending() const { return window_ != nullptr && pacing_.Pending(TheScreen().generation); }

Uint64 SdlWindow::MsUntilPresentDue() const { return static_cast<Uint64>(pacing_.MsUntilDue(TicksMs())); }

void SdlWindow::PresentIfDue() {
  if (Pending() && MsUntilPresentDue() == 0) Present();
}

void SdlWindow::ShowAgain() { pacing_.Forget(TheScreen().generation); }

int SdlWindow::WaitAfterEmptyPoll() { return pacing_.WaitAfterEmptyPoll(Pending(), TicksMs()); }

// Full screen through the window manager, which knows the desktop's panels and monitors.
// Without one nobody carries the request out, while SDL takes the window for the size of the
// screen and would place the picture off centre and cut it: then the window itself covers
// the screen, without borders, and gets its old place back afterwards. A window manager is
// there when it has framed the window (its frame extents).
void SdlWindow::ToggleFullScreen() {
  if (window_ == nullptr) return;
  ShowAgain();
  if (covering_screen_) {
    covering_screen_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed =
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right) != 0;
  if (framed) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  covering_screen_ = true;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
}

// The picture fills the window as far as 4:3 allows, centred, with black bars where the
// window's shape differs (SDL's logical size), its pixels kept crisp (nearest neighbour):
// by a whole factor when that fills at least 90 % of the window's width or height, else by
// the largest fraction that fits. A window smaller than the picture (no window manager to
// keep it at its minimum, a tiling one that ignores it) gets the picture scaled down.
void SdlWindow::FitPicture() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  if (width == fitted_width_ && height == fitted_height_) return;
  fitted_width_ = width;
  fitted_height_ = height;
  SDL_RenderSetIntegerScale(renderer_, WholeFactorFills(width, height) ? SDL_TRUE : SDL_FALSE);
  SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
}

void SdlWindow::Present() {
  if (window_ == nullptr) return;
  const Uint64 started = SDL_GetPerformanceCounter();
  const Screen& screen = TheScreen();
  const std::array<uint32_t, 256> colours = ColourTable(screen.registers, ChannelOrder::kRedHigh);
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &texels, &pitch) == 0) {
    for (int y = 0; y < kHeight; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(texels) + static_cast<ptrdiff_t>(y) * pitch);
      const uint8_t* source = &screen.pixels[static_cast<size_t>(y) * kWidth];
      for (int x = 0; x < kWidth; ++x) row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(texture_);
  }
  FitPicture();  // the window's size may have changed without an event yet (full screen)
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  menu_.Draw(renderer_);
  SDL_RenderPresent(renderer_);
  pacing_.Presented(screen.generation, TicksMs());
  // Each present forgets an eighth of the old figure.
  const Uint64 cost = SDL_GetPerformanceCounter() - started;
  present_cost_ = std::max(cost, present_cost_ - present_cost_ / 8);
  if (timing_.on()) timing_.Present(started, screen.generation);
}

}  // namespace platform
