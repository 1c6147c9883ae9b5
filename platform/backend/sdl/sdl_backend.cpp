#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "platform/backend/calendar.h"
#include "platform/backend/headless/png.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"

namespace platform {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kAudioRate = 44100;
constexpr Uint64 kPumpIntervalMs = 4;
constexpr Uint64 kAudioLingerMs = 2000;

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      EndProgram(1, std::string("VESTREL needs a graphical display, and none could be opened (") + SDL_GetError() + ").");
    }
    // Without a display SDL falls back to drivers that show nothing; a user would see a
    // program that seems to hang. Only take them when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
      SDL_Quit();
      EndProgram(1, "VESTREL needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set); "
                    "VESTREL_VIDEO=headless runs it without one.");
    }
  }

  ~SdlBackend() override { Shutdown(); }

  void PumpEvents() override {
    // Asking the window system for events costs tens of microseconds; a busy key loop asks
    // a thousand times a second, so the host is asked at most every few milliseconds.
    const Uint64 now = SDL_GetTicks64();
    if (now - last_pump_ms_ < kPumpIntervalMs) return;
    last_pump_ms_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }

  void IdleAfterEmptyPoll() override {
    PresentIfDue();
    CloseAudioWhenSilent();
    // Yield until the window system has something for us, at most one display refresh: an
    // idle busy loop then costs a fraction of a per cent of a core (each wake-up of a thread
    // costs tens of microseconds), and a key still ends the wait at once.
    Uint64 wait_ms = refresh_ms_;
    if (pending()) wait_ms = std::clamp<Uint64>(MsUntilPresentDue(), 1, wait_ms);
    // The wait has pumped the window system already; pump again at once only for an event.
    last_pump_ms_ = SDL_WaitEventTimeout(nullptr, static_cast<int>(wait_ms)) != 0 ? 0 : SDL_GetTicks64();
  }

  void WaitForKey() override {
    PresentIfDue();
    CloseAudioWhenSilent();
    const Uint64 until_due = pending() ? MsUntilPresentDue() : 100;
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<Uint64>(until_due, 1, 100))) != 0) last_pump_ms_ = 0;
  }

  void Delay(unsigned ms) override {
    const Uint64 deadline = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * ms / 1000;
    for (;;) {
      PumpEvents();
      PresentIfDue();
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now >= deadline) return;
      const Uint64 left_ms = (deadline - now) * 1000 / SDL_GetPerformanceFrequency();
      Uint64 wait_ms = left_ms;
      if (pending()) wait_ms = std::min(wait_ms, MsUntilPresentDue());
      if (wait_ms == 0) {
        SDL_Delay(0);
        continue;
      }
      SDL_Delay(static_cast<Uint32>(wait_ms));
    }
  }

  void ColourRegistersWritten() override { PresentIfDue(); }

  void Tone(unsigned hz) override {
    if (hz > 0 && audio_ == 0) OpenAudio();
    tone_hz_.store(hz);
    if (hz == 0) silent_since_ms_ = SDL_GetTicks64();
  }

  LocalTime Now() override { return HostLocalTime(); }

  uint64_t Milliseconds() override { return SDL_GetTicks64(); }

  void DisplayOpened() override { OpenWindow(); }

  void DisplayClosed() override { CloseWindow(); }

  void Shutdown() override {
    CloseWindow();
    if (audio_ != 0) {
      SDL_CloseAudioDevice(audio_);
      audio_ = 0;
    }
    if (SDL_WasInit(0) != 0) SDL_Quit();
  }

 private:
  bool pending() const { return window_ != nullptr && TheScreen().generation != presented_generation_; }

  Uint64 MsUntilPresentDue() const {
    const Uint64 since = SDL_GetTicks64() - last_present_ms_;
    return since >= refresh_ms_ ? 0 : refresh_ms_ - since;
  }

  void OpenWindow() {
    if (window_ != nullptr) return;
    SDL_Rect usable{0, 0, kWidth, kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int factor = std::max(1, std::min(usable.w / kWidth, (usable.h - 40) / kHeight));
    window_ = SDL_CreateWindow("VESTREL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * factor,
                               kHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      EndProgram(1, std::string("VESTREL could not open its window (") + SDL_GetError() + ").");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) EndProgram(1, std::string("VESTREL could not draw in its window (") + SDL_GetError() + ").");
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh_ms_ = 1000 / mode.refresh_rate;
    SDL_StartTextInput();
    presented_generation_ = TheScreen().generation - 1;
    Present();
  }

  void CloseWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  // The speaker is a nicety: without a sound device the program runs silent. The device is
  // open only while the program beeps, so an idle program costs no audio thread.
  void OpenAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlBackend::FillAudio;
    want.userdata = this;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
  }

  void CloseAudioWhenSilent() {
    if (audio_ != 0 && tone_hz_.load() == 0 && SDL_GetTicks64() - silent_since_ms_ > kAudioLingerMs) {
      SDL_CloseAudioDevice(audio_);
      audio_ = 0;
    }
  }

  static void FillAudio(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlBackend*>(userdata);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / 2;
    const unsigned hz = self->tone_hz_.load();
    for (int i = 0; i < count; ++i) {
      if (hz == 0) {
        samples[i] = 0;
        continue;
      }
      self->phase_ += static_cast<double>(hz) / kAudioRate;
      if (self->phase_ >= 1.0) self->phase_ -= 1.0;
      samples[i] = self->phase_ < 0.5 ? 3000 : -3000;
    }
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        EndProgram(0);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          presented_generation_ = TheScreen().generation - 1;
        }
        break;
      case SDL_KEYDOWN:
        if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT) != 0) {
          ToggleFullScreen();
        } else {
          PushKeyDown(event.key);
        }
        break;
      case SDL_TEXTINPUT:
        if ((SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) == 0) PushTypedText(event.text.text);
        break;
      default:
        break;
    }
  }

  void ToggleFullScreen() {
    if (window_ == nullptr) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presented_generation_ = TheScreen().generation - 1;
  }

  void PresentIfDue() {
    if (pending() && MsUntilPresentDue() == 0) Present();
  }

  void Present() {
    if (window_ == nullptr) return;
    const Screen& screen = TheScreen();
    std::array<Uint32, 256> colours;
    for (int i = 0; i < 256; ++i) {
      colours[i] = 0xFF000000U | (Uint32{ScaleRegister(screen.registers[3 * i])} << 16) |
                   (Uint32{ScaleRegister(screen.registers[3 * i + 1])} << 8) | ScaleRegister(screen.registers[3 * i + 2]);
    }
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presented_generation_ = screen.generation;
    last_present_ms_ = SDL_GetTicks64();
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  std::atomic<unsigned> tone_hz_{0};
  double phase_ = 0.0;
  uint64_t presented_generation_ = 0;
  Uint64 last_present_ms_ = 0;
  Uint64 refresh_ms_ = 16;
  Uint64 last_pump_ms_ = 0;
  Uint64 silent_since_ms_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
