// The window's "Als Text kopieren": where the screen shows a laid reading, the action list's
// last entry puts it on the clipboard as the text printer writes it (SDL's dummy video driver
// keeps the clipboard in the process); elsewhere the list has no such entry.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/sdl_action_menu.h"
#include "platform/input/hot_areas.h"
#include "platform/input/screen_text.h"
#include "platform/input/test_hooks.h"
#include "platform/printers/printout_text.h"
#include "tests/test_support.h"

namespace {

using platform::SdlActionMenu;

// A click on entry index of a list opened at (0, 0).
void ClickEntry(SdlActionMenu& menu, int index) {
  menu.Click(10, SdlActionMenu::kMenuPadding + SdlActionMenu::kEntryHeight * index + 2);
}

TEST(ScreenCopy, TheListCopiesTheLaidReadingAsTheTextPrinterWritesIt) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  testing_support::StartHeadless();
  platform::ResetControls();
  const std::string printout = "       Das VESTREL\r\n\r\n 1 - M\x81he lohnt.\r\n\x0C\r\n";
  const std::vector<ScreenAction> actions = {KeyAction("M", "Neue Frage"), KeyAction("Esc", "Beenden")};
  {
    const ControlsLayer board;
    SDL_SetClipboardText("");
    SdlActionMenu menu;
    menu.Open(0, 0, actions);
    ClickEntry(menu, 2);  // below the two actions: nothing
    char* nothing = SDL_GetClipboardText();
    EXPECT_STREQ(nothing, "");
    SDL_free(nothing);

    SetReadingToShare(printout, "Als Text kopieren");
    menu.Open(0, 0, actions);
    ClickEntry(menu, 2);
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied), platform::WrittenPrintoutAsUtf8Text(printout));
    EXPECT_EQ(std::string(copied), "       Das VESTREL\n\n 1 - Mühe lohnt.\n");
    SDL_free(copied);
    EXPECT_FALSE(menu.open());
  }
  SDL_Quit();
}

}  // namespace
