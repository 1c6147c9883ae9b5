// The edition in use, German or English, and how the settings choose it.
#pragma once

#include <optional>
#include <string>

enum class Edition { kGerman, kEnglish };

Edition CurrentEdition();
void UseEdition(Edition edition);

// VESTREL_LANG "de" or "en" decides; otherwise the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty decides, English only when it names English ("en", "en_GB.UTF-8");
// otherwise German.
Edition ChooseEdition(const std::optional<std::string>& vestrel_lang, const std::optional<std::string>& lc_all,
                      const std::optional<std::string>& lc_messages, const std::optional<std::string>& lang);
