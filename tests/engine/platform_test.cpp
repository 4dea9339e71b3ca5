// The link file's web address and the desktop services behind it: only a
// plain http(s) address may leave the game, and the headless back end opens
// nothing, it records.
#include "engine/platform.h"
#include "tests/engine/headless_engine.h"

namespace {

// Every case goes through the same play.url, rewritten and read back in turn. An empty result
// stands both for a file with no address and for a refused one, so callers can't tell the two
// apart.
TEST(PlatformTest, LinkFileGivesOnlyPlainWebAddresses) {
  struct Case {
    const char* file;
    const char* url;
  } cases[] = {
      {"[InternetShortcut]\nURL=https://example.org\n", "https://example.org"},
      {"[InternetShortcut]\r\nURL=http://a.example/c?d=1&e=2#top\r\n", "http://a.example/c?d=1&e=2#top"},
      {"\xEF\xBB\xBF[internetshortcut]\n  url = HTTPS://EXAMPLE.ORG/x  \n", "HTTPS://EXAMPLE.ORG/x"},
      {"URL=https://no-section.example\n", "https://no-section.example"},
      {"[Other]\nURL=https://other.example\n[InternetShortcut]\nURL=https://right.example\n",
       "https://right.example"},
      {"[InternetShortcut]\nURL=\n", ""},
      {"[InternetShortcut]\nIconIndex=0\n", ""},
      {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
      {"[InternetShortcut]\nURL=$(rm -rf ~)\n", ""},
      {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
      {"[InternetShortcut]\nURL=https://a.example/x y\n", ""},
      {"[InternetShortcut]\nURL=https://a.example/\x01\n", ""},
      {"[InternetShortcut]\nURL=https://a.example/\"quoted\"\n", ""},
      {"[InternetShortcut]\nURL=https://a.example/`id`\n", ""},
      {"[InternetShortcut]\nURL=https://a.example/\xC3\xA9\n", ""},
      {"[InternetShortcut]\nURL=https://\n", ""},
      {"[InternetShortcut]\nURL=https:///etc/passwd\n", ""},
      {"[InternetShortcut]\nURL=-https://a.example\n", ""},
      {"", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // All cases share one expectation, so the trace tells which text failed.
    SCOPED_TRACE(c.file);
    dir.Write("play.url", c.file);
    EXPECT_EQ(Platform_ReadLinkFileUrl(dir.File("play.url").c_str()), c.url);
  }
  // An unreadable path and a null one must end like an empty file, with no address.
  EXPECT_EQ(Platform_ReadLinkFileUrl(dir.File("missing.url").c_str()), "");
  EXPECT_EQ(Platform_ReadLinkFileUrl(nullptr), "");
}

// One good address is recorded first, so that a refused one shows by leaving it in place; even the
// empty string would be noticed, as recording it would clear the value.
TEST(PlatformTest, HeadlessRecordsTheAddressInsteadOfOpeningIt) {
  headless::Install(headless::Config());
  Platform_OpenUrl("https://example.org/page");
  EXPECT_EQ(headless::GetFacts().opened, "https://example.org/page");
  for (const char* bad : {"file:///etc/passwd", "$(rm -rf ~)", "https://a b", "", "--help"}) {
    Platform_OpenUrl(bad);
    // Expectations here don't stop the test, so a failure still reaches Uninstall.
    EXPECT_EQ(headless::GetFacts().opened, "https://example.org/page") << bad;
  }
  headless::Uninstall();
}

}  // namespace
