/*
 * Converts UTF-8 to GBK through a table indexed by code point, and measures and orders texts by
 * the resulting bytes. nextCodePoint decodes, toGbk maps, and gbkLength and compareListText work
 * on what toGbk returns. insertSorted follows that order, while addDistinct compares the UTF-8
 * itself, so two texts that differ only in characters GBK lacks are equal in order but still
 * distinct items.
 */
#include "common/Text.h"

#include <algorithm>
#include <cstdint>

namespace kordel {
namespace detail {
// 0 means no GBK form, a value below 0x100 is a single byte, and a larger one holds the lead byte
// above the trail byte.
extern const std::uint16_t kGbkFromBmp[65536];
}

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point, or -1 for a
// broken sequence (i then advances by one byte).
long nextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    long cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // A sequence cut off by the end of the text yields -1 for each of its bytes: E4 B8 alone
    // becomes two question marks.
    if (i + len > s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr long kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end. C0 80 would decode to 0,
    // but two bytes must carry at least 0x80.
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += len;
    return cp;
}

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string toGbk(std::string_view utf8, bool* representable)
{
    std::string out;
    out.reserve(utf8.size());
    bool ok = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long cp = nextCodePoint(utf8, i);
        // The range test guards the index: -1 and code points beyond the table both take the value
        // 0.
        const unsigned value = (cp >= 0 && cp < 0x10000) ? detail::kGbkFromBmp[cp] : 0;
        // U+0000 must be caught first, as its value could not be told from a missing form.
        if (cp == 0) {
            out.push_back('\0');
        } else if (value == 0) {
            out.push_back('?');
            ok = false;
        } else if (value < 0x100) {
            out.push_back(static_cast<char>(value));
        } else {
            out.push_back(static_cast<char>(value >> 8));
            out.push_back(static_cast<char>(value & 0xFF));
        }
    }
    if (representable)
        *representable = ok;
    return out;
}

std::size_t gbkLength(std::string_view utf8)
{
    return toGbk(utf8).size();
}

int compareListText(std::string_view a, std::string_view b)
{
    const std::string ga = toGbk(a);
    const std::string gb = toGbk(b);
    std::size_t i = 0;
    bool trailA = false;  // the next byte of a is the trail byte of a double-byte character
    while (i < ga.size() && i < gb.size()) {
        auto ca = static_cast<unsigned char>(ga[i]);
        auto cb = static_cast<unsigned char>(gb[i]);
        // Up to here both texts are byte-equal, so both are at the same
        // position within their characters.
        if (!trailA) {
            ca = foldAscii(ca);
            cb = foldAscii(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Testing a alone is enough, because the bytes of b are equal up to case. A trail byte can
        // have the value of a letter, so folding it would merge two different characters.
        trailA = !trailA && static_cast<unsigned char>(ga[i]) >= 0x81;
        ++i;
    }
    if (ga.size() == gb.size())
        return 0;
    return ga.size() < gb.size() ? -1 : 1;
}

std::size_t insertSorted(std::vector<std::string>& items, const std::string& text)
{
    // The binary search needs items already in this order. "ab" goes in behind an existing "AB".
    const auto pos = std::upper_bound(items.begin(), items.end(), text, ListTextLess{});
    const auto index = static_cast<std::size_t>(pos - items.begin());
    items.insert(pos, text);
    return index;
}

bool addDistinct(std::vector<std::string>& items, const std::string& text)
{
    if (std::find(items.begin(), items.end(), text) != items.end())
        return false;
    items.push_back(text);
    return true;
}

}  // namespace kordel
