/*
 * Keeps the edition in use in one variable and works out from the settings which edition that
 * should be. ChooseEdition only computes an answer from the values it is handed: it neither reads
 * the environment nor changes the edition in use, so its result takes effect only once it is
 * passed to UseEdition. Until then CurrentEdition answers German.
 */
#include "texts/edition.h"

namespace {

// A static inside a function exists from the first call on, so even code that runs while other
// globals are being initialised finds it set to German. The reference returned lets UseEdition
// assign through it.
Edition& InUse() {
  static Edition edition = Edition::kGerman;
  return edition;
}

// The language code must end right after "en" or be followed by the separator of a territory, a
// character set or a modifier. So "en_GB.UTF-8" and "en.UTF-8" match, while "enm_XX" does not,
// since a longer code is another language. The comparison is case-sensitive: "EN_GB" does not
// match.
bool NamesEnglish(const std::string& locale) {
  return locale == "en" || locale.starts_with("en_") || locale.starts_with("en.") || locale.starts_with("en@");
}

}  // namespace

Edition CurrentEdition() { return InUse(); }

// Nothing is rebuilt on a switch, since the text arrays of both editions exist side by side; only
// later lookups change.
void UseEdition(Edition edition) { InUse() = edition; }

Edition ChooseEdition(const std::optional<std::string>& vestrel_lang, const std::optional<std::string>& lc_all,
                      const std::optional<std::string>& lc_messages, const std::optional<std::string>& lang) {
  // An unset optional compares unequal to any string, so no separate check is needed. Another
  // value, such as "fr" or "DE", is not an error but leaves the decision to the locale.
  if (vestrel_lang == "de") return Edition::kGerman;
  if (vestrel_lang == "en") return Edition::kEnglish;
  // The order of this list is the precedence. It holds pointers so that the strings are not
  // copied.
  for (const auto* locale : {&lc_all, &lc_messages, &lang}) {
    // An empty variable counts as unset. The test for a value must come first, because an optional
    // without one may not be dereferenced.
    if (!*locale || (*locale)->empty()) continue;
    // Returns in either case: the first variable that is set settles the matter, and later ones
    // are not consulted. With LC_ALL "C" and LANG "en_US.UTF-8" the answer is German.
    return NamesEnglish(**locale) ? Edition::kEnglish : Edition::kGerman;
  }
  // Reached only when VESTREL_LANG gave no answer and all three locale variables are unset or
  // empty.
  return Edition::kGerman;
}
