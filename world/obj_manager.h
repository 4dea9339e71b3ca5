// The object manager: the game world's pools, its level life cycle, its
// per-frame update and the drawing of the whole scene.
#pragma once

extern int nLevel;  // the current level, 0 in the menus

class cObjManager {
public:
  static bool Init();
  static bool InitLevel(int level);
  static void ReInitLevel();
  static void Update();
  static void Render();
};
