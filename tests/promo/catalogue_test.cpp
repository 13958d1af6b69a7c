// The catalogue texts come from the network: well formed, short, foreign or hostile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "promo/promotion.h"
#include "tests/support/game_run.h"

namespace {

using V = std::vector<std::string>;

// Runs Promotion's text rules on literal strings, without a server. split() shows the cutting
// rule: a text goes into a limited number of slots and the last one keeps the rest, a limit that
// shows again in the exit and start catalogue results. Numbers, package ids with their store links
// and the PNG check have tests of their own, the last with small files in a temporary folder. The
// tests share no state, so their order does not matter.
TEST(SplitRule, CutsAtEachDelimiterAndKeepsTheRest) {
  struct Case {
    std::string text, delim;
    size_t max;
    V want;
  } cases[] = {
      {"a,b,c", ",", 9, {"a", "b", "c"}},
      {"a,b,", ",", 9, {"a", "b", ""}},
      {",", ",", 9, {"", ""}},
      {"", ",", 9, {""}},
      {"abc", ",", 9, {"abc"}},
      {"x<ids>y<ids>z", "<ids>", 9, {"x", "y", "z"}},
      {"ab", "abc", 9, {"ab"}},  // shorter than the delimiter: no cut
      // More tokens than slots: the last slot keeps the rest unsplit.
      {"1,2,3,4,5", ",", 3, {"1", "2", "3,4,5"}},
      {"1,2", ",", 1, {"1,2"}},
  };
  // A text with n delimiters gives n + 1 tokens while the slots last, so "a,b," ends in an empty
  // token.
  for (const Case& c : cases) EXPECT_EQ(Promotion::split(c.text, c.delim, c.max), c.want) << c.text;
  // No slots means no tokens, unlike one slot, which takes the whole text uncut.
  EXPECT_TRUE(Promotion::split("a,b", ",", 0).empty());
}

TEST(ExitCatalogue, ReadsIdsAndPicture) {
  struct Case {
    const char* what;
    std::string text;
    V ids;
    std::string url;
  } cases[] = {
      {"well formed", "<ids>com.a.one,com.b.two,com.c.three,com.d.four</ids><img>http://h/p.png</img>",
       {"com.a.one", "com.b.two", "com.c.three", "com.d.four"}, "http://h/p.png"},
      {"text around it", "<?xml?>\n<r><ids>a,b,c,d</ids>\n<img>u</img></r>", {"a", "b", "c", "d"}, "u"},
      {"two ids", "<ids>a,b</ids><img>http://h/x.png</img>", {"a", "b", "", ""}, "http://h/x.png"},
      {"no picture", "<ids>a,b,c,d</ids>", {"a", "b", "c", "d"}, ""},
      {"picture not closed", "<ids>a,b,c,d</ids><img>http://h/x.png", {"a", "b", "c", "d"}, ""},
      {"no ids block", "hello, world", {"hello", " world", "", ""}, ""},
      {"empty", "", {"", "", "", ""}, ""},
      {"extra ids stay in the last", "<ids>a,b,c,d,e</ids><img>u</img>", {"a", "b", "c", "d,e"}, "u"},
      {"nothing but delimiters", ",,,,,,,,,,,,,,</ids></ids><img><img></img>", {"", "", "", ",,,,,,,,,,,"}, "<img>"},
  };
  // Malformed text is not refused. Missing ids and an unclosed picture come out empty, and a text
  // without the ids block is split as it stands, so "hello, world" keeps its space in id 1. In the
  // last case the ids end at the first closing tag: three of the 14 commas are used as cuts and 11
  // stay in id 3.
  for (const Case& c : cases) {
    ExitCatalogue got = Promotion::parseExitCatalogue(c.text);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.ids[i], c.ids[i]) << c.what << " id " << i;
    EXPECT_EQ(got.imageUrl, c.url) << c.what;
  }
}

TEST(ExitCatalogue, FieldsAreTheCommaSplit) {
  ExitCatalogue c = Promotion::parseExitCatalogue("<ids>a,b,c,d</ids><img>u</img>");
  // fields[] is the raw text cut at commas with the tags left in, unlike the cleaned ids[].
  EXPECT_EQ(c.fields[0], "<ids>a");
  EXPECT_EQ(c.fields[3], "d</ids><img>u</img>");
  EXPECT_EQ(c.fields[4], "");
  // Fifty commas fill the nine fields; the ninth keeps the rest.
  ExitCatalogue many = Promotion::parseExitCatalogue(std::string(50, ','));
  // Eight cuts use up eight commas, which leaves 50 - 8 = 42 in the last field.
  EXPECT_EQ(many.fields[8], std::string(42, ','));
}

TEST(StartCatalogue, ReadsTheNineFields) {
  StartCatalogue c = Promotion::parseStartCatalogue(
      "a=on|b=off|useCase=3|load=7|show=2|apps=com.x.a,com.x.b,com.x.c,com.x.d|thumb=http://h/t.png|"
      "app=com.x.promo|ad=http://h/a.png");
  EXPECT_EQ(c.fieldCount, 9);
  EXPECT_TRUE(c.adSwitchA);
  EXPECT_FALSE(c.adSwitchB);
  EXPECT_EQ(c.useCase, 3);
  EXPECT_EQ(c.loadSeconds, 7);
  EXPECT_EQ(c.showSeconds, 2);
  EXPECT_EQ(c.newAppIds[0], "com.x.a");
  EXPECT_EQ(c.newAppIds[3], "com.x.d");
  EXPECT_EQ(c.thumbSheetUrl, "http://h/t.png");
  EXPECT_EQ(c.promotedAppId, "com.x.promo");
  EXPECT_EQ(c.adImageUrl, "http://h/a.png");
}

TEST(StartCatalogue, ValuesAfterTheLastEquals) {
  // The position of a field decides its meaning, so the names here can be arbitrary. The value
  // follows the last '=': "x=y=on" gives "on" and "p=q=r" gives "r".
  StartCatalogue c = Promotion::parseStartCatalogue("x=y=on|On|u=12abc|l=|s=-4|ids=a|t=|p=q=r|ad=http://h/a?x=1");
  EXPECT_TRUE(c.adSwitchA);
  EXPECT_FALSE(c.adSwitchB) << "the match is case-sensitive";
  EXPECT_EQ(c.useCase, 12);
  EXPECT_EQ(c.loadSeconds, 0) << "no digits";
  EXPECT_EQ(c.showSeconds, -4);
  EXPECT_EQ(c.newAppIds[0], "a");
  EXPECT_EQ(c.newAppIds[1], "");
  EXPECT_EQ(c.thumbSheetUrl, "");
  EXPECT_EQ(c.promotedAppId, "r");
  EXPECT_EQ(c.adImageUrl, "1") << "a URL with '=' keeps only its tail, as the rule says";
}

TEST(StartCatalogue, ShortAndForeignTexts) {
  StartCatalogue shortOne = Promotion::parseStartCatalogue("a=on|b=on");
  EXPECT_EQ(shortOne.fieldCount, 2);
  EXPECT_TRUE(shortOne.adSwitchB);
  EXPECT_EQ(shortOne.adImageUrl, "");

  StartCatalogue html = Promotion::parseStartCatalogue("<html><body>Not Found</body></html>");
  EXPECT_EQ(html.fieldCount, 1);
  EXPECT_FALSE(html.adSwitchA);

  std::string binary;
  // 131 is odd, so the step reaches all 256 byte values; 4096 bytes hold each of them 16 times,
  // delimiters and NUL included.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131 + 7) % 256));
  StartCatalogue garbage = Promotion::parseStartCatalogue(binary);
  EXPECT_LE(garbage.fieldCount, 9);

  // Far more fields than nine: the ninth keeps the rest.
  std::string pipes;
  for (int i = 0; i < 10000; ++i) pipes += "f=" + std::to_string(i) + "|";
  StartCatalogue many = Promotion::parseStartCatalogue(pipes);
  EXPECT_EQ(many.fieldCount, 9);
  // The third field is "f=2", and the third position is the use case.
  EXPECT_EQ(many.useCase, 2);
}

TEST(LeadingInt, DecimalFromTheStart) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"5", 5},       {"  42x", 42}, {"+7", 7},           {"-3", -3},
               {"x5", 0},      {"", 0},       {"-", 0},            {"99999999999999999999", 2147483647},
               {"-99999999999999999999", -2147483647 - 1}};
  // Leading spaces are skipped, reading stops at the first character that is not a digit, and
  // numbers too large for an int are held at its limits.
  for (const Case& c : cases) EXPECT_EQ(Promotion::leadingInt(c.text), c.want) << c.text;
}

// A refused id yields an empty link, not a repaired one, and 255 characters is the longest
// accepted length. The id with a NUL inside is built with its length of 7; without it the string
// would stop at "com.a" and lose the character under test.
TEST(StoreLink, OnlyFromPackageIds) {
  struct Case {
    std::string id;
    bool ok;
  } cases[] = {
      {"com.Harbingale.Pennyvale", true},
      {"com.some_app.v2", true},
      {"", false},
      {"com.a b", false},
      {"com.a\"b", false},
      {"com.a';rm -rf ~", false},
      {"com.a&id=evil", false},
      {"com.a$(x)", false},
      {"com.a\nb", false},
      {"com/a", false},
      {std::string("com.a\0b", 7), false},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Promotion::isPackageId(c.id), c.ok) << c.id;
    EXPECT_EQ(Promotion::storeLink(c.id), c.ok ? "market://details?id=" + c.id : "") << c.id;
  }
}

TEST(PngCheck, SignatureOnly) {
  pvtest::TempDir dir;
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
    return dir.file(name);
  };
  // The eight signature bytes decide alone: other data may follow them, and the seven-byte file
  // below is one byte short.
  EXPECT_TRUE(Promotion::isPngFile(write("a.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest")));
  EXPECT_FALSE(Promotion::isPngFile(write("b.png", "<html>404</html>")));
  EXPECT_FALSE(Promotion::isPngFile(write("c.png", std::string("\x89PNG\r\n\x1a", 7))));
  EXPECT_FALSE(Promotion::isPngFile(write("d.png", "")));
  EXPECT_FALSE(Promotion::isPngFile(write("e.png", std::string("\xff\xd8\xff\xe0", 4) + "JFIF")));
  EXPECT_FALSE(Promotion::isPngFile(dir.file("absent.png")));
}

}  // namespace
