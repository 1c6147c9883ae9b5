/*
 * Compares only the first argument, and exactly, returning the text for main to print before it
 * sets up journal or backend.
 */
#include "shell/information.h"

#include "texts/catalogue.h"
#include "vestrel_version.h"

std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  if (arguments[0] == "--version") return std::string("VESTREL ") + VESTREL_VERSION + "\n";
  if (arguments[0] == "--help") return WordsUtf8(TextKey::kUsage);
  return std::nullopt;
}
