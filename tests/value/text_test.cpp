// Text functions counting characters of UTF-8 texts (Japanese texts among them), with the
// language's edge cases and errors.
#include <gtest/gtest.h>

#include "platform/value/text.h"
#include "tests/value/error_of.h"

namespace hxk {
namespace {

TEST(Texts, LengthsAndPiecesCountCharacters) {
    struct Case { int id; std::string got; const char* expected; } cases[] = {
        {1, vbLeft("歯車ABC", 2), "歯車"},
        {2, vbLeft("abc", 10), "abc"},
        {3, vbLeft("abc", 0), ""},
        {4, vbRight("歯車ABC", 4), "車ABC"},
        {5, vbRight("abc", 5), "abc"},
        {6, vbMid("歯車ABC", 2, 2), "車A"},
        {7, vbMid("歯車ABC", 3), "ABC"},
        {8, vbMid("abc", 4), ""},
        {9, vbMid("abc", 2, 10), "bc"},
        {10, vbMid("計算を中止します。", 6, 0), ""},
        {11, vbLeft("a\xFF" "b", 2), "a\xFF"},   // a stray byte is one character
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << c.id;
    struct Len { int id; const char* s; std::int32_t n; } lengths[] = {
        {1, "", 0}, {2, "abc", 3}, {3, "歯車", 2}, {4, "ﾎﾞｰﾙ径", 5}, {5, "\r\n", 2},
        {6, "\xE3\x81", 2},   // a cut-off sequence: each byte counts
    };
    for (const Len& c : lengths) EXPECT_EQ(vbLen(c.s), c.n) << "length case " << c.id;
    // Characters one by one are the Mid of each position, stray bytes included.
    for (const char* s : {"", "abc", "歯車ABC", "a\xFF" "b", "\xE3\x81", "ﾎﾞｰﾙ径"}) {
        std::vector<std::string> characters = vbCharacters(s);
        ASSERT_EQ(static_cast<std::int32_t>(characters.size()), vbLen(s)) << s;
        for (std::int32_t j = 1; j <= vbLen(s); ++j) EXPECT_EQ(characters[j - 1], vbMid(s, j, 1)) << s << " at " << j;
    }
}

TEST(Texts, SearchingCountsCharacterPositions) {
    struct Case { int id; std::int32_t got, expected; } cases[] = {
        {1, vbInStr("歯車の歯", "歯"), 1},
        {2, vbInStr(2, "歯車の歯", "歯"), 4},
        {3, vbInStr("abc", "C"), 0},                // binary: case counts
        {4, vbInStr("abc", ""), 1},
        {5, vbInStr(4, "abc", "a"), 0},
        {6, vbInStr("", ""), 0},
        {7, vbInStrRev("C:\\作業\\プログラム.txt", "\\"), 6},
        {8, vbInStrRev("a.b.c", "."), 4},
        {9, vbInStrRev("a.b.c", ".", 3), 2},       // the match must end at or before start
        {10, vbInStrRev("abc", "x"), 0},
        {11, vbInStrRev("abc", "", 2), 2},
        {12, vbInStrRev("abc", "c", 5), 0},
        {13, vbInStrRev("", "a"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << c.id;
}

TEST(Texts, ReplaceTrimCase) {
    struct Case { int id; std::string got; const char* expected; } cases[] = {
        {1, vbReplace("O9001", "O", "P"), "P9001"},
        {2, vbReplace("OoO", "O", "P"), "PoP"},                 // case-sensitive
        {3, vbReplace("aaa", "aa", "b"), "ba"},                 // left to right, no overlaps
        {4, vbReplace("a,b,c", ",", "", 1, 1), "ab,c"},
        {5, vbReplace("歯車歯車", "車", "X", 2), "X歯X"},      // the text from start on
        {6, vbReplace("abc", "", "x"), "abc"},
        {7, vbReplace("abc", "b", "x", 5), ""},
        {8, vbTrim("  a b  "), "a b"},
        {9, vbLTrim("  a "), "a "},
        {10, vbRTrim(" a  "), " a"},
        {11, vbTrim("\ta\t"), "\ta\t"},                          // blanks only
        {12, vbTrim("　a　"), "　a　"},                          // the ideographic blank stays
        {13, vbUCase("abc歯z"), "ABC歯Z"},
        {14, vbLCase("ABC歯Z"), "abc歯z"},
        {15, vbString(3, "歯車"), "歯歯歯"},
        {16, vbSpace(2), "  "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << c.id;
}

TEST(Texts, CharacterCodes) {
    struct Case { int id; std::string got; std::string expected; } cases[] = {
        {1, vbChr(13) + vbChr(10), "\r\n"},
        {2, vbChr(0), std::string(1, '\0')},
        {3, vbChr(0xB1), "ｱ"},                  // half-width katakana of the code page
        {4, vbChrW(0x6B6F), "歯"},
        {5, vbChrW(-159), "｡"},                 // negative codes count from 65536: U+FF61
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << c.id;
    struct Code { int id; std::int32_t got, expected; } codes[] = {
        {1, vbAsc("A"), 65}, {2, vbAsc("ｱ"), 0xB1}, {3, vbAscW("歯車"), 0x6B6F},
        {4, vbAscW("｡"), -159}, {5, vbAscW("😀"), 0xD83D - 65536},  // the high surrogate
    };
    for (const Code& c : codes) EXPECT_EQ(c.got, c.expected) << "code case " << c.id;
    struct Raise { int id; int error; void (*f)(); } raises[] = {
        {1, kErrInvalidCall, [] { vbChr(0x82); }},
        {2, kErrInvalidCall, [] { vbChrW(0xD800); }},
        {3, kErrInvalidCall, [] { vbChrW(65536); }},
        {4, kErrInvalidCall, [] { vbAsc(""); }},
        {5, kErrInvalidCall, [] { vbAsc("歯"); }},
        {6, kErrInvalidCall, [] { vbLeft("a", -1); }},
        {7, kErrInvalidCall, [] { vbMid("a", 0); }},
        {8, kErrInvalidCall, [] { vbMid("a", 1, -1); }},
        {9, kErrInvalidCall, [] { vbInStr(0, "a", "a"); }},
        {10, kErrInvalidCall, [] { vbInStrRev("a", "a", 0); }},
        {11, kErrInvalidCall, [] { vbReplace("a", "a", "b", 1, -2); }},
        {12, kErrInvalidCall, [] { vbString(-1, "a"); }},
        {13, kErrInvalidCall, [] { vbString(1, ""); }},
        {14, kErrInvalidCall, [] { vbSpace(-1); }},
    };
    for (const Raise& c : raises) EXPECT_EQ(test::errorOf(c.f), c.error) << "raise case " << c.id;
}

std::string items(const Array& a) {
    std::string s = std::to_string(a.lbound()) + ".." + std::to_string(a.ubound()) + ":";
    for (const Variant& e : a.elements()) s += "[" + e.stringValue() + "]";
    return s;
}

TEST(Texts, SplitAndJoin) {
    struct Case { int id; Array got; const char* expected; } cases[] = {
        {1, vbSplit("X,Y,Z", ","), "0..2:[X][Y][Z]"},
        {2, vbSplit("a,,b,", ","), "0..3:[a][][b][]"},   // empty items stay
        {3, vbSplit(" a , b ", ","), "0..1:[ a ][ b ]"},  // blanks stay with their item
        {4, vbSplit("", ","), "0..-1:"},                  // an empty text: no items
        {5, vbSplit("abc", ""), "0..0:[abc]"},
        {6, vbSplit("a b c"), "0..2:[a][b][c]"},
        {7, vbSplit("a,b,c", ",", 2), "0..1:[a][b,c]"},
        {8, vbSplit("あり、なし、あり", "、"), "0..2:[あり][なし][あり]"},
        {9, vbSplit("a,b", ",", 0), "0..-1:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items(c.got), c.expected) << "case " << c.id;
        EXPECT_EQ(c.got.elementType(), VarType::String) << "case " << c.id;
    }
    EXPECT_EQ(vbJoin(vbSplit("a,,b", ","), ","), "a,,b");
    Array mixed = Array::fixed(VarType::Variant, {{1, 3}});
    mixed.set({1}, Variant(1.5));
    mixed.set({2}, Variant(true));
    EXPECT_EQ(vbJoin(mixed, "/"), "1.5/True/");
    EXPECT_EQ(vbJoin(Array::emptyList(VarType::String), ","), "");
    EXPECT_EQ(test::errorOf([] { vbJoin(Array::fixed(VarType::Variant, {{1, 2}, {1, 2}})); }), kErrInvalidCall);
    EXPECT_EQ(test::errorOf([] { vbSplit("a", ",", -2); }), kErrInvalidCall);
}

TEST(Texts, ValReadsTheLeadingNumber) {
    struct Case { int id; const char* s; double expected; int error; } cases[] = {
        {1, "01", 1.0, 0},
        {2, "-12.5", -12.5, 0},
        {3, ".", 0.0, 0},
        {4, "+", 0.0, 0},
        {5, "1.2.3", 1.2, 0},
        {6, "12abc", 12.0, 0},
        {7, " 1 2 3", 123.0, 0},        // blanks are skipped anywhere
        {8, "1e3x", 1000.0, 0},
        {9, "2D2", 200.0, 0},
        {10, "1e", 1.0, 0},
        {11, "&H10", 16.0, 0},
        {12, "&HFFFF", -1.0, 0},
        {13, "&O17", 15.0, 0},
        {14, "abc", 0.0, 0},
        {15, "", 0.0, 0},
        {16, "891(X)", 891.0, 0},
        {17, "1e400", 0.0, kErrOverflow},
        {18, "1e-400", 0.0, 0},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return vbVal(c.s); });
    }
}

TEST(Texts, IsNumeric) {
    struct Case { int id; Variant v; bool expected; } cases[] = {
        {1, Variant("12.5"), true},   {2, Variant(" 3 "), true},   {3, Variant("1e5"), true},
        {4, Variant("&H1F"), true},   {5, Variant("abc"), false},  {6, Variant(""), false},
        {7, Variant("1.2.3"), false}, {8, Variant("5"), true},     {9, Variant("-"), false},
        {10, Variant(), true},        {11, Variant(2.0), true},    {12, Variant(true), true},
        {13, Variant::date(45000.0), false}, {14, Variant::null(), false},
        {15, Variant::error(kErrorValue), false},
    };
    for (const Case& c : cases) EXPECT_EQ(vbIsNumeric(c.v), c.expected) << "case " << c.id;
}

}  // namespace
}  // namespace hxk
