// The window's voice: what is new in a screen text is spoken in order through a speech
// server, here a fake one on a Unix socket that answers as speech-dispatcher does; without a
// server one line on standard error says so and the program goes on silent.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/screen_speech.h"
#include "tests/test_support.h"

namespace {

using platform::NewWords;
using platform::ScreenSpeech;

const std::vector<TextBlock> kBoard = {{TextRole::kHeading, "Wird es gelingen?", {}},
                                       {TextRole::kCard, "Position 1: Der Narr", "D 1"},
                                       {TextRole::kMeaning, "Ein Anfang.", {}}};

TEST(ScreenSpeech, ANewTextSaysWhatIsNewInItsOrderButNotTheTypedText) {
  std::vector<TextBlock> laid = kBoard;
  laid.push_back({TextRole::kCard, "Position 2: Der Magier", "D 2"});
  laid.push_back({TextRole::kMeaning, "Ein Anfang.", {}});  // the same words in the same role: said once
  EXPECT_EQ(NewWords({}, kBoard),
            (std::vector<std::string>{"Wird es gelingen?", "Position 1: Der Narr", "Ein Anfang."}));
  EXPECT_EQ(NewWords(kBoard, laid), (std::vector<std::string>{"Position 2: Der Magier"}));
  EXPECT_TRUE(NewWords({}, {{TextRole::kField, "Wird es", {}}}).empty());
}

// Speaks SSIP on one connection as speech-dispatcher does, keeping the commands and the texts
// it was given to speak.
class FakeSpeechServer {
 public:
  explicit FakeSpeechServer(const std::string& path) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSpeechServer() {
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  void Join() { thread_.join(); }
  std::vector<std::string> commands;
  std::vector<std::string> spoken;

 private:
  void Serve() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string pending;
    bool receiving = false;
    std::string text;
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(client, buffer, sizeof buffer);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        std::string reply;
        if (receiving) {
          if (line == ".") {
            receiving = false;
            spoken.push_back(text);
            text.clear();
            reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
          } else {
            text += (text.empty() ? "" : "\n") + (line.starts_with("..") ? line.substr(1) : line);
          }
        } else {
          // SSIP's commands and parameters are read without regard to case.
          std::string command = line;
          for (char& c : command) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          commands.push_back(command);
          if (command == "SPEAK") {
            receiving = true;
            reply = "230 OK RECEIVING DATA\r\n";
          } else if (command == "QUIT") {
            reply = "231 HAPPY HACKING\r\n";
          } else if (command.starts_with("SET SELF CLIENT_NAME")) {
            reply = "208 OK CLIENT NAME SET\r\n";
          } else if (command.starts_with("CANCEL")) {
            reply = "210 OK CANCELED\r\n";
          } else {
            reply = "200 OK\r\n";
          }
        }
        if (!reply.empty() && write(client, reply.data(), reply.size()) < 0) break;
        if (!receiving && !commands.empty() && commands.back() == "QUIT") {
          close(client);
          return;
        }
      }
    }
    close(client);
  }
  int listener_ = -1;
  std::thread thread_;
};

TEST(ScreenSpeech, TheBlocksOfAScreenReachTheServerInOrderInGerman) {
  testing_support::TemporaryFolder folder;
  const std::string path = (folder.Path() / "speechd.sock").string();
  FakeSpeechServer server(path);
  setenv("SPEECHD_ADDRESS", ("unix_socket:" + path).c_str(), 1);
  {
    ScreenSpeech speech("de");
    ASSERT_TRUE(speech.connected());
    speech.TextChanged(kBoard);
    speech.TextChanged(kBoard);  // nothing new: nothing said, nothing cut off
    speech.Interrupt();          // a key: what is still being said stops
  }
  server.Join();
  unsetenv("SPEECHD_ADDRESS");
  EXPECT_EQ(server.spoken, (std::vector<std::string>{"Wird es gelingen?", "Position 1: Der Narr", "Ein Anfang."}));
  bool german = false;
  int cancels = 0;
  for (const std::string& command : server.commands) {
    german = german || command == "SET SELF LANGUAGE DE";
    cancels += command.starts_with("CANCEL");
  }
  EXPECT_TRUE(german);
  EXPECT_EQ(cancels, 2);  // the new text cuts off what was still being said, and so does the key
}

TEST(ScreenSpeech, WithoutAServerOneLineSaysSoAndNothingIsSpoken) {
  testing_support::TemporaryFolder folder;
  setenv("SPEECHD_ADDRESS", ("unix_socket:" + (folder.Path() / "none.sock").string()).c_str(), 1);
  testing::internal::CaptureStderr();
  {
    ScreenSpeech speech("de");
    EXPECT_FALSE(speech.connected());
    speech.TextChanged(kBoard);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("SPEECHD_ADDRESS");
  EXPECT_NE(said.find("VESTREL_SPEECH: no speech server"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
