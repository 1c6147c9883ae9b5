/*
 * Turns the texts of the cards into numbered words and checks their shape on the way.
 * ParseCardFile splits a source file into texts, lines and code page 437 words, and CheckTextRules
 * and CheckSharedSentences look at those before BuildTables numbers the words and lays all texts
 * into one token run. CheckShape and CheckEditionShape then judge the finished tables, so they
 * have to come after BuildTables. The checks append to the caller's problems list and change
 * neither texts nor tables, so one run can list many faults. The files are expected in card order,
 * because a text's place in the tables is card * 11 + position.
 */
#include "tools/meanings/meaning_compiler.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "platform/dos/cp437.h"

namespace meanings {
namespace {

// The totals hang together: 14767 words + 1003 line ends + 858 text ends = 16628 tokens. Changing
// one of them means changing another as well.
constexpr int kTargetTokens = 16628;
constexpr int kTargetWords = 14767;
constexpr int kTargetLineEnds = 1003;
constexpr int kTargetDictionaryWords = 3311;
constexpr size_t kDictionaryLimitBytes = 30720;

// source_line is the line in the source file, line_index the line within the text counted from 1.
// Passing 0 as line_index leaves that part out, for problems that concern a whole text.
std::string Where(const CardFile& file, const Text& text, int source_line, int line_index) {
  std::ostringstream out;
  out << file.path << ":" << source_line << ": card " << text.card << ", ";
  out << (text.position == 0 ? std::string("general meaning") : "position " + std::to_string(text.position));
  if (line_index > 0) out << ", line " << line_index;
  return out.str();
}

// The carriage return is stripped too, so files with CR LF line ends parse like those with LF. A
// line of blanks alone comes back empty.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<int> WordsPerLine(const Text& text) {
  std::vector<int> counts;
  for (const Line& line : text.lines) counts.push_back(static_cast<int>(line.words.size()));
  return counts;
}

std::string List(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  return out;
}

// The pointer leads into files and lives no longer than that vector. It is null when the card is
// absent or its parsing stopped before this position, so callers test it.
const Text* FindText(const std::vector<CardFile>& files, int card, int position) {
  for (const CardFile& file : files) {
    if (file.card != card) continue;
    for (const Text& text : file.texts) {
      if (text.position == position) return &text;
    }
  }
  return nullptr;
}

}  // namespace

std::string Line::Joined() const {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) joined += (i ? " " : "") + words[i];
  return joined;
}

// Works line by line: blank lines and those starting with # are skipped, @n opens a text, and
// other lines join the text opened last. A fault in the section order ends the parse and returns
// the texts read so far; a faulty word is reported and the parse goes on.
CardFile ParseCardFile(const std::string& path, const std::string& contents, int card, std::vector<Problem>& problems) {
  CardFile file;
  file.path = path;
  file.card = card;
  std::istringstream in(contents);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    ++line_no;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      // The number of texts so far is the next section's number, so texts[i] has position i. A
      // skipped, repeated or misspelt header, such as @3 after @1, fails the comparison.
      const int expected = static_cast<int>(file.texts.size());
      if (line != std::string("@").append(std::to_string(expected))) {
        problems.push_back({path + ":" + std::to_string(line_no),
                            "expected section @" + std::to_string(expected) + ", found " + line});
        return file;
      }
      file.texts.push_back(Text{card, expected, {}});
      continue;
    }
    if (file.texts.empty()) {
      problems.push_back({path + ":" + std::to_string(line_no), "text before the first section @0"});
      return file;
    }
    Line parsed;
    parsed.source_line = line_no;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // These two bytes are the sharp s in UTF-8. Code page 437 has a place for that letter, so
      // the round trip below cannot be relied on to reject it.
      if (word.find("\xC3\x9F") != std::string::npos) {
        problems.push_back({path + ":" + std::to_string(line_no), "\"" + word + "\": write ss, never the sharp s"});
      }
      const std::string cp437 = platform::Utf8ToCp437(word);
      // Converting there and back must give the same word; a character that code page 437 lacks
      // does not survive the trip.
      if (platform::Cp437ToUtf8(cp437) != word) {
        problems.push_back(
            {path + ":" + std::to_string(line_no), "\"" + word + "\" has a character outside code page 437"});
      }
      // The word is kept even after a problem, so that the word counts checked later still match
      // the source line.
      parsed.words.push_back(cp437);
    }
    file.texts.back().lines.push_back(std::move(parsed));
  }
  // Also catches too many sections: the loop accepts @11 as the next number in order, and the
  // count of 12 is then reported here.
  if (file.texts.size() != kTextsPerCard) {
    problems.push_back({path, "has " + std::to_string(file.texts.size()) + " sections, needs @0 to @10"});
  }
  return file;
}

void CheckTextRules(const CardFile& file, std::vector<Problem>& problems, TextEdition edition) {
  for (const Text& text : file.texts) {
    const bool general = text.position == 0;
    const int lines = static_cast<int>(text.lines.size());
    const int first_source = lines > 0 ? text.lines[0].source_line : 0;
    int min_lines = 1, max_lines = 3;
    if (general) {
      // Card 15's general meaning has exactly ten lines in German; the English may be shorter.
      min_lines = text.card == 15 && edition == TextEdition::kGerman ? 10 : 3;
      max_lines = text.card == 15 ? 10 : 9;
    } else if (text.position == 10) {
      max_lines = 2;
    }
    if (lines < min_lines || lines > max_lines) {
      problems.push_back(
          {Where(file, text, first_source, 0),
           std::to_string(lines) + " lines, needs " + std::to_string(min_lines) + " to " + std::to_string(max_lines)});
    }
    int words = 0;
    for (int i = 0; i < lines; ++i) {
      const Line& line = text.lines[static_cast<size_t>(i)];
      const int count = static_cast<int>(line.words.size());
      words += count;
      const int max_words = general ? 13 : 14;
      const size_t max_chars = general ? 62 : 74;
      if (count > max_words) {
        problems.push_back({Where(file, text, line.source_line, i + 1),
                            std::to_string(count) + " words, at most " + std::to_string(max_words)});
      }
      // Counts the single spaces between words as well. The words are in code page 437, one byte
      // per character, so an umlaut counts once here where UTF-8 would count two.
      const size_t chars = line.Joined().size();
      if (chars > max_chars) {
        problems.push_back({Where(file, text, line.source_line, i + 1),
                            std::to_string(chars) + " characters, at most " + std::to_string(max_chars)});
      }
    }
    if (words < 6 || words > 89) {
      problems.push_back({Where(file, text, first_source, 0), std::to_string(words) + " words, needs 6 to 89"});
    }
  }
}

// Compares sentences as exact strings of words joined by one space, so a different line break does
// not hide a repeat, while a different capital or comma makes another sentence. A repeat within
// the same text is reported too.
void CheckSharedSentences(const std::vector<CardFile>& files, std::vector<Problem>& problems) {
  std::map<std::string, std::string> first_seen;  // sentence -> where it stands first
  for (const CardFile& file : files) {
    for (const Text& text : file.texts) {
      std::string sentence;
      int start_line = 0;
      auto finish = [&] {
        if (sentence.empty()) return;
        const std::string where = Where(file, text, start_line, 0);
        // emplace leaves an existing entry alone, so a third occurrence is still reported against
        // the first place.
        const auto [seen, inserted] = first_seen.emplace(sentence, where);
        if (!inserted) {
          problems.push_back({where, "\"" + platform::Cp437ToUtf8(sentence) + "\" stands in " + seen->second + " too"});
        }
        sentence.clear();
      };
      for (const Line& line : text.lines) {
        for (const std::string& word : line.words) {
          if (sentence.empty()) start_line = line.source_line;
          sentence += (sentence.empty() ? "" : " ") + word;
          const char last = word.back();
          if (last == '.' || last == '!' || last == '?') finish();
        }
      }
      // Closes a last sentence that has no end mark, so it cannot run on into the next text.
      finish();
    }
  }
}

// Punctuation and capitals belong to the word, so "Weg", "Weg," and "weg" take three dictionary
// entries. A first pass collects and sorts the words, since a number is known only once all of
// them are in; a second pass writes the tokens.
Tables BuildTables(const std::vector<CardFile>& files) {
  Tables tables;
  std::set<std::string> distinct;
  for (const CardFile& file : files) {
    for (const Text& text : file.texts) {
      for (const Line& line : text.lines) distinct.insert(line.words.begin(), line.words.end());
    }
  }
  tables.dictionary.assign(distinct.begin(), distinct.end());  // std::string orders by unsigned bytes
  std::map<std::string, int16_t> number;
  for (size_t i = 0; i < tables.dictionary.size(); ++i) number[tables.dictionary[i]] = static_cast<int16_t>(i);
  tables.tokens.push_back(0);  // the tables count from 1
  for (const CardFile& file : files) {
    for (const Text& text : file.texts) {
      // The size before pushing is the index of the text's first token. Card 0's general meaning
      // starts at 1 and has 53 words, 5 line ends and a text end, 59 tokens, so the next text
      // starts at 60.
      tables.start.push_back(static_cast<int16_t>(tables.tokens.size()));
      ++tables.texts;
      for (size_t i = 0; i < text.lines.size(); ++i) {
        for (const std::string& word : text.lines[i].words) {
          tables.tokens.push_back(number[word]);
          ++tables.words;
        }
        // -1 stands between lines only; the last line is closed by the -2 that ends the text. Both
        // are negative and so cannot be mistaken for a word number.
        if (i + 1 < text.lines.size()) {
          tables.tokens.push_back(-1);
          ++tables.line_ends;
        }
      }
      tables.tokens.push_back(-2);
    }
  }
  // Adds up the stream's size without writing it: 9 fixed bytes, then one byte plus the characters
  // for each word. With 3311 words that leaves 30720 - 9 - 3311 = 27400 bytes for the characters.
  tables.dictionary_stream_bytes = 9;
  for (const std::string& word : tables.dictionary) tables.dictionary_stream_bytes += 1 + word.size();
  return tables;
}

void CheckShape(const std::vector<CardFile>& files, const Tables& tables, std::vector<Problem>& problems) {
  auto expect = [&](bool ok, const std::string& where, const std::string& what) {
    if (!ok) problems.push_back({where, what});
  };
  // Slot 0 is unused and does not count as a token.
  const int tokens = static_cast<int>(tables.tokens.size()) - 1;
  expect(tables.texts == kTexts, "shape", std::to_string(tables.texts) + " texts, needs 858");
  expect(tokens == kTargetTokens, "shape", std::to_string(tokens) + " tokens, needs 16628");
  expect(tables.words == kTargetWords, "shape", std::to_string(tables.words) + " words, needs 14767");
  expect(tables.line_ends == kTargetLineEnds, "shape", std::to_string(tables.line_ends) + " line ends, needs 1003");
  expect(static_cast<int>(tables.dictionary.size()) == kTargetDictionaryWords, "shape",
         std::to_string(tables.dictionary.size()) + " distinct words, needs exactly 3311");
  expect(tables.dictionary_stream_bytes <= kDictionaryLimitBytes, "shape",
         "the dictionary stream takes " + std::to_string(tables.dictionary_stream_bytes) + " bytes, at most 30720");
  // The start table has one entry per text, and the checks below index it up to 857, so they need
  // the full count.
  if (tables.texts != kTexts) return;

  struct Row {
    int card, position;
    std::vector<int> words_per_line;  // empty: not fixed
  };
  const Row rows[] = {
      {0, 0, {7, 10, 10, 10, 6, 10}}, {0, 1, {10}}, {15, 0, {7, 9, 9, 7, 11, 13, 9, 7, 10, 7}}, {77, 10, {4, 5}}};
  for (const Row& row : rows) {
    const Text* text = FindText(files, row.card, row.position);
    if (text == nullptr) continue;
    expect(WordsPerLine(*text) == row.words_per_line,
           "card " + std::to_string(row.card) + ", position " + std::to_string(row.position),
           "lines of " + List(WordsPerLine(*text)) + " words, needs " + List(row.words_per_line));
  }
  // Pairs of text index and first token. Index 165 is card 15's general meaning (15 * 11), and 857
  // is card 77, position 10: its 4 + 5 words, one line end and text end fill tokens 16618 to
  // 16628, the last.
  const std::pair<int, int> starts[] = {{0, 1},   {1, 60},  {2, 71},  {3, 82},   {4, 98},     {5, 114},    {6, 129},
                                        {7, 146}, {8, 169}, {9, 184}, {10, 202}, {165, 3795}, {857, 16618}};
  for (auto [index, start] : starts) {
    expect(tables.start[static_cast<size_t>(index)] == start, "text " + std::to_string(index),
           "starts at token " + std::to_string(tables.start[static_cast<size_t>(index)]) + ", needs " +
               std::to_string(start));
  }
  const Text* dame = FindText(files, 51, 6);
  if (dame != nullptr && !dame->lines.empty()) {
    expect(dame->lines[0].words.size() == 14, "card 51, position 6",
           "first line has " + std::to_string(dame->lines[0].words.size()) + " words, needs 14");
  }
}

void CheckEditionShape(const Tables& tables, std::vector<Problem>& problems) {
  constexpr size_t kMostWords = 16380;  // a collection's limit
  // Compared with the size including slot 0, so the highest index is 32766 and the start values
  // fit in int16_t.
  constexpr size_t kMostTokens = 32767;
  if (tables.texts != kTexts) problems.push_back({"shape", std::to_string(tables.texts) + " texts, needs 858"});
  if (tables.dictionary.size() > kMostWords) {
    problems.push_back({"shape", std::to_string(tables.dictionary.size()) + " distinct words, at most 16380"});
  }
  if (tables.tokens.size() > kMostTokens) {
    problems.push_back({"shape", std::to_string(tables.tokens.size() - 1) + " tokens, at most 32766"});
  }
}

std::string Report(const Tables& tables, TextEdition edition) {
  std::ostringstream out;
  auto row = [&](const char* name, long have, long want) {
    // A target is shown only where a German total misses it, with the signed difference: 16630
    // tokens print "(target 16628, +2)". A negative difference brings its own minus sign.
    out << "  " << name << ": " << have;
    if (have != want && edition == TextEdition::kGerman)
      out << " (target " << want << ", " << (have > want ? "+" : "") << have - want << ")";
    out << "\n";
  };
  out << "meaning texts:\n";
  row("texts", tables.texts, kTexts);
  row("tokens", static_cast<long>(tables.tokens.size()) - 1, kTargetTokens);
  row("words", tables.words, kTargetWords);
  row("line ends", tables.line_ends, kTargetLineEnds);
  row("distinct words", static_cast<long>(tables.dictionary.size()), kTargetDictionaryWords);
  if (edition == TextEdition::kGerman) {
    out << "  dictionary stream: " << tables.dictionary_stream_bytes << " of " << kDictionaryLimitBytes << " bytes\n";
  } else {
    out << "  dictionary stream: " << tables.dictionary_stream_bytes << " bytes\n";
  }
  return out.str();
}

}  // namespace meanings
