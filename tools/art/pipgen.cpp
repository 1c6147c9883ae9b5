// Build tool: writes the 40 pip cards as SVG files named by card number, 22.svg .. 77.svg
// without the court cards, from the four suit emblems in EMBLEM_FOLDER.
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/art/pip_cards.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vestrel_pipgen EMBLEM_FOLDER OUT_FOLDER\n";
    return 2;
  }
  const std::string emblems = argv[1];
  const std::string out = argv[2];
  try {
    for (int suit = 0; suit < kPipSuitCount; ++suit) {
      const std::string path = emblems + "/" + SuitEmblemName(suit) + ".svg";
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::cerr << "vestrel_pipgen: cannot read " << path << "\n";
        return 1;
      }
      const std::string emblem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (int count = 1; count <= 10; ++count) {
        const std::string file = out + "/" + std::to_string(PipCardNumber(suit, count)) + ".svg";
        std::ofstream o(file, std::ios::binary);
        o << PipCardSvg(suit, count, emblem);
        if (!o) {
          std::cerr << "vestrel_pipgen: cannot write " << file << "\n";
          return 1;
        }
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "vestrel_pipgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
