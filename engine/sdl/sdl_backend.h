// The window back end: a real window through SDL_Renderer (accelerated where
// the machine allows, else software), the screen size as a logical size
// letterboxed into the window, frame pacing by sleeping.
#pragma once

// Installs it for the whole process; call before hgeCreate.
void hgeUseSdlBackend();
