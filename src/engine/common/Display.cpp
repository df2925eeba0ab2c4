/*
 * Turns numbers into text and text back into numbers through to_chars and from_chars. The strict
 * parseNumber and the lenient leadingNumber both skip leading blanks and rest on parsePrefix; they
 * differ in what they make of the characters after the number. displayRoundTrip chains
 * formatNumber and parseNumber, so whatever the one writes for a finite value the other must
 * accept.
 */
#include "common/Display.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kordel {

std::string formatNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buf[64];
    // Six significant digits need at most 13 characters, as in -1.23457e-308, so the buffer cannot
    // run out and r.ec goes untested.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Parses a decimal number at the start of s; returns the characters used
// (0 when none).
std::size_t parsePrefix(std::string_view s, double& value)
{
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken here because from_chars accepts no leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Only digits, a point and an exponent: from_chars would also take
    // "inf", "nan" and hexadecimal forms, which a dialog never accepted.
    const std::size_t start = i;
    std::size_t j = i;
    bool digits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        ++j;
        digits = true;
    }
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            digits = true;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" are.
    if (!digits)
        return 0;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        // k looks ahead and j follows only once a digit is found, so "12e+" uses two characters
        // and leaves "e+" to the caller.
        std::size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            while (k < s.size() && s[k] >= '0' && s[k] <= '9')
                ++k;
            j = k;
        }
    }
    double v = 0;
    const auto r = std::from_chars(s.data() + start, s.data() + j, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Infinity marks a number such as 1e999; both callers turn it away with their isfinite
        // test.
        value = std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc()) {
        return 0;
    } else {
        value = v;
    }
    if (negative)
        value = -value;
    return static_cast<std::size_t>(r.ptr - s.data());
}

}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    double value = 0;
    const std::size_t used = parsePrefix(text.substr(i), value);
    if (used == 0)
        return std::nullopt;
    i += used;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i != text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> parseFloatField(std::string_view text)
{
    const auto v = parseNumber(text);
    if (!v)
        return std::nullopt;
    // A finite double can still exceed a float: 1e39 becomes infinite here and is refused.
    const auto f = static_cast<float>(*v);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    double value = 0;
    if (parsePrefix(text.substr(i), value) == 0 || !std::isfinite(value))
        return 0;
    return value;
}

float displayRoundTrip(float value)
{
    if (!std::isfinite(value))
        return value;
    // The optional needs no test, since value is finite here. 1234.567 is shown as 1234.57 and
    // comes back as the float nearest to that.
    return static_cast<float>(*parseNumber(formatNumber(value)));
}

std::string formatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // The largest double has 309 digits before the point, so with sign and point up to 89 decimals
    // fit.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

}  // namespace kordel
