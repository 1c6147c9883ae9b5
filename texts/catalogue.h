// The program's words by key, in the edition in use: each edition has one catalogue of
// UTF-8 texts in this folder; the screens and printouts take them in code page 437.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "texts/edition.h"
#include "texts/text_keys.h"

struct CatalogueEntry {
  TextKey key;
  std::string_view utf8;
};

// The catalogues as written: every key once, in any order.
std::span<const CatalogueEntry> GermanCatalogue();
std::span<const CatalogueEntry> EnglishCatalogue();
std::span<const CatalogueEntry> CatalogueOf(Edition edition);

// The text of key in the edition in use, in code page 437 (as screens draw and printers
// print it). A key an edition lacks gives the German text.
const std::string& Words(TextKey key);
// The same in an edition named, and in UTF-8 (for the terminal).
const std::string& WordsIn(Edition edition, TextKey key);
std::string WordsUtf8(TextKey key);

// The text of key with {1}, {2}… replaced by values, in UTF-8.
std::string FilledWordsUtf8(TextKey key, std::initializer_list<std::string_view> values);
