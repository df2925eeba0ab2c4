#pragma once
// How a dialog shows a number and reads it back. Every bound number is shown
// with 6 significant digits in general notation ("%g": exponential form only
// for decimal exponents below -4 or from 6 up, trailing zeros dropped) and
// read back from that text at the next commit, so a value that went through
// a dialog is the float of its displayed text. The batch tool rounds at the
// same moments, so both give the same numbers to the bit.

#include <optional>
#include <string>
#include <string_view>

namespace kordel {

// "%.6g", independent of the C locale.
std::string formatNumber(double value);

// A whole text as a number: blanks around it allowed, an optional sign, a
// decimal number with optional exponent. Nothing else (no "inf", no "nan",
// no trailing text). Out-of-range values are refused too.
std::optional<double> parseNumber(std::string_view text);

// The commit of a float field: the text's number rounded to float.
std::optional<float> parseFloatField(std::string_view text);

// The number at the start of a text (leading blanks skipped), 0 when no
// number starts it: "12abc" gives 12.
double leadingNumber(std::string_view text);

// A float shown and read back: the value a dialog holds after showing it.
float displayRoundTrip(float value);

// printf-style fixed formats used by the dialogs and the sheet: "%.Nf".
std::string formatFixed(double value, int decimals);

// The messages of a field whose text is not a number, or not an integer.
inline constexpr const char* kNotANumberMessage = "请输入一个数字。";
inline constexpr const char* kNotAnIntegerMessage = "请输入一个整数。";

}  // namespace kordel
