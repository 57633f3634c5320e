// dbasetable.cpp — reads and writes dBase III tables through shapelib, checking every return value.
//
// Every reader of a dBase table (the area loads, the LHP 160 tables, the division, value and lookup
// tables) goes through ReadDbase: a value is taken from its record's own bytes, and one that cannot be
// read as written is named there, once per command.
//
// shapelib truncates texts and numbers that do not fit without saying so: every value is therefore
// formatted and checked against its field before the file is touched, and every write call's result
// is checked. A whole save goes to a sibling temporary file that replaces the table by rename.
#include "platform/db/dbasetable.h"

#include <shapefil.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>

#include "platform/db/databaseerror.h"
#include "platform/db/fileswap.h"
#include "platform/db/recordlist.h"
#include "platform/db/tablelock.h"
#include "platform/sys/hodnotydane.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;
using sys::TCodePage;

struct DbfCloser {
  void operator()(DBFInfo* h) const noexcept { DBFClose(h); }
};
using DbfFile = std::unique_ptr<DBFInfo, DbfCloser>;

std::string Describe(const fs::path& file) { return "dBase table \"" + file.string() + "\""; }

// shapelib opens a table by its name with ".dbf" (then ".DBF") in place of its extension: the file of
// that name, not always the one given (a record file of an old plan told a table by its header,
// 99663.02V; a name without extension; "x.DBF" beside "x.dbf"). The file given is opened for that name,
// the other files beside it as shapelib names them.
thread_local const char* tDanySoubor = nullptr;

SAFile OtevriDany(const char* jmeno, const char* pristup) {
  const std::string_view j(jmeno);
  const bool tabulka = j.size() >= 4 && (j.substr(j.size() - 4) == ".dbf" || j.substr(j.size() - 4) == ".DBF");
  return reinterpret_cast<SAFile>(std::fopen(tabulka && tDanySoubor != nullptr ? tDanySoubor : jmeno, pristup));
}

DBFHandle OpenDbf(const fs::path& file, const char* access) {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = OtevriDany;
  const std::string nazev = file.string();
  tDanySoubor = nazev.c_str();
  DBFHandle h = DBFOpenLL(nazev.c_str(), access, &hooks);
  tDanySoubor = nullptr;
  return h;
}

// A record of the file that cannot be read as a value of its field.
TDbErrorFacts DamagedRecord(const fs::path& file, int row, std::string field) {
  TDbErrorFacts f = TableFileFacts(TDbFault::Damaged, file);
  f.Record = row;
  f.Field = std::move(field);
  return f;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
std::string Trim(std::string s) {
  s = TrimRight(std::move(s));
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// How one field of the image is laid out in the file.
struct TDbfField {
  char Native = 'C';
  int Width = 0;
  int Decimals = 0;
};

TDbfField LayoutOf(const TFieldDef& def, const fs::path& file) {
  auto refuse = [&](const std::string& why) -> TDbfField {
    throw EDatabaseError(Describe(file) + ": field \"" + def.Name + "\" " + why);
  };
  switch (def.Type) {
    case TFieldType::Alpha:
      if (def.Size < 1 || def.Size > 254) return refuse("has width " + std::to_string(def.Size) + ", dBase allows 1 to 254");
      return {'C', def.Size, 0};
    case TFieldType::Short: return {'N', def.Size > 0 ? def.Size : 6, 0};
    case TFieldType::Long:
    case TFieldType::AutoInc: return {'N', def.Size > 0 ? def.Size : 9, 0};   // read back as Long
    case TFieldType::Number:
    case TFieldType::Money:
    case TFieldType::Bcd:
      if (def.Size > 0) return {'N', def.Size, def.Decimals};
      return {'N', 20, def.Decimals > 0 ? def.Decimals : 6};
    case TFieldType::Date: return {'D', 8, 0};
    case TFieldType::Logical: return {'L', 1, 0};
    default: return refuse("has a type that a dBase table cannot hold");
  }
}

constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// The text of a value as it goes into the file (code page applied), or nothing for NULL. Throws when
// it does not fit the field or the code page lacks one of its characters (`record` kNoRecord: a row
// being posted, named by its field only).
std::optional<std::string> FormatValue(const TValue& v, const TFieldDef& def, const TDbfField& f, TCodePage cp,
                                       const fs::path& file, std::size_t record) {
  if (IsNull(v)) return std::nullopt;
  auto bad = [&](const std::string& why) -> std::optional<std::string> {
    const std::string where = record == kNoRecord ? std::string() : ", record " + std::to_string(record + 1);
    throw EDatabaseError(Describe(file) + where + ", field \"" + def.Name + "\": " + why);
  };
  auto encode = [&](const std::string& text) {
    std::string bytes;
    char32_t missing = 0;
    if (!sys::FromUtf8Exact(text, cp, bytes, missing)) {
      std::string letter;
      sys::Utf8Append(letter, missing);
      bad("the table's code page has no character \"" + letter + "\"");
    }
    return bytes;
  };
  switch (f.Native) {
    case 'C': {
      const std::string* s = std::get_if<std::string>(&v);
      if (s == nullptr) return bad("a text field holds a value that is not a text");
      std::string bytes = encode(*s);
      if (static_cast<int>(bytes.size()) > f.Width)
        return bad("text of " + std::to_string(bytes.size()) + " characters does not fit width " + std::to_string(f.Width));
      return bytes;
    }
    case 'N': {
      double d = 0;
      if (const auto* i = std::get_if<int64_t>(&v)) d = static_cast<double>(*i);
      else if (const auto* x = std::get_if<double>(&v)) d = *x;
      else if (const auto* b = std::get_if<bool>(&v)) d = *b ? 1 : 0;
      else return bad("a number field holds a value that is not a number");
      if (!std::isfinite(d)) return bad("the number is not finite");
      char buf[64];
      int n = std::snprintf(buf, sizeof buf, "%*.*f", f.Width, f.Decimals, d);
      if (n < 0 || n > f.Width)
        return bad("number " + std::string(buf) + " does not fit width " + std::to_string(f.Width) + " with " +
                   std::to_string(f.Decimals) + " decimals");
      return std::string(buf);
    }
    case 'D': {
      const auto* date = std::get_if<TDate>(&v);
      if (date == nullptr) return bad("a date field holds a value that is not a date");
      if (date->Year < 0 || date->Year > 9999 || date->Month < 1 || date->Month > 12 || date->Day < 1 || date->Day > 31)
        return bad("date out of range");
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d%02d%02d", date->Year, date->Month, date->Day);
      return std::string(buf);
    }
    case 'L': {
      const auto* b = std::get_if<bool>(&v);
      if (b == nullptr) return bad("a logical field holds a value that is not a logical");
      return std::string(*b ? "T" : "F");
    }
    default: {
      const auto* s = std::get_if<std::string>(&v);
      if (s == nullptr) return bad("unsupported value");
      std::string bytes = encode(*s);
      if (static_cast<int>(bytes.size()) > f.Width) return bad("text does not fit the field");
      return bytes;
    }
  }
}

// Formats a whole record first, so that nothing is written when one value does not fit.
std::vector<std::optional<std::string>> FormatRecord(const TTableImage& image, const std::vector<TDbfField>& layout,
                                                     std::size_t r, const fs::path& file) {
  const TRecord& rec = image.Records[r];
  if (rec.size() != image.Fields.size())
    throw EDatabaseError(Describe(file) + ", record " + std::to_string(r + 1) + ": has " + std::to_string(rec.size()) +
                         " values for " + std::to_string(image.Fields.size()) + " fields");
  std::vector<std::optional<std::string>> out;
  out.reserve(rec.size());
  for (std::size_t i = 0; i < rec.size(); ++i)
    out.push_back(FormatValue(rec[i], image.Fields[i], layout[i], image.CodePage, file, r));
  return out;
}

void WriteRecord(DBFHandle h, int row, const std::vector<std::optional<std::string>>& values,
                 const std::vector<TDbfField>& layout, const fs::path& file) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    int ok = 0;
    const int field = static_cast<int>(i);
    if (!values[i]) {
      ok = DBFWriteNULLAttribute(h, row, field);
    } else if (layout[i].Native == 'D') {
      // The date text is exactly the field's 8 characters: written as is, no conversion by shapelib.
      std::string text = *values[i];
      ok = DBFWriteAttributeDirectly(h, row, field, text.data());
    } else if (layout[i].Native == 'L') {
      ok = DBFWriteLogicalAttribute(h, row, field, (*values[i])[0]);
    } else {
      ok = DBFWriteAttributeDirectly(h, row, field, const_cast<char*>(values[i]->c_str()));
    }
    if (!ok)
      throw EDatabaseError(Describe(file) + ": writing record " + std::to_string(row + 1) + ", field " +
                           std::to_string(i + 1) + " failed");
  }
}

std::vector<TDbfField> Layout(const TTableImage& image, const fs::path& file) {
  std::vector<TDbfField> layout;
  for (const TFieldDef& def : image.Fields) {
    if (def.Name.empty() || def.Name.size() > 10)
      throw EDatabaseError(Describe(file) + ": field name \"" + def.Name + "\" must have 1 to 10 characters");
    layout.push_back(LayoutOf(def, file));
  }
  return layout;
}

// A number as dBase writes one: an optional sign, digits with at most one decimal point, and an
// exponent (the F kind's "1.5E+03"). strtod takes more ("inf", "nan", "0x1A"), which no column holds.
bool IsDbaseNumber(const std::string& t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) != 0) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) != 0) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) != 0) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

// One value of a record from the field's own bytes, as the file holds them (shapelib's string reader
// would take blanks off the front of a text and end it at a NUL byte). A text loses only the blanks
// (and NUL bytes) dBase pads it with on the right. A value the field cannot give as it was written (a
// NUL byte inside a text, a number that did not fit and was filled with "*", a text that is no number,
// day or logical) is named with its table, record, column and value, once per command, counted as a
// value read other than given, and read as the nearest the program can keep (the NUL as a blank) or as
// empty, so that the rest of the table is read. A number with a blank inside ("5 0") is taken with its
// characters joined, as every reading of a number field padded with blanks takes it, and named.
TValue ReadValue(std::string_view bytes, int row, const TFieldDef& def, TCodePage cp, const fs::path& file) {
  std::string text = TrimRight(std::string(bytes));
  // A number, day or logical is named without the blanks it is aligned with; a text as it is.
  const auto name = [&](const std::string& what) {
    const ui::TRowPlace place(file.string(), row + 1);
    const std::string value = sys::ToUtf8(def.Type == TFieldType::Alpha ? text : Trim(text), cp);
    ui::OhlasHodnotuJednou("dbf-hodnota", file.string() + '\n' + std::to_string(row) + '\n' + def.Name,
                           "Sloupec \"" + def.Name + "\": hodnota \"" + value + "\" " + what, ui::TMessageKind::Error);
  };
  const auto empty = [&](const std::string& why) -> TValue {
    name(why + "; sloupec zůstává prázdný.");
    return {};
  };
  switch (def.Type) {
    case TFieldType::Long:
    case TFieldType::Number: {
      std::string t = Trim(text);
      if (t.empty()) return {};
      if (t.find_first_not_of('*') == std::string::npos)
        return empty("je číslo, které se do sloupce (šířka " + std::to_string(def.Size) +
                     ") nevešlo a program, který tabulku zapsal, ho vyplnil hvězdičkami");
      // A blank inside the number: its characters joined, and named once the number is taken.
      const bool mezera = sys::MezeraUvnitr(t);
      if (mezera) std::erase(t, ' ');
      if (!IsDbaseNumber(t)) return empty("není číslo");
      // The number by the one reading of reals.
      const std::optional<double> cislo = sys::RealDane(t);
      if (!cislo) return empty("je mimo rozsah čísel, která program udrží");
      const double d = *cislo;
      const auto prevzato = [&](TValue v) {
        if (mezera) name(sys::ProcSpojenych(t));
        return v;
      };
      if (def.Type == TFieldType::Long) {
        if (d != std::trunc(d)) return empty("není celé číslo, jaké sloupec (bez desetinných míst) drží");
        // 2^63 and beyond have no whole number of 64 bits ("9.9e18" in a narrow field).
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
          return empty("je celé číslo mimo rozsah, který program udrží (64 bitů)");
        return prevzato(TValue{static_cast<int64_t>(d)});
      }
      return prevzato(TValue{d});
    }
    case TFieldType::Date: {
      std::string t = Trim(text);
      if (t.empty() || t == "00000000") return {};
      if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return empty("není datum");
      TDate date{std::atoi(t.substr(0, 4).c_str()), std::atoi(t.substr(4, 2).c_str()), std::atoi(t.substr(6, 2).c_str())};
      // A day the calendar has ("20230231" has none).
      static constexpr int kDni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool prestupny = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
      if (date.Month < 1 || date.Month > 12 || date.Day < 1 ||
          date.Day > kDni[date.Month - 1] + (date.Month == 2 && prestupny ? 1 : 0))
        return empty("není den kalendáře");
      return TValue{date};
    }
    case TFieldType::Logical: {
      std::string t = Trim(text);
      if (t.empty() || t == "?") return {};
      char c = t[0];
      if (t.size() == 1 && std::strchr("TtYy", c) != nullptr) return TValue{true};
      if (t.size() == 1 && std::strchr("FfNn", c) != nullptr) return TValue{false};
      return empty("není logická hodnota");
    }
    default: {
      if (text.empty()) return {};
      if (text.find('\0') != std::string::npos) {
        for (char& c : text)
          if (c == '\0') c = ' ';
        name("obsahuje nulový bajt (NUL), ten je nahrazen mezerou.");
      }
      return TValue{sys::ToUtf8(text, cp)};
    }
  }
}

}  // namespace

std::optional<TCodePage> CodePageOfLdid(int ldid) {
  switch (ldid) {
    case 0x01: return TCodePage::Cp437;
    case 0x02: return TCodePage::Cp850;
    case 0x03: return TCodePage::Cp1252;
    case 0x64: return TCodePage::Cp852;
    case 0xC8: return TCodePage::Cp1250;
    default: return std::nullopt;   // 0, 0x57 ("ANSI": the system's code page) and the rest
  }
}

int LdidOfCodePage(TCodePage codePage) {
  switch (codePage) {
    case TCodePage::Cp437: return 0x01;
    case TCodePage::Cp850: return 0x02;
    case TCodePage::Cp1252: return 0x03;
    case TCodePage::Cp852: return 0x64;
    case TCodePage::Cp1250: return 0xC8;
    case TCodePage::Utf8: return 0;
  }
  return 0;
}

namespace {

// Reads the layout of a dBase file into an image without rows, and hands each live record to `row` in
// file order (`rec` reused from record to record).
TTableImage ReadDbase(const fs::path& file, const TLoadContext& context,
                      const std::function<void(std::size_t count)>& reserve, const std::function<void(TRecord& rec)>& row) {
  DbfFile h(OpenDbf(file, "rb"));
  if (!h) throw EDatabaseError(Describe(file) + " cannot be opened", TableFileFacts(TDbFault::Other, file));
  // A damaged header can claim far more records than the file holds.
  std::error_code sizeError;
  const uintmax_t fileSize = fs::file_size(file, sizeError);
  const int claimed = DBFGetRecordCount(h.get());
  if (sizeError || claimed < 0 ||
      static_cast<uintmax_t>(h->nHeaderLength) + static_cast<uintmax_t>(claimed) * static_cast<uintmax_t>(h->nRecordLength) >
          fileSize)
    throw EDatabaseError(Describe(file) + " is damaged: its header claims " + std::to_string(claimed) +
                             " records, more than the file holds",
                         TableFileFacts(TDbFault::Damaged, file));
  // A header that gives fewer records than the file holds whole (the count not updated by the last
  // append) would leave the records after its count unread, as though the table ended there. The
  // end-of-file mark after the records is no record.
  const uintmax_t konec = static_cast<uintmax_t>(h->nHeaderLength) +
                          static_cast<uintmax_t>(claimed) * static_cast<uintmax_t>(h->nRecordLength);
  if (h->nRecordLength > 0 && fileSize - konec >= static_cast<uintmax_t>(h->nRecordLength)) {
    const uintmax_t drzi = claimed + (fileSize - konec) / static_cast<uintmax_t>(h->nRecordLength);
    throw EDatabaseError(Describe(file) + " is damaged: its header gives " + std::to_string(claimed) +
                             " records, the file holds " + std::to_string(drzi),
                         TableFileFacts(TDbFault::Damaged, file));
  }
  TTableImage image;
  image.CodePage = CodePageOfLdid(h->iLanguageDriver).value_or(context.DefaultCodePage);
  image.TextOrder = {TTextOrder::TKind::CodePage, image.CodePage};
  const int fieldCount = DBFGetFieldCount(h.get());
  for (int i = 0; i < fieldCount; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h.get(), i, name, &width, &decimals);
    const char native = DBFGetNativeFieldType(h.get(), i);
    TFieldDef def;
    def.Name = TrimRight(name);
    switch (native) {
      case 'C': def.Type = TFieldType::Alpha; def.Size = width; break;
      case 'N':
      case 'F':
        def.Type = decimals == 0 && width <= 9 ? TFieldType::Long : TFieldType::Number;
        def.Size = width;
        def.Decimals = decimals;
        break;
      case 'D': def.Type = TFieldType::Date; break;
      case 'L': def.Type = TFieldType::Logical; break;
      default: def.Type = TFieldType::Alpha; def.Size = width; break;
    }
    image.Fields.push_back(def);
  }
  const int count = DBFGetRecordCount(h.get());
  reserve(static_cast<std::size_t>(count));
  TRecord rec;
  for (int r = 0; r < count; ++r) {
    if (DBFIsRecordDeleted(h.get(), r)) continue;
    const char* tuple = DBFReadTuple(h.get(), r);
    if (tuple == nullptr)
      throw EDatabaseError(Describe(file) + ": record " + std::to_string(r + 1) + " cannot be read (file damaged or truncated)",
                           DamagedRecord(file, r, {}));
    rec.clear();
    rec.reserve(static_cast<std::size_t>(fieldCount));
    for (int i = 0; i < fieldCount; ++i) {
      const std::string_view bytes(tuple + h->panFieldOffset[i], static_cast<std::size_t>(h->panFieldSize[i]));
      rec.push_back(ReadValue(bytes, r, image.Fields[i], image.CodePage, file));
    }
    row(rec);
  }
  return image;
}

}  // namespace

TTableImage TDbaseFormat::Load(const fs::path& file, const TLoadContext& context) {
  std::vector<TRecord> records;
  TTableImage image = ReadDbase(
      file, context, [&records](std::size_t count) { records.reserve(count); },
      [&records](TRecord& rec) { records.push_back(std::move(rec)); });
  image.Records = std::move(records);
  return image;
}

// Each record packed as it is read, so that the table never stands in memory as values.
TTableImage TDbaseFormat::LoadPacked(const fs::path& file, const TLoadContext& context, TRecordList& rows) {
  rows.clear();
  return ReadDbase(
      file, context, [&rows](std::size_t count) { rows.reserve(count); }, [&rows](TRecord& rec) { rows.push_back(rec); });
}

void TDbaseFormat::Save(const fs::path& file, const TTableImage& image) {
  const std::vector<TDbfField> layout = Layout(image, file);
  std::vector<std::vector<std::optional<std::string>>> rows;
  rows.reserve(image.Records.size());
  for (std::size_t r = 0; r < image.Records.size(); ++r) rows.push_back(FormatRecord(image, layout, r, file));

  TFileSwap swap(file);   // the temporary file goes unless the swap is committed
  const fs::path temp = swap.Add(file, ".dbf");
  {
    const int ldid = LdidOfCodePage(image.CodePage);
    std::string cpName = "LDID/" + std::to_string(ldid);
    {
      DbfFile h(DBFCreateEx(temp.string().c_str(), ldid > 0 ? cpName.c_str() : nullptr));
      if (!h) throw EDatabaseError(Describe(file) + ": the temporary file \"" + temp.string() + "\" cannot be created");
      for (std::size_t i = 0; i < layout.size(); ++i) {
        if (DBFAddNativeFieldType(h.get(), image.Fields[i].Name.c_str(), layout[i].Native, layout[i].Width,
                                  layout[i].Decimals) < 0)
          throw EDatabaseError(Describe(file) + ": field \"" + image.Fields[i].Name + "\" cannot be created");
      }
      for (std::size_t r = 0; r < rows.size(); ++r) WriteRecord(h.get(), static_cast<int>(r), rows[r], layout, file);
    }
    // DBFClose reports nothing: read the header back to be sure the file is whole.
    {
      DbfFile check(OpenDbf(temp, "rb"));
      if (!check || DBFGetRecordCount(check.get()) != static_cast<int>(rows.size()) ||
          DBFGetFieldCount(check.get()) != static_cast<int>(layout.size()))
        throw EDatabaseError(Describe(file) + ": the written file is incomplete");
    }
  }
  swap.Commit();
}

void TDbaseFormat::CheckRecord(const fs::path& file, const std::vector<TFieldDef>& fields, sys::TCodePage codePage,
                               const std::any&, const TRecord& record) {
  for (std::size_t i = 0; i < fields.size() && i < record.size(); ++i)
    FormatValue(record[i], fields[i], LayoutOf(fields[i], file), codePage, file, kNoRecord);
}

bool TDbaseFormat::SaveChanges(const fs::path& file, const TTableImage& image, std::size_t fileRecordCount,
                               const std::vector<TRecordChange>& changes) {
  const std::vector<TDbfField> layout = Layout(image, file);
  std::vector<std::pair<std::size_t, std::vector<std::optional<std::string>>>> rows;
  for (const TRecordChange& c : changes) {
    TTableImage one;
    one.Fields = image.Fields;
    one.CodePage = image.CodePage;
    one.Records.push_back(*c.Record);
    rows.emplace_back(c.Position, FormatRecord(one, layout, 0, file));
  }

  DbfFile h(OpenDbf(file, "rb+"));
  if (!h) throw EDatabaseError(Describe(file) + " cannot be opened for writing");
  // Record positions must match the file one to one: the count equals the records loaded (a file with
  // records marked deleted holds more), same layout, same code page.
  if (DBFGetRecordCount(h.get()) != static_cast<int>(fileRecordCount) ||
      DBFGetFieldCount(h.get()) != static_cast<int>(layout.size()) ||
      h->iLanguageDriver != LdidOfCodePage(image.CodePage))
    return false;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h.get(), static_cast<int>(i), nullptr, &width, &decimals);
    if (DBFGetNativeFieldType(h.get(), static_cast<int>(i)) != layout[i].Native || width != layout[i].Width ||
        decimals != layout[i].Decimals)
      return false;
  }
  for (const auto& [pos, values] : rows) WriteRecord(h.get(), static_cast<int>(pos), values, layout, file);
  return true;
}

}  // namespace dozizi::db
