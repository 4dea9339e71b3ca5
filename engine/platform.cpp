/*
 * Filters web addresses and hands the accepted ones to the desktop. A link file's text is searched
 * for its address, which Platform_IsWebUrl then checks; Platform_OpenUrl and SpawnOpener run the
 * same check again, so neither relies on its caller. Opening and message boxes go to whichever
 * back end is current at the time of the call.
 */
#include "engine/platform.h"

#include <spawn.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>

#include "engine/backend.h"
#include "engine/text_format.h"

extern char** environ;

namespace {

using text_format::SameNoCase;

std::string Trim(const std::string& s) { return std::string(text_format::Trim(s)); }

}  // namespace

bool Platform_IsWebUrl(const std::string& url) {
  size_t rest;
  if (url.size() > 7 && SameNoCase(url.substr(0, 7), "http://"))
    rest = 7;
  else if (url.size() > 8 && SameNoCase(url.substr(0, 8), "https://"))
    rest = 8;
  else
    return false;
  if (url.size() > 2048) return false;
  if (url[rest] == '/') return false;  // no host
  for (unsigned char c : url) {
    // Printable ASCII only; quotes and the like have no business in a link
    // and are what a badly written opener script would trip over.
    if (c <= 0x20 || c >= 0x7F) return false;
    if (std::strchr("\"'`<>\\^{}|", c)) return false;
  }
  return true;
}

std::string Platform_ReadLinkFileUrl(const char* path) {
  if (!path) return "";
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return "";
  std::string text;
  char buf[4096];
  // The size is tested after the read: sixteen full blocks make 65536 bytes, and a seventeenth is
  // read but not added.
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < 65536) text.append(buf, n);
  std::fclose(f);
  // A UTF-8 byte order mark would otherwise stick to the first line and hide its section or key.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

  bool in_shortcut = true;  // lines before any section count as the shortcut's own
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    // Without a final newline this lands one past the end, which also stops the loop.
    pos = end + 1;
    if (!line.empty() && line[0] == '[') {
      size_t close = line.find(']');
      in_shortcut = close != std::string::npos && SameNoCase(Trim(line.substr(1, close - 1)), "InternetShortcut");
      continue;
    }
    if (!in_shortcut) continue;
    // Only the first '=' splits, so an address with "?a=1" in it stays whole.
    size_t eq = line.find('=');
    if (eq == std::string::npos || !SameNoCase(Trim(line.substr(0, eq)), "URL")) continue;
    std::string url = Trim(line.substr(eq + 1));
    // The first URL key decides: if its address is refused, later ones are not tried.
    return Platform_IsWebUrl(url) ? url : "";
  }
  return "";
}

void Platform_OpenUrl(const std::string& url) {
  if (!Platform_IsWebUrl(url)) return;
  engine::CurrentBackend()->OpenUrl(url);
}

void Platform_MessageBox(const char* text, const char* caption, bool error) {
  engine::CurrentBackend()->MessageBox(text ? text : "", caption ? caption : "", error);
}

namespace engine {

bool SpawnOpener(const std::string& url) {
  if (!Platform_IsWebUrl(url)) return false;
  std::string program = "xdg-open";
  // argv takes writable char pointers, hence the local copies.
  std::string arg = url;
  char* argv[] = {&program[0], &arg[0], nullptr};
  pid_t pid;
  // posix_spawnp: the URL reaches xdg-open as one argument, never a shell line.
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace engine
