// datumy.h — a day of the calendar written as a text, by the one rule every reader of dates follows
// (the plan's dates of a unit going into a narrow column, the dates of the IDC and DUZ databases read
// and written, the year a report heads its columns with).
//
// A text is a day when, without the blanks at its ends, it is one of
//   d.m.r     day and month of one or two digits, each dot followed by at most one blank (the Czech
//             spacing "1. 1. 2000"), no blank before a dot;
//   r-m-d     a year of four digits, month and day of one or two digits ("2000-01-01");
//   d-MMM-r   day of one or two digits, a Czech month abbreviation in any letter case ("01-LED-2005",
//             LED ÚNO BŘE DUB KVĚ ČER ČVC SRP ZÁŘ ŘÍJ LIS PRO);
// optionally followed by a time of day after one blank or "T": h:mm, h:mm:ss or h:mm:ss.f (hours 0–23
// of one or two digits, minutes and seconds of two, a fraction of one to nine digits), which is not
// part of the day. The year of d.m.r and d-MMM-r has four or three digits, taken as written ("1.1.100"
// is a day of the year 100), or two: 00–49 are 2000–2049, 50–99 are 1950–1999. The day must be one of the calendar between the years 1 and 9999 (no 31.2., no 29.2.
// outside leap years). Anything else is no day: a sign, a control byte or any other character, a
// blank inside a number or before a dot ("1 .1.2010"), a time zone after the time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dozizi::common {

struct TDenKalendare {
  int Rok = 0;
  int Mesic = 0;
  int Den = 0;
  // The text gave the year with two digits, whose century the rule above chose.
  bool RokDvemaCislicemi = false;
};

std::optional<TDenKalendare> DenZTextu(std::string_view text);
// Whether the day, month and year make a day of the calendar between the years 1 and 9999.
bool JeDenKalendare(long long den, long long mesic, long long rok);
// "d.m.yyyy" ("1.1.2000"), the shortest form of the day that reads back as the same day: a year below
// 100 with three digits ("1.1.099"), since two would read as another century.
std::string DenNaText(const TDenKalendare& den);
// "dd.mm.yyyy" ("01.01.2000").
std::string DenNaTextDvojmistne(const TDenKalendare& den);

}  // namespace dozizi::common
