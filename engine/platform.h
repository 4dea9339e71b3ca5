// Desktop services of the game program, through the installed back end: the
// message box, and the web link of a Windows link file ("play.url").
#pragma once

#include <string>

// The `URL=` value of a Windows link file, or "" unless it is an http:// or
// https:// address made only of printable ASCII without spaces or quotes.
std::string Platform_ReadLinkFileUrl(const char* path);
// True for the addresses Platform_ReadLinkFileUrl lets through.
bool Platform_IsWebUrl(const std::string& url);
// Starts `xdg-open URL` (never through a shell) and does not wait for it.
// Anything but an http(s) address is refused. The headless back end only records it.
void Platform_OpenUrl(const std::string& url);
// A message box; without a display (or on the headless back end) the text goes
// to standard error.
void Platform_MessageBox(const char* text, const char* caption, bool error);
