// Packs and files through FileSystem, settings through IniFile.
#include <cstdlib>
#include <cstring>

#include "engine/engine_impl.h"

namespace engine {

// False for a null or empty name, without asking files_.
bool Engine::ReadFile(const char* filename, std::vector<uint8_t>* out) {
  if (!filename || !*filename) return false;
  return files_.Read(filename, out);
}

bool Engine::Resource_AttachPack(const char* filename, const char* password) {
  (void)password;  // our packs carry none
  if (!filename || !*filename) return false;
  return files_.AttachPack(filename);
}

void Engine::Resource_RemovePack(const char* filename) {
  if (filename) files_.RemovePack(filename);
}

void Engine::Resource_RemoveAllPacks() { files_.RemoveAllPacks(); }

void* Engine::Resource_Load(const char* filename, DWORD* size) {
  // Cleared first, so every failure below reports a size of 0.
  if (size) *size = 0;
  std::vector<uint8_t> bytes;
  if (!ReadFile(filename, &bytes)) return nullptr;
  // With the extra end byte the largest accepted file still counts to 0xFFFFFFFF, within 32 bits.
  if (bytes.size() > 0xFFFFFFFEu) return nullptr;
  // One byte more, always 0: text readers that look for an end never run off.
  char* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (!buffer) return nullptr;
  // An empty file still gives a buffer, holding just the end byte; data() may be null then, so
  // nothing is copied.
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = 0;
  if (size) *size = static_cast<DWORD>(bytes.size());
  return buffer;
}

// Matches the malloc in Resource_Load, whose caller owns the buffer; null is allowed.
void Engine::Resource_Free(void* res) { std::free(res); }

// Until ini_path_ is set, the setters and batch calls do nothing and the getters return the
// caller's default. A null section or name is treated the same way.
void Engine::Ini_SetInt(const char* section, const char* name, int value) {
  if (ini_path_.empty() || !section || !name) return;
  ini_.SetInt(section, name, value);
}

int Engine::Ini_GetInt(const char* section, const char* name, int def_val) {
  if (ini_path_.empty() || !section || !name) return def_val;
  return ini_.GetInt(section, name, def_val);
}

void Engine::Ini_SetFloat(const char* section, const char* name, float value) {
  if (ini_path_.empty() || !section || !name) return;
  ini_.SetFloat(section, name, value);
}

float Engine::Ini_GetFloat(const char* section, const char* name, float def_val) {
  if (ini_path_.empty() || !section || !name) return def_val;
  return ini_.GetFloat(section, name, def_val);
}

void Engine::Ini_SetString(const char* section, const char* name, const char* value) {
  if (ini_path_.empty() || !section || !name) return;
  ini_.SetString(section, name, value ? value : "");
}

void Engine::Ini_BeginBatch() {
  if (!ini_path_.empty()) ini_.BeginBatch();
}

void Engine::Ini_EndBatch() {
  if (!ini_path_.empty()) ini_.EndBatch();
}

// The result points into ini_string_ and lasts until the next call, so callers that need two
// values must copy the first. The default is copied before ini_string_ changes, so def_val may
// itself be an earlier result.
const char* Engine::Ini_GetString(const char* section, const char* name, const char* def_val) {
  std::string def = def_val ? def_val : "";
  if (ini_path_.empty() || !section || !name)
    ini_string_ = def;
  else
    ini_string_ = ini_.GetString(section, name, def);
  return ini_string_.c_str();
}

}  // namespace engine

// Before an engine exists this names a separate object, made on first use, that has none of the
// engine's packs. Call it again rather than keep the reference across the engine's creation or
// end.
FileSystem& GameFiles() {
  if (engine::Engine::instance) return engine::Engine::instance->Files();
  static FileSystem disk_only;
  return disk_only;
}
