// Start-up, the engine's loop and shut-down, then the link file.
#include "app/game_main.h"

#include <cstdio>
#include <string>

#include "engine/hge.h"
#include "engine/platform.h"
#include "frame/global.h"

namespace {

const char kLinkFile[] = "play.url";

void ConfigureEngine() {
  hge->System_SetState(HGE_LOGFILE, "Log.log");
  hge->System_SetState(HGE_INIFILE, "Ini");
  hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
  hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
  const std::string title = hge->Ini_GetString("Init", "Title", "Game");
  hge->System_SetState(HGE_TITLE, title.c_str());
  hge->System_SetState(HGE_USESOUND, false);
  hge->System_SetState(HGE_WINDOWED, hge->Ini_GetInt("Init", "FullScreen", 1) != 1);
  hge->System_SetState(HGE_SCREENWIDTH, hge->Ini_GetInt("Init", "ScreenX", 800));
  hge->System_SetState(HGE_SCREENHEIGHT, hge->Ini_GetInt("Init", "ScreenY", 600));
  hge->System_SetState(HGE_SCREENBPP, hge->Ini_GetInt("Init", "ScreenBPP", 32));
  hge->System_SetState(HGE_ICON, "Data/icon.png");
  // "VSYNC" asks for vertical sync, but the game's timing is tuned to at most
  // 100 frames a second, so the fixed limit below always wins.
  if (hge->Ini_GetInt("Init", "VSYNC", 1) == 1) hge->System_SetState(HGE_FPS, HGEFPS_VSYNC);
  hge->System_SetState(HGE_FPS, 100);
  hge->System_SetState(HGE_HIDEMOUSE, hge->Ini_GetInt("Init", "HideMouse", 1) == 1);
  hge->System_SetState(HGE_SHOWSPLASH, false);
}

// The engine released; after a normal end (or an engine that would not
// start) the link file's web page is opened, when it names one.
void ShutDownAndOpenLink() {
  hge->System_Shutdown();
  hge->Release();
  hge = nullptr;
  const std::string url = Platform_ReadLinkFileUrl(kLinkFile);
  if (!url.empty()) Platform_OpenUrl(url);
}

}  // namespace

int GameMain() {
  // Presence test only: the file is closed again at once.
  if (std::FILE* link = std::fopen(kLinkFile, "r")) {
    std::fclose(link);
  } else {
    Platform_MessageBox("The game may not run. Please reinstall the game.",
                        "Some files are corrupt", false);
    return 0;
  }

  hge = hgeCreate(HGE_VERSION);
  if (!hge) return 0;
  ConfigureEngine();

  if (hge->System_Initiate()) {
    if (!Global::Init()) {
      hge->System_Shutdown();
      hge->Release();
      hge = nullptr;
      return 0;
    }
    hge->System_Start();
    Global::ReInit();
  }
  ShutDownAndOpenLink();
  return 0;
}
