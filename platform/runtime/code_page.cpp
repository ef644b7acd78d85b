// UTF-8 to code page 932, one character at a time so that a missing character costs only
// itself: glibc's iconv holds the code page's table.
#include "platform/runtime/code_page.h"

#include <iconv.h>

#include <cstddef>

namespace hxk::rt {

namespace {

// Length of the UTF-8 sequence that starts with byte b; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

class Converter {
public:
    Converter() : cd_(iconv_open("CP932", "UTF-8")) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the code page's bytes of one UTF-8 character, or "?".
    void append(const char* p, std::size_t length, std::string& out) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            out += length == 1 ? *p : '?';
            return;
        }
        char buffer[8];
        char* in = const_cast<char*>(p);
        std::size_t inLeft = length;
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            out += '?';
        else
            out.append(buffer, static_cast<std::size_t>(o - buffer));
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string toCodePage932(const std::string& utf8) {
    Converter converter;
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t n = sequenceLength(b);
        bool valid = n != 0 && i + n <= utf8.size();
        for (std::size_t k = 1; valid && k < n; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        converter.append(utf8.data() + i, n, out);
        i += n;
    }
    return out;
}

}  // namespace hxk::rt
