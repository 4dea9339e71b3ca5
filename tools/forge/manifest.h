// The manifests: one row a file the game loads, `path<TAB>pack<TAB>w<TAB>h`,
// in tools/forge/manifest/<family>.tsv. The forge refuses to run when the
// registrations and the manifests disagree.
#pragma once

#include "tools/forge/registry.h"

#include <string>
#include <vector>

namespace forge {

struct ManifestRow {
  std::string source; // "file.tsv:line"
  std::string path;
  Pack pack = Pack::Loose;
  int width = 0;
  int height = 0;
};

// Reads every *.tsv in `dir` (sorted by name). Blank lines and lines starting
// with '#' are skipped. False with `errors` filled for a malformed row or an
// unreadable folder.
bool ReadManifests(const std::string& dir, std::vector<ManifestRow>* rows,
                   std::vector<std::string>* errors);
bool ParseManifest(const std::string& text, const std::string& name, std::vector<ManifestRow>* rows,
                   std::vector<std::string>* errors);

// Registrations against manifests: every registered path has one row with the
// same pack and size, every row is registered, no path twice (paths compare as
// the game looks them up: case-insensitively, '\' as '/').
bool CheckRegistrations(const std::vector<Entry>& entries, const std::vector<ManifestRow>& rows,
                        std::vector<std::string>* errors);

// The form the game matches paths in.
std::string LookupKey(const std::string& path);

} // namespace forge
