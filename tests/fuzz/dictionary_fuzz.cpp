// The dictionary stream loader on any bytes: LoadCollection through a BufferedStream over the
// input, then every word of what it loaded. A stream may be refused or load absent words;
// it may never read or write outside what it allocated, nor leak.
#include <cstdint>
#include <cstdlib>

#include "deck/buffered_stream.h"
#include "deck/word_dictionary.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterObjects();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzzing::ScratchFolder() / "dictionary.stream";
  fuzzing::WriteBytes(path, data, size);
  BufferedStream stream(path.string());
  const std::optional<TWordDictionary> dictionary = LoadCollection(stream);
  if (!dictionary) return 0;
  // Every slot a word can be looked up in exists, and a present word is as long as it says.
  if (dictionary->count > 0 && dictionary->slots.size() < static_cast<size_t>(dictionary->count)) std::abort();
  for (int n = 0; n < dictionary->count; ++n) {
    if (dictionary->At(n).size() > 255 || dictionary->At(n).empty() == dictionary->Present(n)) std::abort();
  }
  return 0;
}
