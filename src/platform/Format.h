// Number formatting as the game shows numbers.
#pragma once

#include <string>
#include <string_view>

// How the current culture groups digits: the separator ("," in en-US, "." in de-DE,
// empty in the C locale) and the group size.
struct NumberCulture {
    std::string groupSeparator;
    int groupSize = 3;
};
// The culture of the user's locale (LC_ALL, LC_NUMERIC or LANG), read without changing the
// process's C locale (so parsing and file output stay locale-independent).
NumberCulture CultureFromEnvironment();
void SetNumberCulture(const NumberCulture& culture);
const NumberCulture& CurrentNumberCulture();

// "N0": an integer with the current culture's group separators and no decimals.
std::string FormatN0(long long value);
std::string FormatGrouped(long long value, const std::string& separator, int groupSize = 3);
// "F1": one decimal, as "{0:F1}" shows a float (always a point as decimal mark).
std::string FormatF1(float value);

// Text to numbers for command lines and scripts, strict and locale-independent: the whole
// text is the number (no spaces, no sign but a leading "-", no hex), and it must lie in
// [min, max] after conversion, so a value too large for the type never wraps.
bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& out);
bool ParseWholeNumber(std::string_view text, unsigned long long max, unsigned long long& out);
// A finite decimal ("0.25", "1e-3"), in [min, max] once converted to float.
bool ParseFloatNumber(std::string_view text, float min, float max, float& out);
// The same for a double, for values the game keeps in doubles.
bool ParseDoubleNumber(std::string_view text, double min, double max, double& out);

// Text from outside (a script line, a path) made safe to show in a message: printable UTF-8
// stays as it is; a control character, a byte that is not UTF-8 and an invisible mark (a
// byte-order mark, a zero-width space, a direction mark) become escapes ("\x0d", "\u{feff}").
std::string EscapeUnprintable(std::string_view text);
