// Resource packs: any bytes as a pack file. A pack that is refused says so in
// one log line; one that is taken gives every entry it lists either whole
// (its stated size, the same stamp as a lookup) or not at all with a log line.
#include <stdlib.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files.h"

namespace {

// A folder of our own on a memory file system when there is one; the pack
// is written there for each input, and both go at exit.
const std::string& Folder() {
  static const std::string dir = [] {
    const char* root = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    std::string tmpl = std::string(root) + "/fuzz_zip.XXXXXX";
    if (!mkdtemp(&tmpl[0])) abort();
    return tmpl;
  }();
  // Registered after `dir` exists, so it runs before `dir` is destroyed.
  static const bool cleanup = atexit([] {
    unlink((dir + "/pack.mg").c_str());
    rmdir(dir.c_str());
  }) == 0;
  (void)cleanup;
  return dir;
}

bool WritePack(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen((Folder() + "/pack.mg").c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// The names the pack's directory lists, as libzip reads them.
std::vector<std::string> EntryNames() {
  std::vector<std::string> names;
  int err = 0;
  zip_t* zip = zip_open((Folder() + "/pack.mg").c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!zip) abort();  // the pack was just attached from these bytes
  zip_int64_t n = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < n && i < 4096; ++i) {
    const char* name = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (name && *name && name[std::string(name).size() - 1] != '/') names.push_back(name);
  }
  zip_discard(zip);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WritePack(data, size)) abort();

  std::vector<std::string> log;
  FileSystem files([&](const std::string& line) { log.push_back(line); });
  files.SetBaseDir(Folder());
  if (!files.AttachPack("pack.mg")) {
    if (log.size() != 1 || log[0].find("pack.mg") == std::string::npos) abort();
    if (files.PackCount() != 0) abort();
    return 0;
  }
  if (!log.empty() || files.PackCount() != 1) abort();

  for (const std::string& name : EntryNames()) {
    if (FileSystem::Normalize(name).empty()) continue;
    if (!files.Exists(name)) abort();
    std::vector<uint8_t> bytes;
    FileStamp read, looked;
    const size_t lines = log.size();
    if (files.Read(name, &bytes, &read)) {
      if (read.size != static_cast<long long>(bytes.size())) abort();
      // A damaged entry that was passed over (logged) may shadow what was read.
      if (log.size() == lines && (!files.Stamp(name, &looked) || looked != read)) abort();
    } else if (log.size() == lines) {
      abort();  // a listed entry that does not read must say why
    }
  }
  files.RemoveAllPacks();
  if (files.PackCount() != 0) abort();
  return 0;
}
