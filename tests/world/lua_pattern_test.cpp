// The level scripts' find, match, gmatch and gsub are our own (Lua's crash
// or hang on hostile patterns). Each case is run through them and through a
// plain Lua state, whose answer is the reference: results, captures, error
// messages and the 5.1 quirks alike.
extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <string>

#include "tests/world/lua_fixture.h"

namespace {

// Sets `result` to the types and values the expression gives, or its error.
std::string Script(const std::string& expression) {
  // The expression runs inside a function under pcall, so an error becomes part of the answer: the
  // text starts with boolean:true or boolean:false, followed by the results or the message. show
  // counts with select("#") to keep nil results, and quotes strings with %q, which writes a zero
  // byte as an escape, so the text can be read as a C string. all flattens an iterator, giving
  // "number:2 | number:4" for "()%d" over "a1b2", and gives up after 51 matches so that an
  // iterator that never ends can't hang the test.
  return R"lua(
    local function all(iterator)
      local out = {}
      while true do
        local captures = {iterator()}
        if captures[1] == nil then break end
        for i = 1, #captures do captures[i] = type(captures[i]) .. ":" .. tostring(captures[i]) end
        out[#out + 1] = table.concat(captures, ",")
        if #out > 50 then break end
      end
      return table.concat(out, " | ")
    end
    local function show(...)
      local out = {}
      for i = 1, select("#", ...) do
        local v = select(i, ...)
        out[i] = type(v) .. ":" .. (type(v) == "string" and string.format("%q", v) or tostring(v))
      end
      return table.concat(out, " ")
    end
    result = show(pcall(function() return )lua" +
         expression + R"lua( end))
  )lua";
}

// Runs the script in a new state with the stock libraries, so nothing carries over between cases
// and the string functions are Lua's. A failed load, a failed run or a missing result all give
// "<did not run>".
std::string Reference(const std::string& script) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  std::string result = "<did not run>";
  // The chunk name appears in error messages that carry a position. It has to read the same here
  // as in Ours, or the error cases would differ by name alone.
  if (luaL_loadbuffer(L, script.data(), script.size(), "@t") == 0 && lua_pcall(L, 0, 0, 0) == 0) {
    lua_getglobal(L, "result");
    // The text belongs to the Lua state, so it is copied into result before lua_close frees it.
    if (const char* text = lua_tostring(L, -1)) result = text;
  }
  lua_close(L);
  return result;
}

class LuaPatternTest : public LuaTest {
protected:
  // Runs the script in the level-script host, whose state lives for the whole test, and reads the
  // global it sets.
  std::string Ours(const std::string& script) {
    // On a failed run the global may still hold the previous case's answer, so it must not be
    // read.
    if (!cLuaManager::RunChunk(script.data(), script.size(), "t")) return "<did not run>";
    return String("result");
  }
};

TEST_F(LuaPatternTest, ResultsAreLuasOwn) {
  // Each entry is just an expression, with no expected value to keep, since the plain state
  // supplies it. The raw strings pass backslashes through, so "\0" is turned into a zero byte by
  // Lua and not by C++, and the ~ delimiter lets an entry contain a quote after a parenthesis.
  // Some entries pin edges of 5.1: an init of 10 on "hello" is cut to the end, so the empty
  // pattern gives 6 and 5, while -10 is raised to the start and gives 1 and 0.
  const char* kCases[] = {
      // find: plain, with an init, anchored, with captures
      R"~(string.find("hello world", "o w"))~",
      R"~(string.find("hello", "l+"))~",
      R"~(string.find("hello", "l", 4))~",
      R"~(string.find("hello", "l", -1))~",
      R"~(string.find("hello", "", 10))~",
      R"~(string.find("hello", "", -10))~",
      R"~(string.find("hello", "xyz"))~",
      R"~(string.find("a.b", ".", 1, true))~",
      R"~(string.find("a+b", "+", 1, true))~",
      R"~(string.find("abc", "^b"))~",
      R"~(string.find("abc", "^a"))~",
      R"~(string.find("abc", "c$"))~",
      R"~(string.find("a$c", "$c"))~",
      R"~(string.find("a^c", "a^"))~",
      R"~(string.find("key = value", "(%w+)%s*=%s*(%w+)"))~",
      R"~(string.find("THE (quick) fox", "%((%a+)%)"))~",
      R"~(string.find("f(a(b)c)d", "%b()"))~",
      R"~(string.find("f(a(b c)d", "%b()"))~",
      R"~(string.find("THE (quick) fox", "%f[%a]%a+", 5))~",
      R"~(string.find("THE (quick) fox", "%f[%A]"))~",
      R"~(string.find("abc\0def", "c\0d"))~",
      R"~(string.find("a\0b", "a\0."))~",
      R"~(string.find("a\0b", "%z"))~",
      R"~(string.find("", ""))~",
      R"~(string.find("abc", "()b()"))~",
      R"~(string.find(12345, 34))~",
      // match: classes, sets, quantifiers, back references, positions
      R"~(string.match("hello 123", "%d+"))~",
      R"~(string.match("2024-01-02", "(%d+)-(%d+)-(%d+)"))~",
      R"~(string.match("  trim me  ", "^%s*(.-)%s*$"))~",
      R"~(string.match("abc", "((a)(b))"))~",
      R"~(string.match("abab", "(ab)%1"))~",
      R"~(string.match("abcabc", "(a)(b)(c)%1%2%3"))~",
      R"~(string.match("x", "()"))~",
      R"~(string.match("hello", ".-l"))~",
      R"~(string.match("hello", ".*l"))~",
      R"~(string.match("hello", "l?lo"))~",
      R"~(string.match("[[x]]", "%[(.-)%]"))~",
      R"~(string.match("A1b2", "%u%d%l%d"))~",
      R"~(string.match("\t x", "%S"))~",
      R"~(string.match("ab_c", "%W"))~",
      R"~(string.match("0x1F", "^0x(%x+)$"))~",
      R"~(string.match("]]", "[]]+"))~",
      R"~(string.match("a-z", "[a%-z]+"))~",
      R"~(string.match("hello", "[^aeiou]+"))~",
      R"~(string.match("b-c", "[b-]+"))~",
      R"~(string.match("x-y", "[%a-]+"))~",
      R"~(string.match("q[w]e", "[%[%]]"))~",
      R"~(string.match("caps LOCK", "[%u]+"))~",
      R"~(string.match("a.b,c;d", "[%p]+", 2))~",
      R"~(string.match("\1\2abc", "%c+"))~",
      R"~(string.match("abc", "a(.)c", -3))~",
      R"~(string.match("aaa", "(a-)%1"))~",
      R"~(string.match("xyz", "(()y())"))~",
      // gmatch, with '^' standing for itself
      R"~(all(string.gmatch("one two  three", "%a+")))~",
      R"~(all(string.gmatch("k1=v1, k2=v2", "(%w+)=(%w+)")))~",
      R"~(all(string.gmatch("abc", "")))~",
      R"~(all(string.gmatch("^a^a", "^a")))~",
      R"~(all(string.gmatch("aaa", "a*")))~",
      R"~(all(string.gmatch("a1b2", "()%d")))~",
      R"~(all(string.gfind("x y", "%a")))~",
      // gsub: replacement strings, tables, functions, counts, anchors
      R"~(string.gsub("hello world", "o", "0"))~",
      R"~(string.gsub("hello world", "(%w+)", "<%1>"))~",
      R"~(string.gsub("hello", "", "-"))~",
      R"~(string.gsub("abc", "%w", "%0%0"))~",
      R"~(string.gsub("abc", "b", "%%"))~",
      R"~(string.gsub("abc", "b", "%x"))~",
      R"~(string.gsub("abc", "b", "x%"))~",
      R"~(string.gsub("abc", "(b)", "%1%1", 1))~",
      R"~(string.gsub("hello world", "%w+", {hello = "HI", world = false}))~",
      R"~(string.gsub("hello world", "%w+", function(w) return #w end))~",
      R"~(string.gsub("abc", "b", function() return nil end))~",
      R"~(string.gsub("a b", "(%a)", function(c) return c:upper() end))~",
      R"~(string.gsub("hello", "l", "L", 1))~",
      R"~(string.gsub("hello", "l", "L", 0))~",
      R"~(string.gsub("hello", "l", "L", -1))~",
      R"~(string.gsub("hello", "^h", "H"))~",
      R"~(string.gsub("hello", "^l", "L"))~",
      R"~(string.gsub("hello", "^", ">"))~",
      R"~(string.gsub("hello", "$", "<"))~",
      R"~(string.gsub("$1,000", "%$", "USD "))~",
      R"~(string.gsub("a,b,,c", ",", ";"))~",
      R"~(string.gsub("abc", "", 5))~",
      R"~(string.gsub("x = 1, y = 2", "(%w+) = (%w+)", "%2 = %1"))~",
      R"~(string.gsub("abc", "()", "%1"))~",
      R"~(string.gsub(123, 2, 9))~",
      // errors
      R"~(string.gsub("abc", ".", {a = 1, b = true}))~",
      R"~(string.gsub("abc", "(", "x"))~",
      R"~(string.gsub("abc", "%", "x"))~",
      R"~(string.gsub("abc", "[a", "x"))~",
      R"~(string.gsub("abc", "[a%", "x"))~",
      R"~(string.gsub("abc", "%b", ""))~",
      R"~(string.gsub("abc", "%f", ""))~",
      R"~(string.gsub("abc", "a)", ""))~",
      R"~(string.gsub("abc", "%1", ""))~",
      R"~(string.gsub("abc", "(a)", "%2"))~",
      R"~(string.gsub("abc", "a", true))~",
      R"~(string.find("abc", string.rep("()", 33)))~",
      R"~(string.find(nil, "a"))~",
      R"~(string.match("abc"))~",
      R"~(string.gmatch("abc"))~",
  };
  for (const char* expression : kCases) {
    // Names the expression in a failure, as the generated script is the same text around each one.
    SCOPED_TRACE(expression);
    const std::string script = Script(expression);
    const std::string reference = Reference(script);
    // Both runners report failure with the same text, so without this check a script that ran in
    // neither would pass as equal.
    ASSERT_NE(reference, "<did not run>");
    EXPECT_EQ(Ours(script), reference);
  }
}

TEST_F(LuaPatternTest, ALongButSimplePatternStillMatches) {
  // The depth cap is on nesting, not length: plain characters do not nest.
  const std::string script = Script(R"~(string.find(string.rep("ab", 5000) .. "c", string.rep("ab", 2000) .. "c$"))~");
  // The subject has 10001 characters and the pattern matches 4001 of them, ending at the last, so
  // the match starts at 10001 - 4001 + 1 = 6001. Each earlier start on an "a" agrees for 4000
  // characters and fails where "c" is wanted. The written-out answer also rules out both sides
  // failing alike, which the comparison below could not tell.
  EXPECT_EQ(Ours(script), "boolean:true number:6001 number:10001");
  EXPECT_EQ(Ours(script), Reference(script));
}

}  // namespace
