// find, match, gmatch and gsub for the level scripts, in Lua 5.1's pattern
// language as its manual describes it, with the library's own results.
// Lua's matcher recurses once per pattern item without a limit (a long
// pattern overflows the C stack) and can backtrack for hours inside one
// call, where the instruction hook never runs; this one caps its depth and
// charges every step to the run's budget. All state is plain data on the C
// stack: a Lua error may leave through any of these functions.
#include "world/lua_patterns.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <cctype>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kMaxCaptures = 32;      // as many as Lua's own allows
constexpr int kMaxDepth = 200;        // nested items one match may backtrack through
constexpr long long kChargeEvery = 1024;
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;

struct Capture {
  const char* init;
  ptrdiff_t len;
};

struct MatchState {
  lua_State* L;
  const char* srcInit;
  const char* srcEnd;
  const char* patEnd;
  int level;  // captures open or closed so far
  int depth;
  long long steps;  // not yet charged
  Capture capture[kMaxCaptures];
};

int Byte(char c) { return static_cast<unsigned char>(c); }

void InitState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
  ms->L = L;
  ms->srcInit = s;
  ms->srcEnd = s + ls;
  ms->patEnd = p + lp;
  ms->level = 0;
  ms->depth = 0;
  ms->steps = 0;
}

void Step(MatchState* ms) {
  if (++ms->steps < kChargeEvery) return;
  const long long steps = ms->steps;
  ms->steps = 0;
  ChargeScriptWork(ms->L, steps);
}

void ChargeRest(MatchState* ms) {
  const long long steps = ms->steps;
  ms->steps = 0;
  if (steps > 0) ChargeScriptWork(ms->L, steps);
}

// Lua's patterns end at the first zero byte; the subject does not.
size_t PatternLength(const char* p, size_t lp) {
  const void* zero = std::memchr(p, 0, lp);
  return zero ? static_cast<size_t>(static_cast<const char*>(zero) - p) : lp;
}

bool HasSpecials(const char* p, size_t lp) {
  static const char kSpecials[] = "^$*+?.([%-";
  for (size_t i = 0; i < PatternLength(p, lp); ++i)
    if (std::strchr(kSpecials, p[i])) return true;
  return false;
}

bool MatchClass(int c, int cl) {
  bool res;
  switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    default: return cl == c;  // %. and the like: the character itself
  }
  return std::isupper(cl) ? !res : res;
}

// Past the one class that starts at p.
const char* ClassEnd(MatchState* ms, const char* p) {
  const char c = *p++;
  if (c == '%') {
    if (p >= ms->patEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
    return p + 1;
  }
  if (c == '[') {
    if (p < ms->patEnd && *p == '^') p++;
    // The set's first character is itself even when it is ']'.
    do {
      if (p >= ms->patEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
      if (*p++ == '%' && p < ms->patEnd) p++;
    } while (p >= ms->patEnd || *p != ']');
    return p + 1;
  }
  return p;
}

// p is the set's '[', ec its closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
  bool sig = true;
  if (p[1] == '^') {
    sig = false;
    p++;
  }
  while (++p < ec) {
    if (*p == '%') {
      p++;
      if (MatchClass(c, Byte(*p))) return sig;
    } else if (p[1] == '-' && p + 2 < ec) {
      p += 2;
      if (Byte(p[-2]) <= c && c <= Byte(*p)) return sig;
    } else if (Byte(*p) == c) {
      return sig;
    }
  }
  return !sig;
}

bool SingleMatch(const MatchState* ms, const char* s, const char* p, const char* ep) {
  if (s >= ms->srcEnd) return false;
  const int c = Byte(*s);
  switch (*p) {
    case '.': return true;
    case '%': return MatchClass(c, Byte(p[1]));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Byte(*p) == c;
  }
}

const char* Match(MatchState* ms, const char* s, const char* p);

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (p + 1 >= ms->patEnd) luaL_error(ms->L, "unbalanced pattern");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const char open = p[0], close = p[1];
  int depth = 1;
  while (++s < ms->srcEnd) {
    Step(ms);
    if (*s == close) {
      if (--depth == 0) return s + 1;
    } else if (*s == open) {
      depth++;
    }
  }
  return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (SingleMatch(ms, s + i, p, ep)) {
    i++;
    Step(ms);
  }
  for (; i >= 0; --i)
    if (const char* res = Match(ms, s + i, ep + 1)) return res;
  return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = Match(ms, s, ep + 1)) return res;
    if (!SingleMatch(ms, s, p, ep)) return nullptr;
    s++;
  }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
  if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[ms->level].init = s;
  ms->capture[ms->level].len = what;
  ms->level++;
  const char* res = Match(ms, s, p);
  if (!res) ms->level--;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  int l = ms->level - 1;
  while (l >= 0 && ms->capture[l].len != kCapUnfinished) l--;
  if (l < 0) luaL_error(ms->L, "invalid pattern capture");
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = Match(ms, s, p);
  if (!res) ms->capture[l].len = kCapUnfinished;
  return res;
}

// %1 to %9 in a pattern: the text of a closed capture again.
const char* MatchCapture(MatchState* ms, const char* s, int digit) {
  const int l = digit - '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
    luaL_error(ms->L, "invalid capture index");
  const ptrdiff_t len = ms->capture[l].len;
  if (len < 0 || ms->srcEnd - s < len) return nullptr;  // a position capture has no text
  ChargeScriptWork(ms->L, len / 16);
  return std::memcmp(ms->capture[l].init, s, static_cast<size_t>(len)) == 0 ? s + len : nullptr;
}

const char* DoMatch(MatchState* ms, const char* s, const char* p) {
  for (;;) {
    Step(ms);
    if (p == ms->patEnd) return s;
    switch (*p) {
      case '(':
        if (p + 1 < ms->patEnd && p[1] == ')') return StartCapture(ms, s, p + 2, kCapPosition);
        return StartCapture(ms, s, p + 1, kCapUnfinished);
      case ')':
        return EndCapture(ms, s, p + 1);
      case '$':
        if (p + 1 == ms->patEnd) return s == ms->srcEnd ? s : nullptr;
        break;  // elsewhere a '$' is itself
      case '%':
        if (p + 1 >= ms->patEnd) break;  // ClassEnd reports it
        if (p[1] == 'b') {
          s = MatchBalance(ms, s, p + 2);
          if (!s) return nullptr;
          p += 4;
          continue;
        }
        if (p[1] == 'f') {
          p += 2;
          if (p >= ms->patEnd || *p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
          const char* ep = ClassEnd(ms, p);
          const int prev = s == ms->srcInit ? 0 : Byte(s[-1]);
          const int next = s < ms->srcEnd ? Byte(*s) : 0;
          if (MatchBracketClass(prev, p, ep - 1) || !MatchBracketClass(next, p, ep - 1)) return nullptr;
          p = ep;
          continue;
        }
        if (std::isdigit(Byte(p[1]))) {
          s = MatchCapture(ms, s, Byte(p[1]));
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default:
        break;
    }
    // One class, perhaps followed by a quantifier.
    const char* ep = ClassEnd(ms, p);
    const bool m = SingleMatch(ms, s, p, ep);
    const char quantifier = ep < ms->patEnd ? *ep : '\0';
    switch (quantifier) {
      case '?':
        if (m) {
          if (const char* res = Match(ms, s + 1, ep + 1)) return res;
        }
        p = ep + 1;
        continue;
      case '*':
        return MaxExpand(ms, s, p, ep);
      case '+':
        return m ? MaxExpand(ms, s + 1, p, ep) : nullptr;
      case '-':
        return MinExpand(ms, s, p, ep);
      default:
        if (!m) return nullptr;
        s++;
        p = ep;
    }
  }
}

const char* Match(MatchState* ms, const char* s, const char* p) {
  if (++ms->depth > kMaxDepth || ScriptStackTooDeep()) luaL_error(ms->L, "pattern too complex");
  const char* res = DoMatch(ms, s, p);
  ms->depth--;
  return res;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  if (i >= ms->level) {
    if (i != 0) luaL_error(ms->L, "invalid capture index");
    lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));  // no captures: the whole match
    return;
  }
  const Capture& cap = ms->capture[i];
  if (cap.len == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
  if (cap.len == kCapPosition)
    lua_pushinteger(ms->L, cap.init - ms->srcInit + 1);
  else
    lua_pushlstring(ms->L, cap.init, static_cast<size_t>(cap.len));
}

// The captures, or the whole match when there are none and s is given.
int PushCaptures(MatchState* ms, const char* s, const char* e) {
  const int n = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, n, "too many captures");
  for (int i = 0; i < n; ++i) PushOneCapture(ms, i, s, e);
  return n;
}

ptrdiff_t StartIndex(lua_State* L, int arg, size_t len) {
  lua_Integer pos = luaL_optinteger(L, arg, 1);
  if (pos < 0) pos += static_cast<lua_Integer>(len) + 1;
  ptrdiff_t init = (pos > 0 ? pos : 0) - 1;
  if (init < 0) init = 0;
  if (static_cast<size_t>(init) > len) init = static_cast<ptrdiff_t>(len);
  return init;
}

int PlainFind(lua_State* L, const char* s, size_t ls, ptrdiff_t init, const char* p, size_t lp) {
  ChargeScriptWork(L, static_cast<long long>((ls - init + lp) / 16 + 1));
  const void* found = lp == 0 ? s + init : memmem(s + init, ls - init, p, lp);
  if (!found) {
    lua_pushnil(L);
    return 1;
  }
  const ptrdiff_t at = static_cast<const char*>(found) - s;
  lua_pushinteger(L, at + 1);
  lua_pushinteger(L, at + static_cast<ptrdiff_t>(lp));
  return 2;
}

int FindAux(lua_State* L, bool find) {
  size_t ls, lp;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  const ptrdiff_t init = StartIndex(L, 3, ls);
  if (find && (lua_toboolean(L, 4) || !HasSpecials(p, lp))) return PlainFind(L, s, ls, init, p, lp);

  lp = PatternLength(p, lp);
  const bool anchor = lp > 0 && *p == '^';
  if (anchor) p++, lp--;
  MatchState ms;
  InitState(&ms, L, s, ls, p, lp);
  for (const char* s1 = s + init;; ++s1) {  // up to the empty tail after the last character
    ms.level = 0;
    ms.depth = 0;
    if (const char* e = Match(&ms, s1, p)) {
      ChargeRest(&ms);
      if (!find) return PushCaptures(&ms, s1, e);
      lua_pushinteger(L, s1 - s + 1);
      lua_pushinteger(L, e - s);
      return PushCaptures(&ms, nullptr, nullptr) + 2;
    }
    if (anchor || s1 == ms.srcEnd) break;
  }
  ChargeRest(&ms);
  lua_pushnil(L);
  return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }
int MatchFn(lua_State* L) { return FindAux(L, false); }

// The iterator of gmatch: upvalues are the subject, the pattern and where
// the next match is looked for. A '^' is no anchor here: it would stop the
// iteration, so it stands for itself.
int GmatchNext(lua_State* L) {
  size_t ls, lp;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
  const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
  const lua_Integer pos = lua_tointeger(L, lua_upvalueindex(3));
  if (pos < 0 || static_cast<size_t>(pos) > ls) return 0;
  MatchState ms;
  InitState(&ms, L, s, ls, p, PatternLength(p, lp));
  for (const char* src = s + pos;; ++src) {
    ms.level = 0;
    ms.depth = 0;
    if (const char* e = Match(&ms, src, p)) {
      lua_Integer next = e - s;
      if (e == src) next++;  // an empty match: move on at least one character
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      ChargeRest(&ms);
      return PushCaptures(&ms, src, e);
    }
    if (src == ms.srcEnd) break;
  }
  ChargeRest(&ms);
  return 0;
}

int Gmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, GmatchNext, 3);
  return 1;
}

// A replacement string: %0 the whole match, %1-%9 the captures, '%' before
// anything else that character.
void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  size_t l;
  const char* news = lua_tolstring(ms->L, 3, &l);
  for (size_t i = 0; i < l; i++) {
    if (news[i] != '%') {
      luaL_addchar(b, news[i]);
      continue;
    }
    i++;  // news[l] is the string's terminating zero, as in Lua's own
    if (!std::isdigit(Byte(news[i]))) {
      luaL_addchar(b, news[i]);
    } else if (news[i] == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else {
      PushOneCapture(ms, news[i] - '1', s, e);
      luaL_addvalue(b);
    }
  }
}

void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = ms->L;
  switch (lua_type(L, 3)) {
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      AddString(ms, b, s, e);
      return;
  }
  if (!lua_toboolean(L, -1)) {  // nil or false: keep the original text
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int Gsub(lua_State* L) {
  size_t ls, lp;
  const char* src = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  const int tr = lua_type(L, 3);
  const int maxN = luaL_optint(L, 4, static_cast<int>(ls + 1));
  luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                "string/function/table expected");
  lp = PatternLength(p, lp);
  const bool anchor = lp > 0 && *p == '^';
  if (anchor) p++, lp--;
  MatchState ms;
  InitState(&ms, L, src, ls, p, lp);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  int n = 0;
  while (n < maxN) {
    ms.level = 0;
    ms.depth = 0;
    const char* e = Match(&ms, src, p);
    if (e) {
      n++;
      AddValue(&ms, &b, src, e);
    }
    if (e && e > src)
      src = e;
    else if (src < ms.srcEnd)
      luaL_addchar(&b, *src++);
    else
      break;
    if (anchor) break;
  }
  ChargeRest(&ms);
  luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
  luaL_pushresult(&b);
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

void OpenScriptPatterns(lua_State* L) {
  static const luaL_Reg kFunctions[] = {
      {"find", Find}, {"match", MatchFn}, {"gmatch", Gmatch}, {"gfind", Gmatch}, {"gsub", Gsub},
  };
  for (const luaL_Reg& f : kFunctions) {
    lua_getfield(L, -1, f.name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!present) continue;  // gfind only where the library still has that name
    lua_pushcfunction(L, f.func);
    lua_setfield(L, -2, f.name);
  }
}
