/*
 * Checks how the command line is read, and how the quit dialog answers, draws and cleans up. The
 * command-line tests pass argument lists straight to the functions and compare what they return.
 * The dialog tests need a headless backend with a key script, then open graphics, before the
 * dialog can run; its answer comes back in the global QuitRequested, so that is set to false
 * before each call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "deck/shared_state.h"
#include "graphics/quit_dialog.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "shell/command_line.h"
#include "shell/information.h"
#include "tests/test_support.h"
#include "vestrel_version.h"

namespace {

TEST(CommandLine, OnlyAnExactFirstArgumentTurnsThePausesOff) {
  using Args = std::vector<std::string>;
  EXPECT_TRUE(StepPausesOff(Args{"-k"}));
  EXPECT_TRUE(StepPausesOff(Args{"-K"}));
  EXPECT_TRUE(StepPausesOff(Args{"-k", "x"}));
  for (const Args& args : {Args{}, Args{"-x"}, Args{"/k"}, Args{"-kk"}, Args{"k"}, Args{"x", "-k"}, Args{""}}) {
    EXPECT_FALSE(StepPausesOff(args)) << (args.empty() ? "<none>" : args[0]);
  }
}

TEST(CommandLine, VersionAndHelpAnswerInsteadOfARunOnlyAsTheFirstArgument) {
  using Args = std::vector<std::string>;
  const std::string version = std::string("VESTREL ") + VESTREL_VERSION + "\n";
  EXPECT_EQ(InformationRequested(Args{"--version"}), version);
  EXPECT_EQ(InformationRequested(Args{"--version", "-k"}), version);
  const std::string help = InformationRequested(Args{"--help", "x"}).value_or("");
  // Searching backwards from position 0 can match only at the very start, so this demands that the
  // help begins with the usage line.
  EXPECT_EQ(help.rfind("Aufruf: vestrel [-k | -K]\n", 0), 0U) << help;
  for (const char* named :
       {"--version", "--help", "VESTREL_PRINTER", "VESTREL_VIDEO", "VESTREL_KEYS", "VESTREL_SNAPSHOTS", "VESTREL_CLOCK",
        "VESTREL_TIMING_LOG", "VESTREL_JOURNAL", "--tagebuch-einlesen", "man 6 vestrel"}) {
    EXPECT_NE(help.find(named), std::string::npos) << named;
  }
  // "--versio" and "--help=1" rule out matching by prefix, "--Version" ignoring case.
  for (const Args& args : {Args{}, Args{"-k"}, Args{"-k", "--version"}, Args{"x", "--help"}, Args{"--Version"},
                           Args{"-version"}, Args{"--versio"}, Args{"--help=1"}, Args{"-h"}, Args{"--"}}) {
    EXPECT_EQ(InformationRequested(args), std::nullopt) << (args.empty() ? "<none>" : args[0]);
  }
}

TEST(QuitDialog, AnswersAndTheScreenPutBackExactly) {
  struct Case {
    const char* keys;
    bool quits;
  };
  // "Right J" must end in true, which shows that Right alone does not close the dialog.
  for (Case c : {Case{"J", true}, Case{"j", true}, Case{"N", false}, Case{"n", false}, Case{"Enter", false},
                 Case{"Esc", false}, Case{"Up Down F1 Left a N", false}, Case{"Right J", true}}) {
    SCOPED_TRACE(c.keys);
    testing_support::StartHeadless(c.keys);
    testing_support::OpenTestGraphics();
    for (int y = 0; y < 480; ++y) {
      // Neighbouring pixels differ by 7 across and 3 down (mod 256), so a background put back one
      // pixel off would not compare equal.
      for (int x = 0; x < 640; ++x) PutPixel(x, y, (x * 7 + y * 3) % 256);
    }
    const auto before = platform::TheScreen().pixels;
    QuitRequested = false;
    QuitDialog(226, 75, 254, 116);
    EXPECT_EQ(QuitRequested, c.quits);
    EXPECT_TRUE(platform::TheScreen().pixels == before);
    TextSettingsType settings;
    GetTextSettings(settings);
    EXPECT_EQ(settings.font, kSansSerifFont);
    EXPECT_EQ(settings.horiz, kCenterText);
    EXPECT_EQ(settings.vert, kCenterText);
  }
  // The last case answers J and leaves the flag true; later tests in this process should not
  // inherit it.
  QuitRequested = false;
}

TEST(QuitDialog, BoxesInTheCallersColoursWhileItWaits) {
  platform::HeadlessBackend::Options options;
  options.key_script = "N";
  std::vector<int> seen;
  options.at_snapshot = [&seen] {
    using testing_support::PixelAt;
    // Sampled during the run, because the dialog's picture is gone once it returns; if no snapshot
    // came, the list would stay empty and the comparison fail.
    seen = {PixelAt(170, 190), PixelAt(469, 250), PixelAt(470, 250), PixelAt(300, 295), PixelAt(172, 193)};
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  testing_support::OpenTestGraphics();
  QuitRequested = false;
  QuitDialog(1, 2, 3, 4);
  // Edge colour top and left, two pixels of outer colour right, one at the bottom, the face.
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 1, 1, 3}));
}

}  // namespace
