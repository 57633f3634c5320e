// keditnumbers.cpp — number reading of the Enter-as-Tab edit box (keditnumbers.h).
#include "common/keditnumbers.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace {

// The number of a non-empty text; nullopt after telling the user.
std::optional<double> ReadNumber(const std::string& text) {
  const char separator = sys::DecimalSeparator();
  auto value = sys::ParseDecimal(text, separator);
  // A number typed with the other separator still reads: where the user's is a comma, "2.5" fails
  // the first attempt and passes this one. The message appears only after both attempts have
  // failed.
  if (!value) value = sys::ParseDecimal(text, separator == ',' ? '.' : ',');
  if (!value) ui::Ui().ShowMessage(kKEditNumberError, ui::TMessageKind::Error);
  return value;
}

}  // namespace

std::string FormatFixedPrecision(double value, int precision, int decimals) {
  const char separator = sys::DecimalSeparator();
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  if (decimals < 0) decimals = 0;
  // Zero, infinities and NaN skip the digit count, because log10 gives no finite result for them.
  if (std::isfinite(value) && value != 0) {
    // The count of digits before the decimal point: 1234.5 has log10 of about 3.09, so 3 + 1 = 4.
    // Below 1 it drops to zero or less: 0.05 gives -2 + 1 = -1, which makes `places` larger than
    // `precision`.
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    if (wholeDigits > precision) {
      char buf[64];
      // One digit stands before the point, hence precision - 1 after it: 1234.5 with precision 3
      // becomes 1.23E+03.
      std::snprintf(buf, sizeof buf, "%.*E", precision - 1, value);
      std::string s = buf;
      for (char& c : s)
        if (c == '.') c = separator;
      return s;
    }
    // Keep `precision` significant digits: the places beyond them are rounded away first.
    const int places = precision - wholeDigits;
    // With precision 3 and decimals 4, 12.3456 has two whole digits and so one place left: it is
    // rounded to 12.3 here and written below as 12.3000.
    if (places < decimals && places >= 0) {
      value = std::stod(sys::FormatFixed(value, places, '.'));
    }
  }
  return sys::FormatFixed(value, decimals, separator);
}

double KEditAsFloat(const std::string& text) {
  if (text.empty()) return 0;
  return ReadNumber(text).value_or(0);
}

double KEditAsFloatRound(const std::string& text, int precision, int decimals) {
  if (text.empty()) return 0;
  const auto value = ReadNumber(text);
  if (!value) return 0;
  const std::string fixed = FormatFixedPrecision(*value, precision, decimals);
  // If the formatted text cannot be read back, the unrounded number is returned rather than 0.
  return sys::ParseDecimal(fixed, sys::DecimalSeparator()).value_or(*value);
}

std::string KEditAsStringRound(const std::string& text, int precision, int decimals) {
  if (text.empty()) return {};
  const auto value = ReadNumber(text);
  if (!value) return {};
  return FormatFixedPrecision(*value, precision, decimals);
}

}  // namespace dozizi::common
