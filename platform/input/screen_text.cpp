/*
 * Keeps a stack of text layers that screens write and backends read. Writes go to the top layer
 * alone; the words are read as one list from the bottom up, while the reading to share comes from
 * the uppermost layer that has one. Changes to the text raise a generation number and notify the
 * active backend. A lookup of a block's keys must bring the number it saw, so an index is not
 * applied to newer text.
 */
#include "platform/input/screen_text.h"

#include <utility>

#include "platform/dos/cp437.h"
#include "platform/host/backend.h"
#include "platform/input/key_names.h"
#include "platform/input/screen_text_reading.h"

namespace {

struct TextLayer {
  std::vector<TextBlock> blocks;
  std::string reading;  // to share; empty: none
  std::string copy_label;
  // The label does not count: it is handed out only together with a reading.
  bool Empty() const { return blocks.empty() && reading.empty(); }
};

struct TextLayers {
  // The bottom layer is always there, as the hot areas' is.
  std::vector<TextLayer> layers{1};
  // Not set back even by a reset, so a number from before the reset does not match again.
  uint64_t generation = 0;
};

TextLayers& Layers() {
  static TextLayers layers;
  return layers;
}

// The number goes up before the backend is told, so a backend that asks for it during the call
// gets the new one.
void TextChanged() {
  ++Layers().generation;
  platform::ActiveBackend().ScreenTextChanged();
}

}  // namespace

TextBlock Cp437Block(TextRole role, std::string_view cp437, std::string keys) {
  // The bytes below the blank are the glyphs the screen shows for them (the journal's help
  // draws its arrows so), except the line ends that part the block's lines.
  static constexpr std::u8string_view kGlyphs[32] = {
      u8" ", u8"☺", u8"☻", u8"♥", u8"♦", u8"♣", u8"♠", u8"•", u8"◘", u8"○", u8"\n", u8"♂", u8"♀", u8"♪", u8"♫", u8"☼",
      u8"►", u8"◄", u8"↕", u8"‼", u8"¶", u8"§", u8"▬", u8"↨", u8"↑", u8"↓", u8"→",  u8"←", u8"∟", u8"↔", u8"▲", u8"▼"};
  std::string utf8;
  size_t start = 0;
  // Runs one step past the end to flush the last stretch of ordinary characters. For 'A', 0x18,
  // 'B' it appends "A", then glyph 24 (the up arrow), then "B" at i = 3.
  for (size_t i = 0; i <= cp437.size(); ++i) {
    if (i < cp437.size() && static_cast<uint8_t>(cp437[i]) >= 0x20) continue;
    utf8 += platform::Cp437ToUtf8(cp437.substr(start, i - start));
    if (i < cp437.size()) {
      const std::u8string_view glyph = kGlyphs[static_cast<uint8_t>(cp437[i])];
      utf8.append(reinterpret_cast<const char*>(glyph.data()), glyph.size());
    }
    start = i + 1;
  }
  return {role, std::move(utf8), std::move(keys)};
}

void SetScreenText(std::vector<TextBlock> blocks) {
  std::vector<TextBlock>& top = Layers().layers.back().blocks;
  if (blocks == top) return;
  top = std::move(blocks);
  TextChanged();
}

void SetReadingToShare(std::string printout, std::string copy_label) {
  TextLayer& layer = Layers().layers.back();
  // Stored before the comparison, so a new label for the same printout is kept, though no backend
  // is notified.
  layer.copy_label = std::move(copy_label);
  std::string& reading = layer.reading;
  if (printout == reading) return;
  reading = std::move(printout);
  TextChanged();
}

namespace platform {

std::string_view TextRoleName(TextRole role) {
  switch (role) {
    case TextRole::kHeading: return "heading";
    case TextRole::kCard: return "card";
    case TextRole::kMeaning: return "meaning";
    case TextRole::kRow: return "row";
    case TextRole::kPrompt: return "prompt";
    case TextRole::kField: return "field";
    case TextRole::kMessage: return "message";
    case TextRole::kLabel: return "label";
  }
  return "label";
}

std::vector<TextBlock> CurrentScreenText() {
  std::vector<TextBlock> all;
  for (const TextLayer& layer : Layers().layers) all.insert(all.end(), layer.blocks.begin(), layer.blocks.end());
  return all;
}

uint64_t ScreenTextGeneration() { return Layers().generation; }

std::string CurrentReadingToShare() {
  for (auto layer = Layers().layers.rbegin(); layer != Layers().layers.rend(); ++layer) {
    if (!layer->reading.empty()) return layer->reading;
  }
  return {};
}

std::string CurrentCopyLabel() {
  for (auto layer = Layers().layers.rbegin(); layer != Layers().layers.rend(); ++layer) {
    // Tests the reading, not the label, so that the label comes from the same layer as
    // CurrentReadingToShare, even when it is empty.
    if (!layer->reading.empty()) return layer->copy_label;
  }
  return {};
}

std::string ScreenTextAsLines(const std::vector<TextBlock>& blocks) {
  std::string out;
  for (const TextBlock& block : blocks) {
    out += TextRoleName(block.role);
    out += ": ";
    for (char c : block.text) {
      out += c;
      // Indents continuation lines, so a line within a block cannot pass for the start of a new
      // one.
      if (c == '\n') out += "  ";
    }
    if (!block.keys.empty()) out += " [" + block.keys + "]";
    out += '\n';
  }
  return out;
}

std::optional<std::vector<uint8_t>> ScreenTextBlockKeys(uint64_t generation, size_t index) {
  if (generation != ScreenTextGeneration()) return std::nullopt;
  const std::vector<TextBlock> text = CurrentScreenText();
  // The index counts through all layers, in the order CurrentScreenText joins them.
  if (index >= text.size() || text[index].keys.empty()) return std::nullopt;
  std::vector<uint8_t> codes;
  const std::string_view keys = text[index].keys;
  size_t start = 0;
  while (start < keys.size()) {
    size_t end = keys.find(' ', start);
    if (end == std::string_view::npos) end = keys.size();
    if (end > start) {
      const auto key = KeyCodesOfName(keys.substr(start, end - start));
      // One unknown name voids the whole sequence, so a block never types half its keys. "D 1"
      // gives the codes 68 and 49.
      if (!key) return std::nullopt;
      codes.insert(codes.end(), key->begin(), key->end());
    }
    start = end + 1;
  }
  return codes;
}

void PublishEndReport(std::string_view utf8) {
  // Collapses the stack to one layer, which PopScreenTextLayer will not remove, so the report
  // outlasts the dialogs still closing.
  Layers().layers.assign(1, TextLayer{{{TextRole::kMessage, std::string(utf8), {}}}, {}, {}});
  TextChanged();
}

void PushScreenTextLayer() {
  Layers().layers.emplace_back();
  // An empty layer changes nothing that is shown.
}

void PopScreenTextLayer() {
  // The bottom layer must stay, since the setters write to back() without checking for an empty
  // stack.
  if (Layers().layers.size() <= 1) return;
  const bool had_text = !Layers().layers.back().Empty();
  Layers().layers.pop_back();
  if (had_text) TextChanged();
}

void ResetScreenText() {
  Layers().layers.assign(1, {});
  TextChanged();
}

}  // namespace platform
