// Texts as a Japanese-locale host puts them into a text file: the library's UTF-8 turned
// into code page 932 (the double-byte Japanese code page of the host, half-width katakana
// as single bytes). A character the code page lacks, and a byte that is not valid UTF-8,
// becomes "?", as the host's conversion does with its default character.
#pragma once

#include <string>

namespace hxk::rt {

std::string toCodePage932(const std::string& utf8);

}  // namespace hxk::rt
