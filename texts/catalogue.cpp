/*
 * Turns the two catalogues, which may list their entries in any order, into arrays indexed by key,
 * so a lookup is one array access. Indexed builds the UTF-8 array of an edition and fills its gaps
 * from the German catalogue, and InCodePage converts a finished array to code page 437. Both forms
 * are kept in function-local statics, built on first use and unchanged after that. Words and
 * WordsIn read the code page 437 arrays, WordsUtf8 and FilledWordsUtf8 the UTF-8 ones. Except in
 * WordsIn, which is told its edition, the edition is asked for at each call, so a switch with
 * UseEdition shows from the next lookup on.
 */
#include "texts/catalogue.h"

#include <array>

#include "platform/dos/cp437.h"

namespace {

using EditionTexts = std::array<std::string, kTextKeyCount>;

// Each edition's texts by key, in UTF-8; a key its catalogue lacks takes the German text.
EditionTexts Indexed(Edition edition) {
  // Starts as empty strings; a key found neither in the edition's own catalogue nor in the German
  // one keeps its empty text.
  EditionTexts texts;
  // Presence is tracked apart from the text, so an entry whose text is deliberately empty counts
  // as given and is not replaced by the German one.
  std::array<bool, kTextKeyCount> given{};
  for (const CatalogueEntry& entry : CatalogueOf(edition)) {
    // The key's numeric value is the array index and is not checked, so the values of TextKey must
    // run from 0 to below kTextKeyCount.
    const auto index = static_cast<size_t>(entry.key);
    // Should a catalogue list a key twice, the later entry overwrites the earlier one.
    texts[index] = std::string(entry.utf8);
    given[index] = true;
  }
  // The German edition has nothing to fall back on, so a second pass over its own catalogue would
  // change nothing.
  if (edition != Edition::kGerman) {
    for (const CatalogueEntry& entry : GermanCatalogue()) {
      const auto index = static_cast<size_t>(entry.key);
      // Only gaps are filled: an edition's own text stays even where the German catalogue has the
      // same key.
      if (!given[index]) texts[index] = std::string(entry.utf8);
    }
  }
  return texts;
}

// The first call builds both editions, whichever one is asked for; later calls only pick one. The
// language makes the initialisation of such statics happen once even with several threads, and the
// references handed out stay valid until the program ends.
const EditionTexts& Utf8Texts(Edition edition) {
  static const EditionTexts german = Indexed(Edition::kGerman);
  static const EditionTexts english = Indexed(Edition::kEnglish);
  // German is the answer for anything but kEnglish, so a third edition would need its own static
  // and its own case here, in Cp437Texts and in CatalogueOf.
  return edition == Edition::kEnglish ? english : german;
}

// Converts text by text at the same index, so a key finds its text at the same place in both
// forms.
EditionTexts InCodePage(const EditionTexts& utf8) {
  EditionTexts texts;
  // Code page 437 has one byte per character where UTF-8 may need several: "König" is 6 bytes in
  // UTF-8 and 5 in the code page. Lengths measured in one form therefore do not hold for the
  // other.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = platform::Utf8ToCp437(utf8[i]);
  return texts;
}

// Built from the finished UTF-8 arrays, so the German fallback is already in them and needs no
// second handling. The first call here also triggers the building of the UTF-8 arrays.
const EditionTexts& Cp437Texts(Edition edition) {
  static const EditionTexts german = InCodePage(Utf8Texts(Edition::kGerman));
  static const EditionTexts english = InCodePage(Utf8Texts(Edition::kEnglish));
  return edition == Edition::kEnglish ? english : german;
}

}  // namespace

// The single place that maps an edition to its catalogue as written; no fallback is applied here,
// so a caller sees just the entries the edition itself has.
std::span<const CatalogueEntry> CatalogueOf(Edition edition) {
  return edition == Edition::kEnglish ? EnglishCatalogue() : GermanCatalogue();
}

// The reference points into the array of the edition in use at the time of the call. It stays
// valid after UseEdition but goes on showing the old edition's text, so code that must follow a
// switch asks again.
const std::string& Words(TextKey key) { return WordsIn(CurrentEdition(), key); }

// Does not depend on the edition in use. The index is not checked, so key must be a real TextKey
// below kTextKeyCount.
const std::string& WordsIn(Edition edition, TextKey key) { return Cp437Texts(edition)[static_cast<size_t>(key)]; }

// Returns a copy, unlike Words, so the caller may change or keep it freely.
std::string WordsUtf8(TextKey key) { return Utf8Texts(CurrentEdition())[static_cast<size_t>(key)]; }

// Builds the result in one pass from left to right. Values are matched by number and not by order
// of appearance, so a translation may move its placeholders or repeat one. For example "VESTREL:
// {1} not imported: {2}" with the values "a" and "b" gives "VESTREL: a not imported: b".
std::string FilledWordsUtf8(TextKey key, std::initializer_list<std::string_view> values) {
  const std::string& text = Utf8Texts(CurrentEdition())[static_cast<size_t>(key)];
  std::string filled;
  // Going byte by byte is sound in UTF-8, because the bytes of a multi-byte character are all 0x80
  // or above and cannot be mistaken for a brace or a digit. Only the catalogue's text is scanned,
  // so a "{2}" inside an inserted value is left as it is.
  for (size_t i = 0; i < text.size(); ++i) {
    // "{n}" with n one digit from 1 names the nth value; anything else stands as written.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
      // Placeholders count from 1 and values from 0: "{1}" gives 0, "{9}" gives 8.
      const auto n = static_cast<size_t>(text[i + 1] - '1');
      // A number beyond the values given falls through to the plain copy below: with one value,
      // "{2}" comes out as "{2}". Surplus values are ignored.
      if (n < values.size()) {
        filled += *(values.begin() + n);
        // Skips the digit and the closing brace's position; together with the loop's own ++i this
        // moves past all three characters of "{n}".
        i += 2;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}
