// The window's voice: with VESTREL_SPEECH=on, what is new in the screen text is spoken through
// speech-dispatcher, in the edition's language, each new text cutting off what was still
// being said of the one before (the next key changes the screen, and with it the text). Off by
// default; without a speech server one line on standard error says so and the program goes on
// silent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/screen_text.h"

namespace platform {

// The words of the blocks of now that were not in before (the same role and text), in order,
// but for the text being typed: what a new screen text has to say.
std::vector<std::string> NewWords(const std::vector<TextBlock>& before, const std::vector<TextBlock>& now);

class ScreenSpeech {
 public:
  // Connects to the speech server of the session (SPEECHD_ADDRESS, else its default place);
  // never starts one.
  explicit ScreenSpeech(std::string language);
  ~ScreenSpeech();
  ScreenSpeech(const ScreenSpeech&) = delete;
  ScreenSpeech& operator=(const ScreenSpeech&) = delete;

  bool connected() const { return connection_ != nullptr; }
  void TextChanged(const std::vector<TextBlock>& text);
  // A key went down: what is still being said stops.
  void Interrupt();

 private:
  struct Connection;  // libspeechd's, which no header here includes
  std::unique_ptr<Connection> connection_;
  std::vector<TextBlock> spoken_;
};

// The speech VESTREL_SPEECH asks for ("on"), or none.
std::unique_ptr<ScreenSpeech> ScreenSpeechFromSettings();

}  // namespace platform
