// The speaker as a square wave on SDL audio. The speaker is a nicety: without a sound device
// the program runs silent. The device is open only while the program beeps (and a while
// after), so an idle program costs no audio thread.
#pragma once

#include <SDL.h>

#include <atomic>

namespace platform {

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // hz 0 silences the speaker.
  void Tone(unsigned hz);
  // Closes the device once the speaker has been silent for a while; called as the program waits.
  void CloseWhenSilent();
  void Close();

 private:
  void Open();
  static void Fill(void* userdata, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::atomic<unsigned> tone_hz_{0};  // read by SDL's audio thread
  double phase_ = 0.0;
  Uint64 silent_since_ms_ = 0;
};

}  // namespace platform
