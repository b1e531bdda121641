/*
 * Checks how tagged text is split into runs that carry their own size, colour and boldness,
 * starting from the default size and colour passed in. Well-formed tags change the style of the
 * text inside them and vanish from the output. Text with a malformed or unknown tag comes back
 * whole as one run in the default size.
 */
#include <gtest/gtest.h>

#include "engine/ui/markup.h"

namespace mf::ui {
namespace {

const Color kWhite{1, 1, 1, 1};
// The hex pair 0D is 13 and F2 is 242, so these match the tags' colours channel by channel.
const Color kGreen{0, 1, 13.0f / 255.0f, 1};
const Color kYellow{242.0f / 255.0f, 1, 0, 1};

TEST(Markup, SplitsNestedTagsIntoStyledRuns) {
  // The coin counter: a green count over a yellow target.
  auto runs = parseMarkup("<size=18><color=#00FF0D>12</color></size><size=20><color=#F2FF00>/30</color></size>", 14,
                          kWhite);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (TextRun{"12", 18, kGreen, false}));
  EXPECT_EQ(runs[1], (TextRun{"/30", 20, kYellow, false}));

  // Closing a tag restores only what it changed: d is back at size 14 but still bold, since b
  // closes after it.
  runs = parseMarkup("a<b>b<size=30>c</size>d</b>e", 14, kWhite);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[2], (TextRun{"c", 30, kWhite, true}));
  EXPECT_EQ(runs[3], (TextRun{"d", 14, kWhite, true}));
  EXPECT_EQ(runs[4], (TextRun{"e", 14, kWhite, false}));
}

TEST(Markup, MalformedOrPlainTextIsShownAsItStands) {
  const char* cases[] = {
      "plain text",
      "<color=#ff0000>09",              // never closed
      "<size=18>x</color>",             // closed by the wrong tag
      "x</b>",                          // closed without opening
      "<size=big>x</size>",             // bad value
      "<color=red>x</color>",           // names are not colours here
      "<i>x</i>",                       // unknown tag
      "a < b",                          // a lone bracket
      "<size=18>unterminated <",
  };
  for (const char* text : cases) {
    auto runs = parseMarkup(text, 14, kWhite);
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].text, text);
    EXPECT_EQ(runs[0].size, 14);
    EXPECT_EQ(stripMarkup(text), text);
  }
}

TEST(Markup, TimerRedText) {
  EXPECT_TRUE(parseMarkup("", 14, kWhite).empty());
  auto runs = parseMarkup("<color=#ff0000>09</color>", 14, kWhite);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "09");
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(stripMarkup("<size=18>1</size>/<b>2</b>"), "1/2");
}

TEST(Markup, DeepNestingIsRefusedNotOverflowed) {
  std::string deep;
  // A parser that went one call deeper for each tag, without a bound, could exhaust the stack
  // here.
  for (int i = 0; i < 10000; ++i) deep += "<b>";
  auto runs = parseMarkup(deep, 14, kWhite);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, deep);
}

}  // namespace
}  // namespace mf::ui
