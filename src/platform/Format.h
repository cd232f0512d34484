// Number formatting as the game shows numbers.
#pragma once

#include <string>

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
