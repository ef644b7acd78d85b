// Texts as the runtime writes them into a file: code page 932, "?" for what it lacks.
#include <gtest/gtest.h>

#include "platform/runtime/code_page.h"

namespace hxk::test {
namespace {

TEST(CodePage932, CharactersAndTheirBytes) {
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"G00X[#501+10.0]", "G00X[#501+10.0]"},
        {"ﾒｲﾝ", "\xd2\xb2\xdd"},
        {"歯車", "\x8e\x95\x8e\xd4"},
        {"＋－∞", "\x81\x7b\x81\x7c\x81\x87"},
        {"€", "?"},
        {"a\xff" "b", "a?b"},          // a byte that starts no character
        {"\xe6\xad", "??"},            // a character cut short
        {"😀", "?"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::toCodePage932(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace hxk::test
