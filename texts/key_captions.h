// The names of keys as a person reads them in the edition in use: "Bild\x18" for PgUp and
// "Entf" for Del in German. The key script and the page's data-key keep the script's names.
#pragma once

#include <string>
#include <string_view>

// In code page 437; a key without a caption of its own (a letter, Enter, Esc, F1) keeps its
// name.
std::string KeyCaption(std::string_view key_name);
