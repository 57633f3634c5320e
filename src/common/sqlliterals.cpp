// sqlliterals.cpp — SQL literals.
#include "common/sqlliterals.h"

#include "common/texthelpers.h"
#include "platform/sys/numtext.h"

namespace dozizi::common {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string CisloProSQL(std::string_view number) {
  if (number.empty()) return "null";
  const std::string s = CarkaNaTecku(number);
  // The text goes into the statement as it is: only a well-formed number may.
  if (!sys::ParseDecimal(s, '.')) return "null";
  return s;
}

std::string ZdvojApostrofy(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out;
}

std::string DatumProSQL(std::string_view date) {
  static const char* const kMonths[12] = {"LED", "ÚNO", "BŘE", "DUB", "KVĚ", "ČER",
                                          "ČVC", "SRP", "ZÁŘ", "ŘÍJ", "LIS", "PRO"};
  const std::size_t dot1 = date.find('.');
  if (dot1 == std::string_view::npos) return "null";
  const std::size_t dot2 = date.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return "null";
  std::string day = BezMezer(date.substr(0, dot1));
  if (day.size() == 1) day = "0" + day;
  // A month that is not a number is no date: "null", as for a month out of range.
  const auto month = sys::ParseInteger(BezMezer(date.substr(dot1 + 1, dot2 - dot1 - 1)));
  if (!month || *month < 1 || *month > 12) return "null";
  const std::string_view year = date.substr(dot2 + 1);
  // Day and year go into the literal as they stand, so they must be plain digits.
  if (!AllDigits(day) || !AllDigits(year)) return "null";
  return "'" + day + "-" + kMonths[*month - 1] + "-" + std::string(year) + "'";
}

}  // namespace dozizi::common
