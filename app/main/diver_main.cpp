// The game program: the window back end, then the shared start-up and loop.
#include "app/game_main.h"
#include "engine/sdl/sdl_backend.h"

int main() {
  hgeUseSdlBackend();
  return GameMain();
}
