// A printout as UTF-8 text: what the text printer target writes into its files and what the
// web page shows and offers for saving. One conversion, so both read the same.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The printout's code page 437 characters as UTF-8, CR LF line ends as LF. The form feed at
// the very end is the end of the printout and is left off; one inside it (a page ended early)
// stays as the form feed character, which a print page breaks at.
std::string PrintoutAsUtf8Text(std::string_view printout);
// The same for one printout as the program writes it to Lst, with the CR LF it writes after its
// form feed (which the targets take as part of that printout): what the text printer would
// write for it.
std::string WrittenPrintoutAsUtf8Text(std::string_view written);

}  // namespace platform
