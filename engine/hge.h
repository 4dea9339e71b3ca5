// The 2D engine interface the game is written against: window and frame loop,
// settings file, packs, random numbers, timer, input, drawing and textures.
// One object, reference counted, obtained from hgeCreate(HGE_VERSION).
#pragma once

#include <cstdint>

typedef uint32_t DWORD;
typedef uint8_t BYTE;
// Texture handle: 0 is "no texture"; every user accepts 0.
typedef uint32_t HTEXTURE;
typedef bool (*hgeCallback)();

#define HGE_VERSION 0x170

// Colour helpers for 32-bit ARGB words.
#define ARGB(a, r, g, b) ((DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | DWORD(b))
#define GETA(col) (((col) >> 24) & 0xFF)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col) & 0xFF)
#define SETA(col, a) (((col) & 0x00FFFFFF) | (DWORD(a) << 24))

// Blend modes: bit 0 colour (0 multiply, 1 add), bit 1 alpha (0 add, 1 blend),
// bit 2 depth write. Mode 2 is the default (alpha blending); mode 0 is additive.
enum {
  BLEND_COLORMUL = 0,
  BLEND_COLORADD = 1,
  BLEND_ALPHAADD = 0,
  BLEND_ALPHABLEND = 2,
  BLEND_NOZWRITE = 0,
  BLEND_ZWRITE = 4,
  BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE,
  BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE,
};

// Engine states, one enumeration per value type.
enum hgeBoolState {
  HGE_WINDOWED,      // true: a window; false: full screen (default false)
  HGE_ZBUFFER,       // accepted, no effect
  HGE_TEXTUREFILTER, // linear filtering of textures (default true)
  HGE_USESOUND,      // the engine's own sound: none exists, accepted for completeness
  HGE_HIDEMOUSE,     // hide the system pointer (default true)
  HGE_SHOWSPLASH,    // the engine has no splash; accepted
  HGE_DONTSUSPEND,   // accepted, no effect
};
enum hgeFuncState {
  HGE_FRAMEFUNC,
  HGE_RENDERFUNC,
  HGE_FOCUSLOSTFUNC,
  HGE_FOCUSGAINFUNC,
  HGE_EXITFUNC,
};
enum hgeIntState {
  HGE_SCREENWIDTH,  // default 800
  HGE_SCREENHEIGHT, // default 600
  HGE_SCREENBPP,    // default 32
  HGE_FPS,          // frame limit: 0 none, HGEFPS_VSYNC, or frames per second
};
enum hgeStringState {
  HGE_TITLE,   // window title
  HGE_INIFILE, // settings file path
  HGE_LOGFILE, // log file path
  HGE_ICON,    // window icon: path of a PNG (loaded through the packs or disk)
};

#define HGEFPS_UNLIMITED 0
#define HGEFPS_VSYNC (-1)

// Input event types and the event record.
enum {
  INPUT_KEYDOWN = 1,
  INPUT_KEYUP = 2,
  INPUT_MBUTTONDOWN = 3,
  INPUT_MBUTTONUP = 4,
  INPUT_MOUSEMOVE = 5,
  INPUT_MOUSEWHEEL = 6,
};
// Flags of an input event.
enum {
  HGEINP_SHIFT = 1,
  HGEINP_CTRL = 2,
  HGEINP_ALT = 4,
  HGEINP_CAPSLOCK = 8,
  HGEINP_SCROLLLOCK = 16,
  HGEINP_NUMLOCK = 32,
  HGEINP_REPEAT = 64,
};

struct hgeInputEvent {
  int type;  // INPUT_*
  int key;   // key code (HGEK_*) of key and button events
  int flags; // HGEINP_*
  int chr;   // the character typed, for key-down events; 0 otherwise
  int wheel; // wheel steps, for INPUT_MOUSEWHEEL
  float x;   // mouse position at the time of the event
  float y;
};

// Key codes: the Windows virtual-key numbers.
enum {
  HGEK_LBUTTON = 0x01,
  HGEK_RBUTTON = 0x02,
  HGEK_MBUTTON = 0x04,
  HGEK_BACKSPACE = 0x08,
  HGEK_TAB = 0x09,
  HGEK_ENTER = 0x0D,
  HGEK_SHIFT = 0x10,
  HGEK_CTRL = 0x11,
  HGEK_ALT = 0x12,
  HGEK_PAUSE = 0x13,
  HGEK_CAPSLOCK = 0x14,
  HGEK_ESCAPE = 0x1B,
  HGEK_SPACE = 0x20,
  HGEK_PGUP = 0x21,
  HGEK_PGDN = 0x22,
  HGEK_END = 0x23,
  HGEK_HOME = 0x24,
  HGEK_LEFT = 0x25,
  HGEK_UP = 0x26,
  HGEK_RIGHT = 0x27,
  HGEK_DOWN = 0x28,
  HGEK_INSERT = 0x2D,
  HGEK_DELETE = 0x2E,
  HGEK_0 = 0x30, HGEK_1, HGEK_2, HGEK_3, HGEK_4, HGEK_5, HGEK_6, HGEK_7, HGEK_8, HGEK_9,
  HGEK_A = 0x41, HGEK_B, HGEK_C, HGEK_D, HGEK_E, HGEK_F, HGEK_G, HGEK_H, HGEK_I, HGEK_J,
  HGEK_K, HGEK_L, HGEK_M, HGEK_N, HGEK_O, HGEK_P, HGEK_Q, HGEK_R, HGEK_S, HGEK_T,
  HGEK_U, HGEK_V, HGEK_W, HGEK_X, HGEK_Y, HGEK_Z,
  HGEK_LWIN = 0x5B,
  HGEK_RWIN = 0x5C,
  HGEK_APPS = 0x5D,
  HGEK_NUMPAD0 = 0x60, HGEK_NUMPAD1, HGEK_NUMPAD2, HGEK_NUMPAD3, HGEK_NUMPAD4,
  HGEK_NUMPAD5, HGEK_NUMPAD6, HGEK_NUMPAD7, HGEK_NUMPAD8, HGEK_NUMPAD9,
  HGEK_MULTIPLY = 0x6A,
  HGEK_ADD = 0x6B,
  HGEK_SUBTRACT = 0x6D,
  HGEK_DECIMAL = 0x6E,
  HGEK_DIVIDE = 0x6F,
  HGEK_F1 = 0x70, HGEK_F2, HGEK_F3, HGEK_F4, HGEK_F5, HGEK_F6, HGEK_F7, HGEK_F8,
  HGEK_F9, HGEK_F10, HGEK_F11, HGEK_F12,
  HGEK_NUMLOCK = 0x90,
  HGEK_SCROLLLOCK = 0x91,
  HGEK_SEMICOLON = 0xBA,
  HGEK_EQUALS = 0xBB,
  HGEK_COMMA = 0xBC,
  HGEK_MINUS = 0xBD,
  HGEK_PERIOD = 0xBE,
  HGEK_SLASH = 0xBF,
  HGEK_GRAVE = 0xC0,
  HGEK_LBRACKET = 0xDB,
  HGEK_BACKSLASH = 0xDC,
  HGEK_RBRACKET = 0xDD,
  HGEK_APOSTROPHE = 0xDE,
};

// One vertex of a drawn primitive: screen position, depth, ARGB colour and
// texture coordinates in 0..1.
struct hgeVertex {
  float x, y;
  float z;
  DWORD col;
  float tx, ty;
};
struct hgeTriple {
  hgeVertex v[3];
  HTEXTURE tex;
  int blend;
};
// Corners in order: top left, top right, bottom right, bottom left.
struct hgeQuad {
  hgeVertex v[4];
  HTEXTURE tex;
  int blend;
};

class HGE {
public:
  virtual void Release() = 0;

  // System
  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  virtual bool System_Start() = 0;
  virtual const char* System_GetErrorMessage() = 0;
  virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  // Shows a message box (falls back to standard error without a display).
  virtual void System_MessageBox(const char* text, const char* caption, bool error) = 0;
  // Hands the desktop its video mode back and ends the process at once with `code`.
  [[noreturn]] virtual void System_Exit(int code) = 0;

  virtual void System_SetState(hgeBoolState state, bool value) = 0;
  virtual void System_SetState(hgeFuncState state, hgeCallback value) = 0;
  virtual void System_SetState(hgeIntState state, int value) = 0;
  virtual void System_SetState(hgeStringState state, const char* value) = 0;
  virtual bool System_GetState(hgeBoolState state) = 0;
  virtual hgeCallback System_GetState(hgeFuncState state) = 0;
  virtual int System_GetState(hgeIntState state) = 0;
  virtual const char* System_GetState(hgeStringState state) = 0;

  // Files and packs. A path is looked up case-insensitively, '\' read as '/',
  // first in the attached packs in attach order, then on disk.
  virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
  virtual void Resource_RemovePack(const char* filename) = 0;
  virtual void Resource_RemoveAllPacks() = 0;
  // Reads a whole file; the buffer is freed with Resource_Free. Null when missing.
  virtual void* Resource_Load(const char* filename, DWORD* size = nullptr) = 0;
  virtual void Resource_Free(void* res) = 0;

  // Settings file (the file named by HGE_INIFILE).
  virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
  virtual int Ini_GetInt(const char* section, const char* name, int def_val) = 0;
  virtual void Ini_SetFloat(const char* section, const char* name, float value) = 0;
  virtual float Ini_GetFloat(const char* section, const char* name, float def_val) = 0;
  virtual void Ini_SetString(const char* section, const char* name, const char* value) = 0;
  // The returned text stays valid until the next Ini_GetString call.
  virtual const char* Ini_GetString(const char* section, const char* name, const char* def_val) = 0;
  // Settings writes between these two reach the file together, in one
  // replace at the end (see IniFile::BeginBatch); without a settings file
  // they do nothing.
  virtual void Ini_BeginBatch() {}
  virtual void Ini_EndBatch() {}

  // Random numbers; both ends of a range are included, a reversed range is swapped.
  virtual void Random_Seed(int seed = 0) = 0;
  virtual int Random_Int(int min, int max) = 0;
  virtual float Random_Float(float min, float max) = 0;

  // Time
  virtual float Timer_GetTime() = 0;
  virtual float Timer_GetDelta() = 0;
  virtual int Timer_GetFPS() = 0;

  // Input, in screen (logical 800 x 600) pixels and key codes.
  virtual void Input_GetMousePos(float* x, float* y) = 0;
  virtual void Input_SetMousePos(float x, float y) = 0;
  virtual int Input_GetMouseWheel() = 0;
  virtual bool Input_IsMouseOver() = 0;
  virtual bool Input_KeyDown(int key) = 0;
  virtual bool Input_KeyUp(int key) = 0;
  virtual bool Input_GetKeyState(int key) = 0;
  virtual const char* Input_GetKeyName(int key) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;
  virtual bool Input_GetEvent(hgeInputEvent* event) = 0;

  // Drawing. A scene starts cleared to black.
  virtual bool Gfx_BeginScene(HTEXTURE target = 0) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(DWORD color) = 0;
  virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f) = 0;
  virtual void Gfx_RenderTriple(const hgeTriple* triple) = 0;
  virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
  // Clipping rectangle in screen pixels; all zero turns clipping off.
  virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;

  // Textures. Loaded pictures keep a CPU copy for Texture_Lock.
  virtual HTEXTURE Texture_Create(int width, int height) = 0;
  // With `size` non-zero, `filename` points at `size` bytes of a picture file in memory.
  // A picture that cannot be read gives 0 and one log line naming it.
  virtual HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool bMipmap = false) = 0;
  virtual void Texture_Free(HTEXTURE tex) = 0;
  virtual int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) = 0;
  virtual int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) = 0;
  // 32-bit ARGB pixels of the texture, row by row; null for handle 0.
  virtual DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0, int width = 0, int height = 0) = 0;
  virtual void Texture_Unlock(HTEXTURE tex) = 0;

protected:
  virtual ~HGE() = default;
};

// The engine singleton; each call adds a reference, Release drops one.
HGE* hgeCreate(int version);
