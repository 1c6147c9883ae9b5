// Writes the screen as an 8-bit palette PNG, the colour registers scaled to 8 bits.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The file appears whole or not at all: it is written beside its place under a temporary
// name and renamed when every byte is on the disk. Returns false when it could not be
// written, and then says why in *why when asked.
bool WritePalettePng(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
                     std::span<const uint8_t, 768> registers, std::string* why = nullptr);
// Any file's bytes, written whole or not at all in the same way.
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string* why = nullptr);

}  // namespace platform
