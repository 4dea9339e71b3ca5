// The pattern functions of the level scripts' string library, and what they
// need from the host that runs the scripts (world/lua_manager.cpp).
#pragma once

struct lua_State;

// Puts our find, match, gmatch (and gfind, where the library has that old
// name) and gsub into the string library table at the top of the stack.
void OpenScriptPatterns(lua_State* L);

// Defined by the host. Charges work done outside the Lua VM to the running
// script's budget; raises a Lua error once the run is past its limits.
void ChargeScriptWork(lua_State* L, long long units);
// True when the C stack below the running script is too deep for one more
// level of recursion.
bool ScriptStackTooDeep();
