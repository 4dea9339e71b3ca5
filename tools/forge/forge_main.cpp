// The forge's driver: collects the families, checks them against the
// manifests, makes every file on a pool of threads, then writes loose files,
// the four packs and the contact sheet.
//
//   forge --out GAMEDIR --manifests DIR [--preview FILE.png] [--check]
//         [--only TEXT]... [--png-dir DIR] [--jobs N]
//   forge --list [FAMILY]
//
// --list prints every registration as a manifest row (of one family, if
// named), to start or mend a manifest. --check only compares registrations
// and manifests. --only makes the files
// whose path contains TEXT (for drawing iterations); it never writes packs or
// loose files, only --png-dir (every picture as PNG, every other file as it
// is) and --preview.
#include "tools/forge/manifest.h"
#include "tools/forge/output.h"
#include "tools/forge/preview.h"
#include "tools/forge/registry.h"
#include "tools/forge/writers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using forge::Entry;
using forge::Pack;

// An empty string means the option was not given, and jobs at 0 leaves the thread count to the
// machine.
struct Options {
  std::string out;
  std::string preview;
  std::string manifests;
  std::string pngDir;
  std::vector<std::string> only;
  bool check = false;
  bool list = false;
  std::string listFamily;
  int jobs = 0;
};

// One slot per entry, filled by a single worker and read by main only after the join. An empty
// error means success. The slot owns thumb, which main's cleanup releases.
struct Result {
  std::vector<uint8_t> bytes;
  std::string error;
  cairo_surface_t* thumb = nullptr;
  std::vector<uint8_t> png; // --png-dir copy
  double seconds = 0;
};

void Usage() {
  std::fprintf(stderr,
               "usage: forge --out GAMEDIR --manifests DIR [--preview FILE.png] [--check]\n"
               "             [--only TEXT]... [--png-dir DIR] [--jobs N]\n"
               "       forge --list [FAMILY]\n");
}

// Returns false on a bad or incomplete command line, for which main prints the usage and exits
// with 2.
bool ParseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, even if it starts with a dash.
    auto value = [&](std::string* dst) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "forge: %s needs a value\n", a.c_str());
        return false;
      }
      *dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(&o->out)) return false;
    } else if (a == "--preview") {
      if (!value(&o->preview)) return false;
    } else if (a == "--manifests") {
      if (!value(&o->manifests)) return false;
    } else if (a == "--png-dir") {
      if (!value(&o->pngDir)) return false;
    } else if (a == "--only") {
      if (!value(&v)) return false;
      o->only.push_back(v);
    } else if (a == "--jobs") {
      if (!value(&v)) return false;
      // Text that is not a number gives 0, which falls back to the default thread count.
      o->jobs = std::atoi(v.c_str());
    } else if (a == "--check") {
      o->check = true;
    } else if (a == "--list") {
      o->list = true;
      // The family is optional, so the next argument is taken only if it does not look like an
      // option.
      if (i + 1 < argc && argv[i + 1][0] != '-') o->listFamily = argv[++i];
    } else {
      std::fprintf(stderr, "forge: unknown argument %s\n", a.c_str());
      return false;
    }
  }
  if (o->list) return true;
  // A run needs manifests and something to do: an output folder, --check, or at least one --only.
  // That is why --only works without --out.
  if (o->manifests.empty() || (o->out.empty() && !o->check && o->only.empty())) return false;
  return true;
}

bool Selected(const Options& o, const Entry& e) {
  if (o.only.empty()) return true;
  for (const std::string& s : o.only)
    if (e.path.find(s) != std::string::npos) return true;
  return false;
}

// Draws, encodes and thumbnails one picture, with failures left in r->error. It runs on a pool
// thread, where an escaping exception would end the whole program, so everything the drawing
// throws is caught.
void MakePicture(const Entry& e, bool wantPng, Result* r) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    r->error = "cannot make a surface";
    cairo_surface_destroy(s);
    return;
  }
  cairo_t* cr = cairo_create(s);
  try {
    e.draw(cr, e.width, e.height);
  } catch (const std::exception& ex) {
    r->error = std::string("drawing threw: ") + ex.what();
  } catch (...) {
    r->error = "drawing threw";
  }
  // Cairo calls report nothing as they go; the context remembers its first error, so one look
  // after the drawing covers all of it.
  if (r->error.empty() && cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    r->error = std::string("cairo: ") + cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (r->error.empty()) {
    forge::Format f = forge::FormatOf(e.path);
    forge::Pixels px = forge::FromSurface(s);
    if (forge::Encode(f, px, &r->bytes, &r->error)) {
      r->thumb = forge::MakeThumb(s, f == forge::Format::Jpg);
      if (wantPng) {
        // Done after Encode, so the flattening touches only the PNG copy, which then has no
        // transparency, just like the JPEG.
        if (f == forge::Format::Jpg) forge::FlattenOverBlack(&px);
        r->png = forge::EncodePng(px);
      }
    }
  }
  cairo_surface_destroy(s);
}

void MakeFile(const Entry& e, Result* r) {
  try {
    r->bytes = e.make();
  } catch (const std::exception& ex) {
    r->error = std::string("making threw: ") + ex.what();
  } catch (...) {
    r->error = "making threw";
  }
  // A maker that returns no bytes counts as failed, so an empty file never reaches the game
  // folder.
  if (r->error.empty() && r->bytes.empty()) r->error = "made an empty file";
}

std::string Join(const std::string& dir, const std::string& path) {
  if (dir.empty()) return path;
  return dir.back() == '/' ? dir + path : dir + "/" + path;
}

} // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, &opt)) {
    Usage();
    return 2;
  }
  // libzip stores local DOS times: fix the zone so the packs' bytes do not depend on it.
  setenv("TZ", "UTC", 1);
  tzset();
  auto start = std::chrono::steady_clock::now();

  std::vector<Entry> entries = forge::CollectEntries();
  // Comes before the manifests are read, so it works when there are none yet. Files that are not
  // pictures get 0 for both sizes.
  if (opt.list) {
    for (const Entry& e : entries)
      if (opt.listFamily.empty() || e.family == opt.listFamily)
        std::printf("%s\t%s\t%d\t%d\n", e.path.c_str(), forge::PackName(e.pack), e.picture ? e.width : 0,
                    e.picture ? e.height : 0);
    return 0;
  }
  std::vector<forge::ManifestRow> rows;
  std::vector<std::string> errors;
  bool ok = forge::ReadManifests(opt.manifests, &rows, &errors);
  // The check stands left of && so that it runs even when reading failed, and one run reports the
  // problems of both steps.
  ok = forge::CheckRegistrations(entries, rows, &errors) && ok;
  if (!ok) {
    // With --only alone, mismatches are just warnings and the run goes on, so a new drawing can be
    // tried before its manifest row exists. Adding --check makes them errors again.
    const char* kind = (opt.only.empty() || opt.check) ? "error" : "warning";
    for (const std::string& e : errors) std::fprintf(stderr, "forge: %s: %s\n", kind, e.c_str());
    if (opt.only.empty() || opt.check) {
      std::fprintf(stderr, "forge: %zu problem(s) between registrations and manifests\n",
                   errors.size());
      return 1;
    }
  }
  if (opt.check) {
    std::printf("forge: %zu files registered, all match the manifests\n", entries.size());
    return 0;
  }

  // Holds indices into entries. results has a slot for every entry, selected or not, so the same
  // index serves both, and it is never resized while workers hold references into it.
  std::vector<size_t> todo;
  for (size_t i = 0; i < entries.size(); ++i)
    if (Selected(opt, entries[i])) todo.push_back(i);
  std::vector<Result> results(entries.size());

  int threads = opt.jobs > 0 ? opt.jobs : int(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown.
  if (threads <= 0) threads = 4;
  // No more threads than files: --jobs 8 with 3 files starts 3. The inner max keeps one thread
  // when nothing was selected.
  threads = std::min<int>(threads, std::max<size_t>(1, todo.size()));
  std::atomic<size_t> next{0};
  bool wantPng = !opt.pngDir.empty();
  auto worker = [&] {
    for (;;) {
      // Each call hands out a different k, so no two workers share an entry or a result slot, and
      // a slow file holds up only its own thread.
      size_t k = next.fetch_add(1);
      if (k >= todo.size()) return;
      const Entry& e = entries[todo[k]];
      Result& r = results[todo[k]];
      auto t0 = std::chrono::steady_clock::now();
      if (e.picture)
        MakePicture(e, wantPng, &r);
      else
        MakeFile(e, &r);
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  int failures = 0;
  // Reported in registration order, whatever order the threads finished in.
  for (size_t i : todo) {
    const Result& r = results[i];
    if (!r.error.empty()) {
      std::fprintf(stderr, "forge: error: %s (family %s): %s\n", entries[i].path.c_str(),
                   entries[i].family.c_str(), r.error.c_str());
      ++failures;
    } else if (r.seconds > 2.0) {
      std::fprintf(stderr, "forge: slow: %s took %.1f s (keep a file under 2 s)\n",
                   entries[i].path.c_str(), r.seconds);
    }
  }

  // Call it exactly once on each way out, because it does not clear the pointers it releases.
  auto cleanup = [&] {
    for (Result& r : results)
      if (r.thumb) cairo_surface_destroy(r.thumb);
  };
  // Everything is made before anything is written, so a failed drawing leaves the game folder as
  // it was.
  if (failures) {
    std::fprintf(stderr, "forge: %d file(s) failed; nothing written\n", failures);
    cleanup();
    return 1;
  }

  int written = 0;
  // A failed write is counted and the run carries on with the remaining files; the count decides
  // the exit code.
  auto write = [&](const std::string& path, const std::vector<uint8_t>& bytes) {
    bool changed = false;
    std::string err;
    if (!forge::WriteIfChanged(path, bytes, &changed, &err)) {
      std::fprintf(stderr, "forge: error: %s\n", err.c_str());
      ++failures;
    }
    written += changed;
  };

  // The suffix is added to the full name, not swapped in, because fire_idol.dds and fire_idol.tga
  // would otherwise both become fire_idol.png.
  if (wantPng)
    for (size_t i : todo)
      write(entries[i].picture ? Join(opt.pngDir, entries[i].path + ".png")
                               : Join(opt.pngDir, entries[i].path),
            entries[i].picture ? results[i].png : results[i].bytes);

  // Grows only in a full run, so the summary line shows 0.0 MB with --only.
  size_t totalBytes = 0;
  if (opt.only.empty()) {
    // All four packs are entered up front, so a pack with no files is still built and the lookups
    // in the zip threads find their key.
    std::map<Pack, std::vector<forge::PackFile>> packs = {
        {Pack::Another, {}}, {Pack::Dynamics, {}}, {Pack::Statics, {}}, {Pack::Tips, {}}};
    for (size_t i : todo) {
      totalBytes += results[i].bytes.size();
      if (entries[i].pack == Pack::Loose)
        write(Join(opt.out, entries[i].path), results[i].bytes);
      else
        packs[entries[i].pack].push_back({entries[i].path, &results[i].bytes});
    }
    // The packs compress independently: one thread each.
    struct Built {
      Pack pack;
      std::vector<uint8_t> zip;
      std::string error;
    };
    std::vector<Built> built;
    // Filled completely before the first thread starts, since the threads hold references to its
    // elements and a later push_back could move them.
    for (auto& [p, files] : packs) built.push_back({p, {}, {}});
    std::vector<std::thread> zippers;
    for (Built& b : built)
      zippers.emplace_back([&b, &packs] {
        if (!forge::BuildZip(packs[b.pack], &b.zip, &b.error)) b.zip.clear();
      });
    for (std::thread& t : zippers) t.join();
    for (const Built& b : built) {
      if (!b.error.empty()) {
        std::fprintf(stderr, "forge: error: Data/%s.mg: %s\n", forge::PackName(b.pack),
                     b.error.c_str());
        // One bad pack does not stop the others from being written, but the run still ends with 1.
        ++failures;
        continue;
      }
      write(Join(opt.out, std::string("Data/") + forge::PackName(b.pack) + ".mg"), b.zip);
    }
  }

  if (!opt.preview.empty()) {
    std::vector<forge::Thumb> thumbs;
    for (size_t i : todo)
      if (results[i].thumb)
        thumbs.push_back({entries[i].pack, entries[i].path, entries[i].width, entries[i].height,
                          results[i].thumb});
    std::vector<std::vector<uint8_t>> pages = forge::RenderContactSheet(thumbs);
    // The first page keeps the given name and later ones are numbered from 2: sheet.png, then
    // sheet-2.png. Without a dot the number goes at the end.
    auto pageName = [&](size_t p) {
      std::string name = opt.preview;
      if (p == 0) return name;
      size_t dot = name.rfind('.');
      std::string suffix = "-" + std::to_string(p + 1);
      return dot == std::string::npos ? name + suffix : name.substr(0, dot) + suffix + name.substr(dot);
    };
    for (size_t p = 0; p < pages.size(); ++p) write(pageName(p), pages[p]);
    // Pages left over from a run that needed more of them.
    for (size_t p = std::max<size_t>(1, pages.size()); std::remove(pageName(p).c_str()) == 0; ++p) {
    }
  }
  // Must wait until the contact sheet is rendered, as its entries point at these same surfaces.
  cleanup();

  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("forge: made %zu of %zu files (%.1f MB) on %d threads in %.1f s; %d written\n",
              todo.size(), entries.size(), totalBytes / 1048576.0, threads, secs, written);
  return failures ? 1 : 0;
}
