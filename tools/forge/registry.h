// What the families registered, as the forge's main sees it.
#pragma once

#include "tools/forge/forge.h"

#include <string>
#include <vector>

namespace forge {

struct Entry {
  std::string family; // the family that registered it
  std::string path;
  Pack pack = Pack::Loose;
  bool picture = false;
  int width = 0; // pictures only
  int height = 0;
  DrawFn draw;
  MakeFn make;
};

struct Family {
  std::string name;
  FamilyFn fn;
};

// Every family, in the order their static initializers ran.
std::vector<Family>& Families();
// Runs every family once and returns all their registrations, in order.
std::vector<Entry> CollectEntries();

const char* PackName(Pack pack);
// False when `name` is not one of the five pack names.
bool ParsePack(const std::string& name, Pack* out);

} // namespace forge
