/*
 * Plays one square wave through an SDL device that is opened by the first tone and closed after a
 * silence. The program's thread sets the pitch in tone_hz_, and Fill, on SDL's audio thread, reads
 * it once per buffer.
 */
#include "platform/backend/sdl/sdl_audio.h"

namespace platform {
namespace {

constexpr int kAudioRate = 44100;
constexpr Uint64 kAudioLingerMs = 2000;

}  // namespace

void SdlAudio::Tone(unsigned hz) {
  // If opening fails, device_ stays 0 and the next tone tries again.
  if (hz > 0 && device_ == 0) Open();
  tone_hz_.store(hz);
  if (hz == 0) silent_since_ms_ = SDL_GetTicks64();
}

void SdlAudio::CloseWhenSilent() {
  if (device_ != 0 && tone_hz_.load() == 0 && SDL_GetTicks64() - silent_since_ms_ > kAudioLingerMs) Close();
}

void SdlAudio::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudio::Open() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::Fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  // SDL opens a device paused; without this call Fill would not run.
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::Fill(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudio*>(userdata);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = length / 2;
  const unsigned hz = self->tone_hz_.load();
  for (int i = 0; i < count; ++i) {
    if (hz == 0) {
      samples[i] = 0;
      continue;
    }
    // The phase carries over between buffers, which avoids clicks. At 441 Hz it grows by 0.01,
    // giving 100 samples per wave.
    self->phase_ += static_cast<double>(hz) / kAudioRate;
    if (self->phase_ >= 1.0) self->phase_ -= 1.0;
    samples[i] = self->phase_ < 0.5 ? 3000 : -3000;
  }
}

}  // namespace platform
