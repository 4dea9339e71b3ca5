// The diver.
#pragma once

extern float fManSpeed;  // the diver's current speed; above 0 while he swims

class cMan {
public:
  // Loads the diver's animation sheets; false when one is missing.
  static bool LoadRes(int mode);
};
