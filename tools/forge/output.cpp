/*
 * Packs byte buffers into a zip held in memory with libzip, and puts byte buffers on disk only
 * where they differ from what is there. Sorted names and one fixed entry time keep the archive
 * from depending on input order or the clock, which lets the comparison in WriteIfChanged find
 * repeated output equal. The two functions share no state, and both report failure through a false
 * result and a message.
 */
#include "tools/forge/output.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace forge {
namespace fs = std::filesystem;
namespace {

// 2020-01-01 12:00 UTC: any fixed moment will do; the forge runs with TZ=UTC
// so the DOS time libzip stores does not depend on the machine's zone.
constexpr time_t kEntryTime = 1577880000;

// The text belongs to the error object, so it is copied before zip_error_fini releases it.
std::string ZipMessage(zip_error_t* err) {
  std::string m = zip_error_strerror(err);
  zip_error_fini(err);
  return m;
}

// An archive with no entry: just the end-of-central-directory record.
std::vector<uint8_t> EmptyZip() {
  std::vector<uint8_t> out = {'P', 'K', 5, 6};
  out.resize(22, 0);
  return out;
}

} // namespace

bool BuildZip(std::vector<PackFile> files, std::vector<uint8_t>* out, std::string* error) {
  std::sort(files.begin(), files.end(),
            [](const PackFile& a, const PackFile& b) { return a.name < b.name; });
  out->clear();
  // libzip does not write an archive that has no entries, so the empty case is built by hand.
  if (files.empty()) {
    *out = EmptyZip();
    return true;
  }
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!mem) {
    *error = "zip buffer: " + ZipMessage(&err);
    return false;
  }
  zip_t* za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
  if (!za) {
    // A failed open does not take over the source, so it is still ours to free.
    zip_source_free(mem);
    *error = "zip open: " + ZipMessage(&err);
    return false;
  }
  // Closing or discarding the archive drops its own reference. This second one keeps the buffer
  // alive, and each path below has to release it once.
  zip_source_keep(mem); // read back after zip_close
  for (const PackFile& f : files) {
    // The final 0 tells libzip not to own the data, and it does not copy it either. The bytes
    // behind f.bytes must stay valid until zip_close, which is when they are read and compressed.
    zip_source_t* s = zip_source_buffer(za, f.bytes->data(), f.bytes->size(), 0);
    zip_int64_t idx = s ? zip_file_add(za, f.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // zip_file_add takes the source over only when it succeeds. The message has to be built
      // before zip_discard, as zip_strerror reads from the archive.
      if (s) zip_source_free(s);
      *error = "zip add " + f.name + ": " + zip_strerror(za);
      zip_discard(za);
      zip_source_free(mem);
      return false;
    }
    if (zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_mtime(za, zip_uint64_t(idx), kEntryTime, 0) != 0) {
      *error = "zip entry " + f.name + ": " + zip_strerror(za);
      zip_discard(za);
      zip_source_free(mem);
      return false;
    }
  }
  // A failed close leaves the archive open, so it still has to be discarded.
  if (zip_close(za) != 0) {
    *error = std::string("zip close: ") + zip_strerror(za);
    zip_discard(za);
    zip_source_free(mem);
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  bool ok = zip_source_stat(mem, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(mem) == 0;
  if (ok) {
    out->resize(st.size);
    ok = zip_source_read(mem, out->data(), st.size) == zip_int64_t(st.size);
    zip_source_close(mem);
  }
  zip_source_free(mem);
  if (!ok) *error = "zip: cannot read the built archive back";
  return ok;
}

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, bool* changed,
                    std::string* error) {
  *changed = false;
  std::error_code ec;
  // Comparing sizes first avoids reading a file that must differ. A missing file or a failed query
  // falls through to the write.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == bytes.size()) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.good() || in.eof())
      if (old == bytes) return true;
  }
  fs::path p(path);
  if (p.has_parent_path()) {
    fs::create_directories(p.parent_path(), ec);
    if (ec) {
      *error = "cannot make folder " + p.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  // The temporary file sits beside the target, so the rename stays in one folder, and a failed
  // write leaves the old file whole.
  std::string tmp = path + ".forge-tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    o.close();
    // Tested after close, because buffered data may only reach the disk, and fail, at that point.
    if (!o) {
      std::remove(tmp.c_str());
      *error = "cannot write " + tmp;
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    *error = "cannot rename " + tmp + " to " + path + ": " + ec.message();
    return false;
  }
  *changed = true;
  return true;
}

} // namespace forge
