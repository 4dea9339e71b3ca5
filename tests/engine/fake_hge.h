// A recording stand-in for the engine: serves files from a map and texture
// sizes from a table, records every quad, triple, line and log line, and
// draws random numbers from a function the test chooses (the middle of the
// range by default, so results are exact). Settings, packs, states, the mouse,
// keys and events are plain fields a test sets and reads. Install it with
// FakeHgeTest.
#pragma once

#include "engine/hge.h"
#include "engine/hge_testing.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// An override here does one of three things: it returns a public field, adds to one, or does
// nothing, so a test sets fields before it runs the code and reads them after. Calls are not
// checked for order: a quad drawn outside a scene is recorded like one drawn inside.
class FakeHge : public HGE {
public:
  // A texture made by Texture_Create has an empty name, and Texture_Load skips those.
  struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // what Texture_Lock hands out (made zero on first lock)
  };
  struct Line {
    float x1, y1, x2, y2;
    DWORD color;
    float z;
  };

  ~FakeHge() override = default;

  // Test set-up.
  void AddFile(const std::string& name, const std::string& content) { files[name] = content; }
  // A picture that Texture_Load can find by name; returns its handle.
  HTEXTURE AddTexture(const std::string& name, int w, int h) {
    // Handles count up from 1, which keeps 0 free for the "not found" answer of Texture_Load.
    HTEXTURE t = nextTexture++;
    textures[t] = Texture{name, w, h, {}};
    return t;
  }
  // The logs, loadedFiles and freedTextures lists are left alone; a test that needs them empty
  // clears them itself.
  void ClearDrawn() {
    quads.clear();
    triples.clear();
    lines.clear();
  }
  // The quads drawn with this texture since the last ClearDrawn, in order.
  std::vector<hgeQuad> QuadsOn(HTEXTURE tex) const {
    // The result holds copies, so it stays usable after ClearDrawn.
    std::vector<hgeQuad> out;
    for (const hgeQuad& q : quads)
      if (q.tex == tex) out.push_back(q);
    return out;
  }

  // What the code under test did.
  std::map<std::string, std::string> files;
  // Texture_Free does not erase from here, so a freed handle can still be measured and locked.
  std::map<HTEXTURE, Texture> textures;
  std::vector<hgeQuad> quads;
  std::vector<hgeTriple> triples;
  std::vector<Line> lines;
  std::vector<std::string> logs;
  // Names asked of Resource_Load and Texture_Load, failed requests included; a null name is kept
  // as "".
  std::vector<std::string> loadedFiles;
  std::vector<HTEXTURE> freedTextures;
  int releases = 0;
  // Up by one for each buffer Resource_Load hands out, down by one for each non-null
  // Resource_Free; FakeHgeTest expects 0 at the end.
  int outstandingLoads = 0;
  std::function<float(float, float)> randomFloat = [](float a, float b) { return (a + b) * 0.5f; };
  // Halving the distance rounds towards a: 1 and 4 give 1 + 3 / 2 = 2. Not adding a and b also
  // keeps two large positive bounds from overflowing.
  std::function<int(int, int)> randomInt = [](int a, int b) { return a + (b - a) / 2; };

  // Settings, keyed "section/key" as written by the code (compared without case).
  std::map<std::string, std::string> ini;
  // Filled by the Ini_Set calls but not by SetIni, so a test's own set-up does not show up among
  // the writes. The spelling is the caller's, while the keys of ini are in lower case.
  std::vector<std::string> iniWrites;  // "section/key=value", in order
  std::vector<std::string> packs;      // attached now, in order
  int packDetaches = 0;                // Resource_RemoveAllPacks calls
  std::map<int, bool> boolStates;
  std::map<int, int> intStates;
  std::map<int, std::string> stringStates;
  std::map<int, hgeCallback> funcStates;
  float mouseX = 0.0f, mouseY = 0.0f;
  int wheel = 0;
  std::set<int> keysHeld, keysPressed, keysReleased;  // GetKeyState, KeyDown, KeyUp
  int key = 0;                                       // Input_GetKey
  int chr = 0;                                       // Input_GetChar
  std::deque<hgeInputEvent> events;                  // Input_GetEvent takes from the front
  float delta = 0.0f, time = 0.0f;
  int fps = 0;

  // "Game" and "Width" become "game/width". A null part counts as empty. The cast to unsigned char
  // is needed because tolower is undefined for negative values other than EOF.
  static std::string IniKey(const char* section, const char* name) {
    std::string k = std::string(section ? section : "") + "/" + (name ? name : "");
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
  }
  // Paths match as the engine matches them: without case, '\\' read as '/'.
  static bool SamePath(const std::string& a, const std::string& b) {
    // Comparing lengths first is enough because folding maps one character to one character.
    // Doubled slashes are not merged, so "a//b" and "a/b" differ.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i] == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
      char y = b[i] == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
      if (x != y) return false;
    }
    return true;
  }
  void SetIni(const char* section, const char* name, const std::string& value) { ini[IniKey(section, name)] = value; }

  // HGE
  void Release() override { ++releases; }
  bool System_Initiate() override { return true; }
  void System_Shutdown() override {}
  bool System_Start() override { return true; }
  const char* System_GetErrorMessage() override { return ""; }
  void System_Log(const char* format, ...) override {
    // A longer line is cut to 2047 characters; vsnprintf still ends it with a zero.
    char buf[2048];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    logs.push_back(buf);
  }
  // Message boxes land in the same list as log lines, without their title.
  void System_MessageBox(const char* text, const char*, bool) override { logs.push_back(text ? text : ""); }
  // Throwing honours the noreturn promise, as control does not come back to the caller, yet the
  // test process lives on and the test can catch the exit code in the message.
  [[noreturn]] void System_Exit(int code) override { throw std::runtime_error("System_Exit " + std::to_string(code)); }
  void System_SetState(hgeBoolState state, bool value) override { boolStates[state] = value; }
  void System_SetState(hgeFuncState state, hgeCallback value) override { funcStates[state] = value; }
  void System_SetState(hgeIntState state, int value) override { intStates[state] = value; }
  void System_SetState(hgeStringState state, const char* value) override {
    stringStates[state] = value ? value : "";
  }
  // The count test comes first because operator[] would add an entry for a state that was never
  // set.
  bool System_GetState(hgeBoolState state) override { return boolStates.count(state) && boolStates[state]; }
  hgeCallback System_GetState(hgeFuncState state) override {
    return funcStates.count(state) ? funcStates[state] : nullptr;
  }
  int System_GetState(hgeIntState state) override { return intStates.count(state) ? intStates[state] : 0; }
  // An unset state gains an empty entry here, which gives c_str something to point at. The pointer
  // holds until that state is set again.
  const char* System_GetState(hgeStringState state) override { return stringStates[state].c_str(); }

  // Attaching succeeds without looking for a file. Names are compared byte for byte, not with
  // SamePath, so another spelling makes a second entry.
  bool Resource_AttachPack(const char* filename, const char*) override {
    std::string name = filename ? filename : "";
    for (const std::string& p : packs)
      if (p == name) return true;
    packs.push_back(name);
    return true;
  }
  // A null or unknown name changes nothing, and packDetaches is not raised.
  void Resource_RemovePack(const char* filename) override {
    for (size_t i = 0; i < packs.size(); ++i)
      if (filename && packs[i] == filename) {
        packs.erase(packs.begin() + static_cast<long>(i));
        return;
      }
  }
  void Resource_RemoveAllPacks() override {
    packs.clear();
    ++packDetaches;
  }
  // The map is keyed by the exact spelling given to AddFile, so a plain find would miss other
  // cases and slashes; hence the walk with SamePath. The attached packs play no part.
  void* Resource_Load(const char* filename, DWORD* size) override {
    loadedFiles.push_back(filename ? filename : "");
    auto it = files.begin();
    while (it != files.end() && !(filename && SamePath(it->first, filename))) ++it;
    // On a miss *size is not written.
    if (it == files.end()) return nullptr;
    // Exactly the file's bytes, no terminator: readers must respect the size.
    void* p = std::malloc(it->second.size() ? it->second.size() : 1);
    // An empty file still gets a one-byte block, since malloc(0) may return null and would then
    // look like a missing file.
    if (!it->second.empty()) std::memcpy(p, it->second.data(), it->second.size());
    if (size) *size = static_cast<DWORD>(it->second.size());
    ++outstandingLoads;
    return p;
  }
  void Resource_Free(void* res) override {
    // A null is not counted, so freeing the result of a failed load does not upset the balance.
    if (res) --outstandingLoads;
    std::free(res);
  }

  void Ini_SetInt(const char* section, const char* name, int value) override {
    // Going through Ini_SetString gets the write recorded in iniWrites as well.
    Ini_SetString(section, name, std::to_string(value).c_str());
  }
  int Ini_GetInt(const char* section, const char* name, int def_val) override {
    auto it = ini.find(IniKey(section, name));
    // The default stands in for a missing key, not for bad text: a value of "abc" reads as 0.
    return it == ini.end() ? def_val : std::atoi(it->second.c_str());
  }
  void Ini_SetFloat(const char* section, const char* name, float value) override {
    char buf[64];
    // %g keeps six significant digits, so 1234567 is stored as 1.23457e+06 and reads back changed.
    std::snprintf(buf, sizeof buf, "%g", value);
    Ini_SetString(section, name, buf);
  }
  float Ini_GetFloat(const char* section, const char* name, float def_val) override {
    auto it = ini.find(IniKey(section, name));
    return it == ini.end() ? def_val : static_cast<float>(std::atof(it->second.c_str()));
  }
  void Ini_SetString(const char* section, const char* name, const char* value) override {
    ini[IniKey(section, name)] = value ? value : "";
    iniWrites.push_back(std::string(section ? section : "") + "/" + (name ? name : "") + "=" + (value ? value : ""));
  }
  const char* Ini_GetString(const char* section, const char* name, const char* def_val) override {
    auto it = ini.find(IniKey(section, name));
    // The caller's own default pointer comes back, null included.
    if (it == ini.end()) return def_val;
    iniString = it->second;  // valid until the next call, as the engine promises
    return iniString.c_str();
  }

  // Seeding has no effect; the numbers come from randomInt and randomFloat alone.
  void Random_Seed(int) override {}
  int Random_Int(int min, int max) override { return randomInt(min, max); }
  float Random_Float(float min, float max) override { return randomFloat(min, max); }

  float Timer_GetTime() override { return time; }
  float Timer_GetDelta() override { return delta; }
  int Timer_GetFPS() override { return fps; }

  void Input_GetMousePos(float* x, float* y) override {
    if (x) *x = mouseX;
    if (y) *y = mouseY;
  }
  void Input_SetMousePos(float x, float y) override {
    mouseX = x;
    mouseY = y;
  }
  int Input_GetMouseWheel() override { return wheel; }
  bool Input_IsMouseOver() override { return true; }
  // The key sets are not emptied between frames, so a key counts as pressed until the test removes
  // it.
  bool Input_KeyDown(int k) override { return keysPressed.count(k) != 0; }
  bool Input_KeyUp(int k) override { return keysReleased.count(k) != 0; }
  bool Input_GetKeyState(int k) override { return keysHeld.count(k) != 0; }
  const char* Input_GetKeyName(int) override { return ""; }
  int Input_GetKey() override { return key; }
  int Input_GetChar() override { return chr; }
  // A false return on an empty queue ends a polling loop. With a null event the front one is still
  // removed.
  bool Input_GetEvent(hgeInputEvent* event) override {
    if (events.empty()) return false;
    if (event) *event = events.front();
    events.pop_front();
    return true;
  }

  bool Gfx_BeginScene(HTEXTURE) override { return true; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(DWORD) override {}
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override {
    lines.push_back(Line{x1, y1, x2, y2, color, z});
  }
  // Triples and quads are copied, so the caller may reuse its own for the next draw.
  void Gfx_RenderTriple(const hgeTriple* triple) override { triples.push_back(*triple); }
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  // Clipping is ignored: quads outside the region are recorded whole.
  void Gfx_SetClipping(int, int, int, int) override {}

  HTEXTURE Texture_Create(int width, int height) override { return AddTexture("", width, height); }
  HTEXTURE Texture_Load(const char* filename, DWORD, bool) override {
    loadedFiles.push_back(filename ? filename : "");
    // The map runs in handle order, so of two textures with the same name the one added first is
    // returned, and repeated loads give the same handle.
    for (const auto& t : textures)
      if (filename && !t.second.name.empty() && SamePath(t.second.name, filename)) return t.first;
    return 0;
  }
  void Texture_Free(HTEXTURE tex) override { freedTextures.push_back(tex); }
  int Texture_GetWidth(HTEXTURE tex, bool) override {
    auto it = textures.find(tex);
    return it == textures.end() ? 0 : it->second.width;
  }
  int Texture_GetHeight(HTEXTURE tex, bool) override {
    auto it = textures.find(tex);
    return it == textures.end() ? 0 : it->second.height;
  }
  DWORD* Texture_Lock(HTEXTURE tex, bool, int, int, int, int) override {
    auto it = textures.find(tex);
    // Refusing sizes of zero or less also keeps a negative one from turning into a huge size_t
    // below.
    if (it == textures.end() || it->second.width <= 0 || it->second.height <= 0) return nullptr;
    Texture& t = it->second;
    // From the second lock on the size is unchanged, so pixels written earlier are still there.
    // The rectangle is ignored: the pointer is to the top left of the whole texture, 2048 values
    // for one of 64 by 32.
    t.pixels.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
    return t.pixels.data();
  }
  void Texture_Unlock(HTEXTURE) override {}

private:
  HTEXTURE nextTexture = 1;
  // Owns the text that Ini_GetString returns a pointer to.
  std::string iniString;
};

// Installs a fresh fake for each test and checks that every file buffer the
// code read was handed back.
class FakeHgeTest : public ::testing::Test {
protected:
  // A derived fixture with its own SetUp has to call this one, or the fake is not installed.
  void SetUp() override { hgeInstallForTesting(&fake); }
  void TearDown() override {
    // Buffers held by fixture members must be freed before this point, as members are destroyed
    // after TearDown.
    EXPECT_EQ(fake.outstandingLoads, 0) << "a Resource_Load buffer was not freed";
    hgeInstallForTesting(nullptr);
  }
  // Held by value: GoogleTest builds a new fixture for each test, so no records carry over.
  FakeHge fake;
};
