// stringlistelement.cpp — integer lists, string lists and property lists.
#include "framework/stringlistelement.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/propaccess.h"
#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

// --- TStringLines

const TMetaClass& TStringLines::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TStringLines>("TStringLines", "framework").Build();
  return meta;
}

// --- TIntegerListElement

const TMetaClass& TIntegerListElement::ClassInfo() {
  using T = TIntegerListElement;
  // Write-only and not stored: assigning it is a way to add values, not a saved state.
  static const TMetaClass meta = TClassBuilder<T>("TIntegerListElement", "framework")
                                     .String("ValuesString", nullptr, &T::SetValuesString)
                                     .Stored(false)
                                     .Build();
  return meta;
}

namespace {
// Null and elements that are not a TTypeElement count as 0.
std::int32_t IntegerOf(TElement* e) {
  auto* typed = dynamic_cast<TTypeElement*>(e);
  return typed ? typed->GetAsInteger() : 0;
}
}  // namespace

std::int32_t TIntegerListElement::GetInteger(int i) { return IntegerOf(List().Get(i)); }

// Changes the value in place: the element is not moved in a sorted list, and duplicates are not
// checked. Elements that are not a TTypeElement stay as they are.
void TIntegerListElement::PutInteger(int i, std::int32_t value) {
  if (auto* typed = dynamic_cast<TTypeElement*>(List().Get(i))) typed->SetAsInteger(value);
}

bool TIntegerListElement::ValueExists(std::int32_t value) {
  if (!FElements) return false;
  for (TElement* e : FElements->Items()) {
    if (IntegerOf(e) == value) return true;
  }
  return false;
}

// FDuplicates matters only in a sorted list; an unsorted one appends every value, repeated or not.
void TIntegerListElement::AddInteger(std::int32_t value) {
  if (!FSorted) {
    AddElement(TIntegerElement::CreateValue(value));
    return;
  }
  if (!FDuplicates && ValueExists(value)) return;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    // The strict comparison puts a value after its equals: adding 5 to 2, 5, 9 stops at 9 and
    // inserts at index 2, giving 2, 5, 5, 9.
    if (IntegerOf(Get(i)) > value) {
      InsertElement(i, TIntegerElement::CreateValue(value));
      return;
    }
  }
  // Reached when the list is empty or no value in it is greater.
  AddElement(TIntegerElement::CreateValue(value));
}

// Adds to the values already present. Items that do not parse as an integer are skipped, and each
// accepted one goes through AddInteger, so the sorting and duplicate rules apply.
void TIntegerListElement::SetValuesString(const std::string& text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For "3, 7" the first item has length 1 - 0 and the second starts at 2; having no comma after
    // it, it takes the rest of the text, and trimming removes its leading blank.
    const std::string item = TrimBlanks(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                                      : comma - start));
    if (auto v = sys::ParseInteger(item)) AddInteger(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// --- TStringListElement

const TMetaClass& TStringListElement::ClassInfo() {
  using T = TStringListElement;
  // The write-only properties act as commands: each assignment adds lines or reads or writes a
  // file, and none is stored.
  static const TMetaClass meta =
      TClassBuilder<T>("TStringListElement", "framework")
          .String("NextValue", nullptr, &T::AddString).Stored(false)
          .String("NextName", nullptr, &T::SetNextName).Stored(false)
          .String("NextNameIsValue", nullptr, &T::AddNameIsValue).Stored(false)
          .Object<TStringLines>("NextStringList", nullptr, &T::SetNextStringList).Stored(false)
          .String("NamesString", &T::GetNamesString, &T::SetNamesString).Stored(false)
          .String("LoadFromFile", nullptr, &T::LoadFromFile).Stored(false)
          .String("SaveToFile", nullptr, &T::SaveToFile).Stored(false)
          .Boolean("Simple", &T::GetSimple, &T::SetSimple)
          .Build();
  return meta;
}

// The new list has no owner yet; the caller must take it over.
TStringListElement* TStringListElement::CreateFromStringList(const std::vector<std::string>& lines) {
  auto* list = new TStringListElement();
  list->AddStringList(lines);
  return list;
}

// Null for a line that is not a TTypeElement. The indexed accessors rely on this: getters then
// return an empty text or null, and setters do nothing.
TTypeElement* TStringListElement::Line(int i) {
  // By the metaclass chain (a reader's row walks here for every value).
  TElement* e = List().Get(i);
  return e && e->InheritsFrom(TTypeElement::ClassInfo()) ? static_cast<TTypeElement*>(e) : nullptr;
}

std::string TStringListElement::GetString(int i) {
  TTypeElement* e = Line(i);
  return e ? e->GetAsString() : std::string();
}

void TStringListElement::PutString(int i, const std::string& value) {
  if (TTypeElement* e = Line(i)) e->SetAsString(value);
}

std::string TStringListElement::GetNameAtIndex(int i) {
  TTypeElement* e = Line(i);
  return e ? e->GetName() : std::string();
}

void TStringListElement::PutName(int i, const std::string& name) {
  if (TTypeElement* e = Line(i)) e->SetName(name);
}

std::string TStringListElement::GetUpperName(int i) {
  TTypeElement* e = Line(i);
  return e ? e->GetUpperName() : std::string();
}

TTypeElement* TStringListElement::GetSElems(int i) { return Line(i); }

void TStringListElement::PutSElems(int i, TTypeElement* e) { List().Put(i, e); }

// The name is compared without regard to the case of ASCII letters, and the first of several equal
// names wins. Elements that are not a TTypeElement are passed over.
TTypeElement* TStringListElement::GetStringElementByName(const std::string& name) {
  if (!FElements) return nullptr;
  const std::string wanted = sys::UpperAscii(name);
  for (TElement* e : FElements->Items()) {
    auto* line = dynamic_cast<TTypeElement*>(e);
    if (line && line->GetUpperName() == wanted) return line;
  }
  return nullptr;
}

// An empty result does not tell a missing name from an empty value.
std::string TStringListElement::GetStringByName(const std::string& name) {
  TTypeElement* e = GetStringElementByName(name);
  return e ? e->GetAsString() : std::string();
}

// Reads only a TStringElement; a missing name or another kind of line gives 0. The ok flag is not
// passed on, so the caller cannot tell a failed conversion from a real number.
std::int32_t TStringListElement::GetIntegerByName(const std::string& name) {
  auto* e = dynamic_cast<TStringElement*>(GetStringElementByName(name));
  bool ok = false;
  return e ? e->GetLongInt(ok) : 0;
}

bool TStringListElement::GetBooleanByName(const std::string& name) {
  TTypeElement* e = GetStringElementByName(name);
  return e ? e->GetAsBoolean() : false;
}

double TStringListElement::GetDoubleByName(const std::string& name) {
  auto* e = dynamic_cast<TStringElement*>(GetStringElementByName(name));
  bool ok = false;
  return e ? e->GetDouble(ok) : 0.0;
}

namespace {
// Does not return null: a missing name is appended with an empty value. The setters below depend
// on this and use the result unchecked.
TTypeElement* FindOrAppend(TStringListElement& list, const std::string& name) {
  if (TTypeElement* e = list.GetStringElementByName(name)) return e;
  return list.AddNameString(name, {});
}
}  // namespace

void TStringListElement::SetStringByName(const std::string& name, const std::string& value) {
  FindOrAppend(*this, name)->SetAsString(value);
}

void TStringListElement::SetIntegerByName(const std::string& name, std::int32_t value) {
  TTypeElement* e = FindOrAppend(*this, name);
  // A string line takes the number through its own SetLongInt; lines of other types take it
  // through the general SetAsInteger.
  if (auto* s = dynamic_cast<TStringElement*>(e)) {
    s->SetLongInt(value);
  } else {
    e->SetAsInteger(value);
  }
}

void TStringListElement::SetDoubleByName(const std::string& name, double value) {
  TTypeElement* e = FindOrAppend(*this, name);
  if (auto* s = dynamic_cast<TStringElement*>(e)) {
    s->SetDouble(value);
  } else {
    e->SetAsFloat(value);
  }
}

// Keeps the text whole as the value, even when it contains '='; ParamToNames can split it later.
void TStringListElement::AddString(const std::string& value) {
  AddElement(TStringElement::CreateValue(value));
}

TStringElement* TStringListElement::AddNameString(const std::string& name, const std::string& value) {
  TStringElement* e = TStringElement::CreateAll(name, value);
  AddElement(e);
  return e;
}

// Text without '=' is ignored here, which is why AddStringList sends such lines to AddNameString
// instead.
void TStringListElement::AddNameIsValue(const std::string& text) {
  if (text.find('=') == std::string::npos) return;
  AddElement(TStringElement::CreateAllFromString(text));
}

void TStringListElement::SetNextName(const std::string& name) { AddNameString(name, {}); }

void TStringListElement::SetNextStringList(TStringLines* lines) {
  if (lines) AddStringList(lines->Lines);
}

// "a=1" becomes a name with a value, "abc" a name with an empty value, and empty lines are
// dropped, so the list can grow by fewer lines than it was given.
void TStringListElement::AddStringList(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.find('=') != std::string::npos) {
      AddNameIsValue(line);
    } else {
      AddNameString(line, {});
    }
  }
}

// Returns the values only, without names. A line that is not a TTypeElement gives an empty string,
// so indexes match those of the list.
std::vector<std::string> TStringListElement::CreateStringList() {
  std::vector<std::string> out;
  const int n = GetCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(GetString(i));
  return out;
}

// Turns values such as "Width=12" into the name Width and the value 12, replacing any name the
// line had. Lines whose value has no '=' keep both name and value.
void TStringListElement::ParamToNames() {
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    TTypeElement* e = Line(i);
    if (!e) continue;
    const std::string value = e->GetAsString();
    if (value.find('=') == std::string::npos) continue;
    const TSplit split = SplitAtEquals(value);
    e->SetName(split.Name);
    e->SetAsString(split.Value);
  }
}

// Names are joined without quoting, so only names without commas come back unchanged through
// SetNamesString.
std::string TStringListElement::GetNamesString() {
  std::string out;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += ',';
    out += GetNameAtIndex(i);
  }
  return out;
}

// Appends to the existing lines. Unlike SetValuesString it keeps empty items: "a,,b" adds three
// lines, the middle one with an empty name. The early return keeps an empty text from adding such
// a line.
void TStringListElement::SetNamesString(const std::string& text) {
  if (text.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    AddNameString(TrimBlanks(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                            : comma - start)),
                  {});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

namespace {

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  std::u32string chars;
  // A single odd byte at the end does not make a unit and is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    // A high surrogate is joined with the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = 0x1F600. The extra step of 2 skips the low half. A high surrogate without its
    // partner is passed on as it is.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
      const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
      const char32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    chars.push_back(unit);
  }
  return sys::Utf8Encode(chars);
}

// CR, LF and CR LF each end one line. "a\n\nb" gives three lines, the middle one empty, while a
// terminator at the very end adds no empty line after it.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise count as a second line end.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Appends the file's lines to those already present. A missing or unreadable file, or a path that
// is not a regular file, changes nothing and raises no error; the error_code overload keeps the
// check itself from throwing.
void TStringListElement::LoadFromFile(const std::string& fileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) return;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  // The byte order mark selects the encoding and is removed: EF BB BF is UTF-8, FF FE
  // little-endian and FE FF big-endian UTF-16. A file without a mark is read as Windows-1250, even
  // if its bytes happen to be UTF-8.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    text = bytes.substr(3);
  } else if (bytes.rfind("\xFF\xFE", 0) == 0) {
    text = Utf16ToUtf8(bytes.substr(2), false);
  } else if (bytes.rfind("\xFE\xFF", 0) == 0) {
    text = Utf16ToUtf8(bytes.substr(2), true);
  } else {
    text = sys::ToUtf8(bytes, sys::TCodePage::Cp1250);
  }
  AddStringList(SplitLines(text));
}

// Writes Windows-1250 without a mark, the form LoadFromFile assumes by default. With Simple only
// the names are written and the values are lost.
void TStringListElement::SaveToFile(const std::string& fileName) {
  std::string text;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    text += FSimple ? GetNameAtIndex(i) : GetNameAtIndex(i) + "=" + GetString(i);
    text += "\r\n";
  }
  // Converted before the file is opened, because opening truncates it; a failure up to here leaves
  // the old contents intact.
  const std::string bytes = sys::FromUtf8(text, sys::TCodePage::Cp1250);
  // Binary mode keeps the "\r\n" endings as written on every platform.
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EListFileError("Cannot create file \"" + fileName + "\"");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered data, so the check must follow it to catch a write that fails
  // only then, for example on a full disk.
  out.close();
  if (!out) throw EListFileError("Cannot write file \"" + fileName + "\"");
}

// A property of the list itself comes before a line of the same name, but an empty property text
// falls through to the line.
std::string TStringListElement::GetPropertyStringByName(const std::string& name) {
  const std::string text = GetPropTextByName(this, name);
  if (!text.empty()) return text;
  return GetStringByName(name);
}

// Here the existence of the property decides, not its text: an existing property is written even
// when empty, and a line is set or appended only when there is no such property.
void TStringListElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  if (GetPropIndex(this, name) >= 0) {
    SetPropTextByName(this, name, value);
  } else {
    SetStringByName(name, value);
  }
}

// --- TPropertyList

const TMetaClass& TPropertyList::ClassInfo() {
  using T = TPropertyList;
  static const TMetaClass meta =
      TClassBuilder<T>("TPropertyList", "framework")
          .Object<TElement>("Element", nullptr, &T::SetElement).Stored(false)
          .String("Catenation", &T::GetCatenation, nullptr)
          .String("Delimiter", &T::GetDelimiter, &T::SetDelimiter)
          .Build();
  return meta;
}

// The line names say which properties to read, and the texts become the line values. They are a
// snapshot: later changes in the element show only after it is assigned again. Null keeps the old
// values.
void TPropertyList::SetElement(TElement* e) {
  if (!e) return;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    std::string name = GetNameAtIndex(i);
    const bool negate = !name.empty() && name[0] == '-';
    if (negate) name = sys::Utf8Copy(name, 1, 255);
    std::string text = e->GetPropertyStringByName(name);
    // For a name starting with '-', the text "5" becomes "-5" and an empty text becomes "-"; a
    // text already starting with '-' gets no second one.
    if (negate) text = !text.empty() && text[0] == '-' ? sys::Utf8Copy(text, 1, 255) : "-" + text;
    PutString(i, text);
  }
}

// The delimiter stands only between values, and empty values keep their place: "a", "" and "c"
// with ";" give "a;;c".
std::string TPropertyList::GetCatenation() {
  const int n = GetCount();
  if (n == 0) return {};
  std::string out = GetString(0);
  for (int i = 1; i < n; ++i) out += FDelimiter + GetString(i);
  return out;
}

}  // namespace dozizi::framework
