#include "platform/backend/sdl/screen_speech.h"

#include <libspeechd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/dos/terminal_text.h"
#include "platform/settings.h"

namespace platform {

std::vector<std::string> NewWords(const std::vector<TextBlock>& before, const std::vector<TextBlock>& now) {
  std::set<std::pair<TextRole, std::string>> known;
  for (const TextBlock& block : before) known.insert({block.role, block.text});
  std::vector<std::string> words;
  for (const TextBlock& block : now) {
    // The text being typed is the person's own; it is not read back at every key.
    if (block.role == TextRole::kField || known.contains({block.role, block.text}) || block.text.empty()) continue;
    words.push_back(block.text);
  }
  return words;
}

struct ScreenSpeech::Connection {
  SPDConnection* spd = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (spd != nullptr) spd_close(spd);
  }
};

ScreenSpeech::ScreenSpeech(std::string language) {
  // The address of the session's server (SPEECHD_ADDRESS, else its default place); the server
  // is never started for us.
  char* error = nullptr;
  SPDConnection* spd = nullptr;
  std::string why = "no address";
  if (SPDConnectionAddress* address = spd_get_default_address(&error); address != nullptr) {
    std::free(error);
    error = nullptr;
    // A socket that is not there is no server; the library is only asked to connect to one
    // that may be.
    if (address->method == SPD_METHOD_UNIX_SOCKET && address->unix_socket_name != nullptr &&
        access(address->unix_socket_name, F_OK) != 0) {
      why = std::string("no socket at ") + address->unix_socket_name;
    } else {
      spd = spd_open2("vestrel", "screen", nullptr, SPD_MODE_SINGLE, address, 0, &error);
    }
    SPDConnectionAddress__free(address);
  }
  if (spd == nullptr) {
    if (error != nullptr) why = error;
    std::fprintf(
        stderr, "%s\n",
        ShownOnTerminal("VESTREL: VESTREL_SPEECH: no speech server (" + why + "); the program goes on silent").c_str());
    std::free(error);
    return;
  }
  std::free(error);
  connection_ = std::make_unique<Connection>();
  connection_->spd = spd;
  spd_set_language(spd, language.c_str());
}

ScreenSpeech::~ScreenSpeech() = default;

void ScreenSpeech::TextChanged(const std::vector<TextBlock>& text) {
  const std::vector<std::string> words = NewWords(spoken_, text);
  spoken_ = text;
  if (connection_ == nullptr || words.empty()) return;
  spd_cancel(connection_->spd);
  for (const std::string& said : words) spd_say(connection_->spd, SPD_TEXT, said.c_str());
}

void ScreenSpeech::Interrupt() {
  if (connection_ != nullptr) spd_cancel(connection_->spd);
}

std::unique_ptr<ScreenSpeech> ScreenSpeechFromSettings() {
  if (Setting("VESTREL_SPEECH").value_or("off") != "on") return nullptr;
  // The edition's language, chosen as the program chooses its edition: VESTREL_LANG, else the
  // locale naming English.
  std::string language = Setting("VESTREL_LANG").value_or("");
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!language.empty()) break;
    language = Setting(name).value_or("");
  }
  const bool english = language == "en" || language.starts_with("en_") || language.starts_with("en.");
  return std::make_unique<ScreenSpeech>(english ? "en" : "de");
}

}  // namespace platform
