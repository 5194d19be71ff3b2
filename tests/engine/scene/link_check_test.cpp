/*
 * Runs check_link over a table of accepted and refused links, then pins the text printable_link
 * makes of control bytes. The table test also uses printable_link in its failure messages, so that
 * a refused link with a line break or a zero byte still prints readably.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/link_check.h"

namespace fd {
namespace {

TEST(LinkCheck, OnlyMarketAndHttpsLinksWithoutSpacesOrControlCharactersPass) {
  struct Case {
    std::string url;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"https://example.com/familydays", true},
      {"https://play.example.com/store/apps/details?id=com.example.familydays&hl=en", true},
      {"market://details?id=com.example.familydays", true},
      {"https://example.com/a;b$(id)`id`|x&y>z", true},  // odd, but harmless as one argument
      {"http://example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"HTTPS://example.com", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"market:", false},
      {"https://x y", false},
      {"https://x\ty", false},
      {"https://example.com\n--version", false},
      {"https://example.com\r", false},
      {std::string("https://example.com\0x", 21), false},
      {"https://example.com\x7f", false},
      {" https://example.com", false},
      {"https://example.com ", false},
      {"-https://example.com", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    Status st = check_link(c.url);
    EXPECT_EQ(st.is_ok(), c.ok) << printable_link(c.url) << ": " << st.message();
    if (!c.ok) {
      EXPECT_FALSE(st.message().empty());
    }
  }
}

TEST(LinkCheck, PrintableLinksShowControlBytesEscapedOnOneLine) {
  EXPECT_EQ(printable_link("https://a\nb\x01"), "https://a\\x0ab\\x01");
  EXPECT_EQ(printable_link("https://a;b"), "https://a;b");
}

}  // namespace
}  // namespace fd
