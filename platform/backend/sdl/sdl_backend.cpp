#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend/sdl/sdl_action_menu.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/host/calendar.h"
#include "platform/host/present_pacing.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/key_buffer.h"
#include "platform/input/pointer.h"
#include "platform/settings.h"

namespace platform {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr int kAudioRate = 44100;
constexpr Uint64 kPumpIntervalMs = 4;
constexpr Uint64 kAudioLingerMs = 2000;
constexpr Uint64 kLongWaitMs = PresentPacing::kLongWaitMs;

// With VESTREL_TIMING_LOG set to a file, the backend writes one line per key event and per
// click into the picture, per present and for the first wait for a key after a key, each with the time in microseconds,
// so a benchmark can tell how long a key takes to reach the window. Unset, it costs a test
// of a null pointer per event and per present.
class TimingLog {
 public:
  TimingLog() {
    if (auto path = Setting("VESTREL_TIMING_LOG")) {
      file_ = std::fopen(path->c_str(), "w");
      // A benchmark that asked for the log must not measure a run without one.
      if (file_ == nullptr) EndProgram(1, "VESTREL_TIMING_LOG: \"" + *path + "\": " + std::strerror(errno));
      std::setvbuf(file_, nullptr, _IOLBF, 0);
    }
  }
  ~TimingLog() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TimingLog(const TimingLog&) = delete;
  TimingLog& operator=(const TimingLog&) = delete;

  bool on() const { return file_ != nullptr; }
  // The display's refresh rate, 0 when the display does not say.
  void Window(int refresh_hz) { std::fprintf(file_, "window %llu %d\n", Micros(), refresh_hz); }
  void Key(SDL_Keycode key) {
    std::fprintf(file_, "key %llu %d\n", Micros(), static_cast<int>(key));
    key_since_wait_ = true;
  }
  void Click() {
    std::fprintf(file_, "click %llu\n", Micros());
    key_since_wait_ = true;
  }
  void Wait(uint64_t generation) {
    if (!key_since_wait_) return;
    key_since_wait_ = false;
    std::fprintf(file_, "wait %llu %llu\n", Micros(), static_cast<unsigned long long>(generation));
  }
  // A present from its start (a performance-counter reading) to now.
  void Present(Uint64 started, uint64_t generation) {
    std::fprintf(file_, "present %llu %llu %llu\n", Micros(started), Micros(),
                 static_cast<unsigned long long>(generation));
  }
  static unsigned long long Micros(Uint64 counter = SDL_GetPerformanceCounter()) {
    return static_cast<unsigned long long>(static_cast<double>(counter) * 1e6 /
                                           static_cast<double>(SDL_GetPerformanceFrequency()));
  }

 private:
  std::FILE* file_ = nullptr;
  bool key_since_wait_ = false;
};

// What went wrong when no display could be used: the display the environment names did not
// answer, or it names none.
std::string NoDisplayMessage() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (!named.empty()) named += " nor ";
    named += std::string(variable) + "=" + value;
  }
  if (named.empty()) {
    return "VESTREL needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set); "
           "VESTREL_VIDEO=headless runs it without one.";
  }
  return "VESTREL needs a graphical display, and the display " + named +
         " could not be opened; "
         "VESTREL_VIDEO=headless runs it without one.";
}

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    // The window shows a 640x480 picture scaled by a whole factor, which SDL's software
    // renderer does quickly. An OpenGL renderer costs far more than it saves: the GL driver
    // maps a lot of memory, and on a machine without a GPU (a virtual or remote desktop) its
    // rasteriser threads wake for every present, even for a blinking caret. Left at the
    // default, SDL would even open a GL context at start-up to decide how to back the window's
    // surface. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still
    // choose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      EndProgram(1, NoDisplayMessage() + " (" + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drivers that show nothing; a user would see a
    // program that seems to hang. Only take them when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
      SDL_Quit();
      EndProgram(1, NoDisplayMessage());
    }
  }

  // The program shuts the backend down before it ends; the window goes with the process.
  // Closing it here, at exit, would hang when the exit is Xlib's own after the X server has
  // gone: SDL would wait for an answer from the dead connection, spinning for ever.
  ~SdlBackend() override = default;

  void PumpEvents() override {
    // Asking the window system for events is not free and a busy key loop asks very often, so
    // the host is asked at most every kPumpIntervalMs.
    const Uint64 now = SDL_GetTicks64();
    if (now - last_pump_ms_ < kPumpIntervalMs) return;
    last_pump_ms_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }

  void IdleAfterEmptyPoll() override {
    if (timing_.on()) timing_.Wait(TheScreen().generation);
    PresentIfDue();
    CloseAudioWhenSilent();
    // Yield until the window system has something for us, at most one display refresh: an
    // idle busy loop then costs little of a core (each wake-up of a thread costs time), and a
    // key still ends the wait at once. Once the program has only polled for a while (a screen
    // waiting for a key, watching the printer), the waits grow longer, which lowers the load
    // of the board and the browser further; the next key, present or delay makes them short
    // again.
    const int wait_ms = pacing_.WaitAfterEmptyPoll(pending(), TicksMs());
    // The wait has pumped the window system already; pump again at once only for an event.
    last_pump_ms_ = SDL_WaitEventTimeout(nullptr, wait_ms) != 0 ? 0 : SDL_GetTicks64();
  }

  void WaitForKey() override {
    if (timing_.on()) timing_.Wait(TheScreen().generation);
    PresentIfDue();
    CloseAudioWhenSilent();
    const Uint64 until_due = pending() ? MsUntilPresentDue() : 100;
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<Uint64>(until_due, 1, 100))) != 0) last_pump_ms_ = 0;
  }

  void Delay(unsigned ms) override {
    pacing_.Woken();
    const Uint64 deadline = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * ms / 1000;
    // A frame that is due when the wait begins is presented at once (a fade step shows
    // then); one that falls due later only when it fits before the end of the wait, so a
    // wait keeps its length: the twenty steps of a fade take 200 ms, not 200 ms plus presents.
    bool beginning = true;
    for (;;) {
      PumpEvents();
      const bool present_fits = beginning || SDL_GetPerformanceCounter() + present_cost_ < deadline;
      beginning = false;
      if (present_fits) PresentIfDue();
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now >= deadline) return;
      const Uint64 left_ms = (deadline - now) * 1000 / SDL_GetPerformanceFrequency();
      Uint64 wait_ms = left_ms;
      if (present_fits && pending()) wait_ms = std::min(wait_ms, MsUntilPresentDue());
      if (wait_ms == 0) {
        SDL_Delay(0);
        continue;
      }
      // A long delay (the title screen's 15 s) still looks at the window system now and
      // then, so that closing the window ends the program at once.
      SDL_Delay(static_cast<Uint32>(std::min(wait_ms, kLongWaitMs)));
    }
  }

  // Colour registers show at the program's next wait, like pixels: for a fade step that is
  // the step's own delay, which then keeps its length. Presenting at the write itself would
  // add the present to every step and, in the browser, which sets a card's palette before
  // it puts the card's picture, flash the old picture in the new colours and hold the
  // finished frame back by a display refresh.
  void ColourRegistersWritten() override {}

  void Tone(unsigned hz) override {
    if (hz > 0 && audio_ == 0) OpenAudio();
    tone_hz_.store(hz);
    if (hz == 0) silent_since_ms_ = SDL_GetTicks64();
  }

  LocalTime Now() override { return HostLocalTime(); }

  uint64_t Milliseconds() override { return SDL_GetTicks64(); }

  void ScreenActionsChanged() override {
    // A menu of the screen before would press keys the new one gives other meanings.
    if (!menu_.open()) return;
    menu_.Close();
    pacing_.Forget(TheScreen().generation);
  }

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
  static double TicksMs() { return static_cast<double>(SDL_GetTicks64()); }

  bool pending() const { return window_ != nullptr && pacing_.Pending(TheScreen().generation); }

  Uint64 MsUntilPresentDue() const { return static_cast<Uint64>(pacing_.MsUntilDue(TicksMs())); }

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
    pacing_.Forget(TheScreen().generation);
    Present();
  }

  void CloseWindow() {
    fitted_width_ = 0;
    fitted_height_ = 0;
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
    pacing_.Woken();
    switch (event.type) {
      case SDL_QUIT: EndProgram(0);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          pacing_.Forget(TheScreen().generation);
        }
        break;
      case SDL_KEYDOWN:
        key_modifiers_ = event.key.keysym.mod;
        if (timing_.on()) timing_.Key(event.key.keysym.sym);
        if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT) != 0) {
          ToggleFullScreen();
        } else {
          PushKeyDown(event.key);
        }
        break;
      case SDL_KEYUP: key_modifiers_ = event.key.keysym.mod; break;
      case SDL_MOUSEMOTION:
        if (InPicture(event.motion.x, event.motion.y)) MovePointer(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
      case SDL_TEXTINPUT:
        // The modifiers as they were when the text was typed: SDL_GetModState already knows
        // the key events queued behind this one, a Ctrl released a moment later among them.
        PushTypedText(event.text.text, key_modifiers_);
        break;
      default: break;
    }
  }

  // The renderer's logical size gives mouse events (and the ones SDL makes of touches) in
  // picture coordinates; the bars around the picture lie outside it.
  static bool InPicture(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  void HandleButton(const SDL_MouseButtonEvent& button) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (menu_.open()) {
      // The click that closes the menu goes nowhere else; its release neither.
      if (down) {
        menu_.Click(button.x, button.y);
        swallow_release_ = true;
        pacing_.Forget(TheScreen().generation);
      }
      return;
    }
    if (button.button == SDL_BUTTON_RIGHT) {
      if (down) {
        menu_.Open(std::clamp(button.x, 0, kWidth - 1), std::clamp(button.y, 0, kHeight - 1), CurrentScreenActions());
        pacing_.Forget(TheScreen().generation);
      }
      return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    if (!down && swallow_release_) {
      swallow_release_ = false;
      return;
    }
    if (!InPicture(button.x, button.y)) return;
    if (down && timing_.on()) timing_.Click();
    PushPointerButton(down, button.x, button.y);
  }

  // Full screen through the window manager, which knows the desktop's panels and monitors.
  // Without one nobody carries the request out, while SDL takes the window for the size of the
  // screen and would place the picture off centre and cut it: then the window itself covers
  // the screen, without borders, and gets its old place back afterwards. A window manager is
  // there when it has framed the window (its frame extents).
  void ToggleFullScreen() {
    if (window_ == nullptr) return;
    pacing_.Forget(TheScreen().generation);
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
  void FitPicture() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    if (width == fitted_width_ && height == fitted_height_) return;
    fitted_width_ = width;
    fitted_height_ = height;
    SDL_RenderSetIntegerScale(renderer_, WholeFactorFills(width, height) ? SDL_TRUE : SDL_FALSE);
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
  }

  static bool WholeFactorFills(int width, int height) {
    const int whole = std::min(width / kWidth, height / kHeight);
    return whole >= 1 && (10 * whole * kWidth >= 9 * width || 10 * whole * kHeight >= 9 * height);
  }

  void PresentIfDue() {
    if (pending() && MsUntilPresentDue() == 0) Present();
  }

  void Present() {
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
    // What a present costs, in performance-counter ticks: the longest of the recent ones
    // (each present forgets an eighth of the old figure).
    const Uint64 cost = SDL_GetPerformanceCounter() - started;
    present_cost_ = std::max(cost, present_cost_ - present_cost_ / 8);
    if (timing_.on()) timing_.Present(started, screen.generation);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  std::atomic<unsigned> tone_hz_{0};
  double phase_ = 0.0;
  PresentPacing pacing_{16};
  Uint64 present_cost_ = 0;
  // The modifiers of the latest key event, which the text that follows it was typed with.
  Uint16 key_modifiers_ = KMOD_NONE;
  Uint64 last_pump_ms_ = 0;
  bool covering_screen_ = false;
  SDL_Rect windowed_{};  // the window's place before it covered the screen
  int fitted_width_ = 0;
  int fitted_height_ = 0;
  SdlActionMenu menu_;
  bool swallow_release_ = false;
  Uint64 silent_since_ms_ = 0;
  TimingLog timing_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
