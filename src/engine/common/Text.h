#pragma once
// Text as the user sees it: UTF-8 inside the program, GBK bytes where a rule
// orders or counts them (sorted lists, fixed-width lines of the sheet).

#include <string>
#include <string_view>
#include <vector>

namespace kordel {

// The GBK bytes of a UTF-8 text. A character that GBK cannot represent (or a
// broken UTF-8 sequence) becomes '?', and *representable is set to false.
std::string toGbk(std::string_view utf8, bool* representable = nullptr);

// Number of GBK bytes of a UTF-8 text.
std::size_t gbkLength(std::string_view utf8);

// The order of every sorted list of the program: the GBK bytes of the texts
// compared as unsigned bytes, single-byte ASCII letters without regard to
// case (the trail byte of a double-byte character is never folded).
// Returns <0, 0 or >0.
int compareListText(std::string_view a, std::string_view b);

struct ListTextLess {
    bool operator()(std::string_view a, std::string_view b) const { return compareListText(a, b) < 0; }
};

// Inserts text into a list kept in that order, after any equal items, and
// returns its index.
std::size_t insertSorted(std::vector<std::string>& items, const std::string& text);

// Adds text to a distinct list: only if no item equals it exactly (byte for
// byte); the first occurrence fixes the position. Returns true if added.
bool addDistinct(std::vector<std::string>& items, const std::string& text);

}  // namespace kordel
