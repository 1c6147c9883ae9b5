#include "graphics/line_editor.h"

#include "graphics/widgets.h"
#include "platform/dos/timing.h"
#include "platform/dos/work_at_stake.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/text_entry.h"
#include "texts/catalogue.h"

namespace {

constexpr uint8_t kCtrlR = 18;
constexpr uint8_t kCtrlY = 25;
constexpr unsigned kCaretOnMs = 750;
constexpr unsigned kCaretOffMs = 250;

// The editor's geometry and its caret, for one call of EditLine.
class Editor {
 public:
  Editor(int x, int y, uint8_t max_len, std::string& text, int colour, EmptyText empty)
      : x_(x), y_(y), max_len_(max_len), text_(text), colour_(colour), empty_(empty), pos_(text.size()), saved_(text) {}

  void Caret(bool on) const {
    SetColor(on ? 14 : colour_);
    const int cx = x_ + 3 + 8 * static_cast<int>(pos_);
    Line(cx, y_ + 16, cx, y_ + 24);
  }

  void MoveCaret(size_t pos) {
    Caret(false);
    pos_ = pos;
    Caret(true);
  }

  void Redraw(bool with_blank) const { DrawBoxedText(x_ + 4, y_ + 17, with_blank ? text_ + " " : text_, colour_, 14); }

  // The field itself takes a tap as focus and nothing more; the page opens its on-screen
  // keyboard for it. Enter applies once there is text, or always where a text may be empty.
  void Publish() const {
    AddHotArea({x_, y_ + 14, x_ + 8 * max_len_ + 8, y_ + 26}, {});
    SetScreenActions(
        {KeyAction("Enter", WordsUtf8(TextKey::kActionDone), !text_.empty() || empty_ == EmptyText::kAccepted),
         KeyAction("Esc", WordsUtf8(TextKey::kActionCancel))});
  }

  void ClearField() const { DrawInsetField(x_, y_ + 14, x_ + 8 * max_len_ + 8, y_ + 26, colour_); }

  // Returns the key that ends the editing, or 0 to go on.
  uint8_t Handle(uint8_t key) {
    switch (key) {
      case kKeyEnter:
        if (text_.empty() && empty_ == EmptyText::kRefused) {
          Beep();
          return 0;
        }
        return kKeyEnter;
      case kKeyEsc: return kKeyEsc;
      case kKeyBackspace:
        if (pos_ > 0) {
          Caret(false);
          text_.erase(pos_ - 1, 1);
          --pos_;
          Redraw(true);
          Caret(true);
        }
        return 0;
      case kCtrlY:
        saved_ = text_;
        Caret(false);
        text_.clear();
        pos_ = 0;
        ClearField();
        Caret(true);
        return 0;
      case kCtrlR:
        text_ = saved_;
        Caret(false);
        pos_ = text_.size();
        ClearField();
        Redraw(false);
        Caret(true);
        return 0;
      case 0: HandleExtended(ReadKey()); return 0;
      default:
        // DEL (127) is a control character, no letter: a question or note never holds one.
        if (key >= 32 && key != 127 && key <= 254 && text_.size() < max_len_) {
          Caret(false);
          text_.insert(pos_, 1, static_cast<char>(key));
          ++pos_;
          Redraw(text_.size() < max_len_);
          Caret(true);
        }
        return 0;
    }
  }

  void HandleExtended(uint8_t scan) {
    switch (scan) {
      case kScanHome: MoveCaret(0); break;
      case kScanEnd: MoveCaret(text_.size()); break;
      case kScanLeft:
        if (pos_ > 0) MoveCaret(pos_ - 1);
        break;
      case kScanRight:
        if (pos_ < text_.size()) MoveCaret(pos_ + 1);
        break;
      case kScanDel:
        if (pos_ < text_.size()) {
          Caret(false);
          text_.erase(pos_, 1);
          Redraw(true);
          Caret(true);
        }
        break;
      default: break;
    }
  }

 private:
  int x_;
  int y_;
  uint8_t max_len_;
  std::string& text_;
  int colour_;
  EmptyText empty_;
  size_t pos_;
  // The text at entry, replaced by the text as it was before each Ctrl+Y.
  std::string saved_;
};

}  // namespace

void DrawEditField(int x, int y, uint8_t max_len, std::string_view text, std::string_view prompt, int colour) {
  DrawHotkeyText(x, y, prompt, false);
  DrawInsetField(x, y + 14, x + 8 * max_len + 8, y + 26, colour);
  SetColor(0);
  OutTextXY(x + 4, y + 17, text);
}

uint8_t EditLine(int x, int y, uint8_t max_len, std::string& text, std::string_view prompt, int colour,
                 EmptyText empty) {
  Editor editor(x, y, max_len, text, colour, empty);
  DrawHotkeyText(x, y, prompt, true);
  SetColor(5);
  OutTextXY(x + 4, y + 17, text);
  editor.Caret(true);
  // Ended on every way out, a run-time error's included.
  struct TextEntry {
    TextEntry() { BeginTextEntry(); }
    ~TextEntry() { EndTextEntry(); }
  } const text_entry;
  // Text being typed is work that leaving would lose, until the editing ends.
  const bool at_stake_before = platform::WorkAtStake();
  uint8_t key = 0;
  do {
    editor.Publish();
    // The caret blinks by the waits of the key loop; a key waits up to a second.
    while (!KeyPressed()) {
      Delay(kCaretOnMs);
      editor.Caret(false);
      Delay(kCaretOffMs);
      editor.Caret(true);
    }
    key = editor.Handle(ReadKey());
    platform::SetWorkAtStake(at_stake_before || !text.empty());
  } while (key != kKeyEnter && key != kKeyEsc);
  platform::SetWorkAtStake(at_stake_before);
  editor.Caret(false);
  SetColor(0);
  OutTextXY(x + 4, y + 17, text);
  DrawHotkeyText(x, y, prompt, false);
  return key;
}
