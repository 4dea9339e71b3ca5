// Writing the forge's results: zip packs built in memory, files written only
// when their bytes changed (so timestamps stay put and the game's build does
// not redo work).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

struct PackFile {
  std::string name;
  const std::vector<uint8_t>* bytes;
};

// A zip of the files, sorted by name, deflated, every entry with the same
// fixed modification time. False with `error` on a libzip failure.
bool BuildZip(std::vector<PackFile> files, std::vector<uint8_t>* out, std::string* error);

// Writes `bytes` to `path` (making folders) unless the file already holds
// exactly them. Sets `changed`. False with `error` on an I/O failure.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, bool* changed,
                    std::string* error);

} // namespace forge
