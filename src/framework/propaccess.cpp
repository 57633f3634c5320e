// propaccess.cpp — property texts, object handles and the by-name operations of elements.
#include "framework/propaccess.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "framework/element.h"
#include "framework/handles_private.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

// --- handles

namespace {

// The two maps mirror each other: each handle in ByHandle has its object in ByObject, and both
// change together under Lock. Next starts at 1, which leaves 0 free to mean nil, and it only
// grows, so the number of a forgotten object is not given out again. The pointers are plain
// references; the registry owns no object.
struct THandles {
  std::mutex Lock;
  std::int64_t Next = 1;
  std::unordered_map<std::int64_t, TPersistent*> ByHandle;
  std::unordered_map<const TPersistent*, std::int64_t> ByObject;
};

// The static is built on the first call, so handles work even when first asked for during the
// start-up of another unit.
THandles& Handles() {
  static THandles handles;
  return handles;
}

}  // namespace

std::int64_t THandleRegistry::HandleOf(TPersistent* obj) {
  if (!obj) return 0;
  THandles& h = Handles();
  // The search and the insertion share one lock, so two threads asking for the same object get the
  // same number. The first object ever asked for gets 1, the next one 2, and asking again for the
  // first gives 1.
  std::lock_guard guard(h.Lock);
  auto it = h.ByObject.find(obj);
  if (it != h.ByObject.end()) return it->second;
  const std::int64_t handle = h.Next++;
  h.ByObject.emplace(obj, handle);
  h.ByHandle.emplace(handle, obj);
  obj->FHasHandle = true;
  return handle;
}

// The lock covers the look-up only. The pointer handed back does not keep its object alive, so the
// caller may use it only while the object lives.
TPersistent* THandleRegistry::ObjectOf(std::int64_t handle) {
  if (handle == 0) return nullptr;
  THandles& h = Handles();
  std::lock_guard guard(h.Lock);
  auto it = h.ByHandle.find(handle);
  return it == h.ByHandle.end() ? nullptr : it->second;
}

// Uses obj only as a key and never reads through it. An object that was never given a handle
// leaves the registry unchanged.
void THandleRegistry::Forget(TPersistent* obj) {
  THandles& h = Handles();
  std::lock_guard guard(h.Lock);
  auto it = h.ByObject.find(obj);
  if (it == h.ByObject.end()) return;
  // ByHandle goes first because its key is read through the iterator that the next erase
  // invalidates.
  h.ByHandle.erase(it->second);
  h.ByObject.erase(it);
}

std::int64_t ObjectHandle(TPersistent* obj) { return THandleRegistry::HandleOf(obj); }
TPersistent* HandleObject(std::int64_t handle) { return THandleRegistry::ObjectOf(handle); }

// --- float text

std::string FloatToText(double value) {
  // NaN and the infinities must leave before the split below: their printed form has no exponent,
  // and std::stoi would throw on it.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);   // d.dddddddddddddde±x: 15 significant digits
  std::string s(buf);
  // The printing has already rounded, so any carry is in both parts. 0.1 + 0.2 prints as
  // 3.00000000000000e-01, giving the digits "3" and the exponent -1, and so "0", the separator and
  // "3".
  const std::size_t ePos = s.find('e');
  std::string mantissa = s.substr(0, ePos);
  const int exponent = std::stoi(s.substr(ePos + 1));
  bool negative = false;
  if (!mantissa.empty() && mantissa[0] == '-') {
    negative = true;
    mantissa.erase(0, 1);
  }
  std::string digits;
  // Keeps digits only, which drops the decimal point whatever character the C locale prints for
  // it.
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const char sep = sys::DecimalSeparator();
  std::string out;
  // Negative zero also compares equal to 0.0, so it loses its sign here.
  if (value == 0.0) return "0";
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out = "0";
      out += sep;
      // The exponent -1 needs no zero after the separator, and each step down needs one more:
      // 0.00001234 has the exponent -5, hence four zeros before "1234".
      out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      // 1500 has the digits "15" and the exponent 3, so four integer digits are due and two zeros
      // are added. 12.5 has "125" and the exponent 1, so the separator goes in after two digits.
      const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out = digits + std::string(intDigits - digits.size(), '0');
      } else {
        out = digits.substr(0, intDigits) + sep + digits.substr(intDigits);
      }
    }
  } else {
    // The exponent is written without a plus sign or leading zeros: 10^15 gives "1E15".
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += sep + digits.substr(1);
    out += 'E';
    if (exponent < 0) out += '-';
    out += std::to_string(std::abs(exponent));
  }
  return negative ? "-" + out : out;
}

// --- property texts

namespace {

// The one bounds check behind the indexed accesses. The -1 that GetPropIndex gives for an unknown
// name ends as nil here, so its result can be passed straight in.
const TPropInfo* PropAt(const TPersistent* obj, int i) {
  if (!obj) return nullptr;
  const auto& props = obj->GetClass().Properties();
  if (i < 0 || i >= static_cast<int>(props.size())) return nullptr;
  return props[static_cast<std::size_t>(i)];
}

std::string CharText(char32_t code) {
  std::string s;
  sys::Utf8Append(s, code);
  return s;
}

std::string OrdinalText(const TPropInfo& p, std::int64_t v) {
  switch (p.Kind) {
    case TTypeKind::tkChar: {
      // A one-byte character of the Windows code page.
      const char byte = static_cast<char>(v & 0xFF);
      return sys::ToUtf8(std::string_view(&byte, 1), sys::TCodePage::Cp1250);
    }
    case TTypeKind::tkWChar:
      return CharText(static_cast<char32_t>(v & 0xFFFF));
    case TTypeKind::tkEnumeration:
      // A value without an identifier is written as a number, which OrdinalFromText can read back
      // because it tries numbers first.
      if (v >= 0 && v < static_cast<std::int64_t>(p.EnumNames.size())) {
        return p.EnumNames[static_cast<std::size_t>(v)];
      }
      return std::to_string(v);
    case TTypeKind::tkSet:
      // Going through 32 unsigned bits keeps a set with its top bit on from showing as negative:
      // -2147483648 is written as 2147483648.
      return std::to_string(static_cast<std::uint32_t>(v));
    default:
      return std::to_string(v);
  }
}

std::int64_t OrdinalFromText(const TPropInfo& p, const std::string& text) {
  switch (p.Kind) {
    case TTypeKind::tkChar: {
      if (text.empty()) return 0;
      return static_cast<std::int64_t>(sys::Utf8Decode(sys::Utf8Copy(text, 0, 1))[0] & 0xFF);
    }
    case TTypeKind::tkWChar: {
      if (text.empty()) return 0;
      return static_cast<std::int64_t>(sys::Utf8Decode(sys::Utf8Copy(text, 0, 1))[0] & 0xFFFF);
    }
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      // A number wins over an identifier. With the names False and True, both "1" and "True" give
      // 1.
      if (auto v = sys::ParseInteger(text)) return *v;
      for (std::size_t i = 0; i < p.EnumNames.size(); ++i) {
        if (sys::SameTextAscii(p.EnumNames[i], text)) return static_cast<std::int64_t>(i);
      }
      return -1;
    default:
      // Text that is no integer reads as 0, without an error.
      return sys::ParseInteger(text).value_or(0);
  }
}

}  // namespace

int GetPropCount(const TPersistent* obj) { return obj ? obj->GetClass().PropCount() : 0; }

std::string GetPropName(const TPersistent* obj, int i) {
  const TPropInfo* p = PropAt(obj, i);
  return p ? p->Name : std::string();
}

int GetPropIndex(const TPersistent* obj, const std::string& name) {
  return obj ? obj->GetClass().PropertyIndex(name) : -1;
}

TTypeKind GetPropKindByIndex(const TPersistent* obj, int i) {
  const TPropInfo* p = PropAt(obj, i);
  return p ? p->Kind : TTypeKind::tkUnknown;
}

std::string GetPropTextByIndex(TPersistent* obj, int i) {
  const TPropInfo* p = PropAt(obj, i);
  return p ? GetPropText(*obj, *p) : std::string();
}

std::string GetPropText(TPersistent& o, const TPropInfo& info) {
  const TPropInfo* p = &info;
  TPersistent* obj = &o;
  if (!p->HasGetter()) return {};
  try {
    switch (p->Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkChar:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkSet:
      case TTypeKind::tkWChar:
        return OrdinalText(*p, p->GetOrd(*obj));
      case TTypeKind::tkFloat:
        return FloatToText(p->GetFloat(*obj));
      case TTypeKind::tkString:
      case TTypeKind::tkLString:
      case TTypeKind::tkUString:
        return p->GetStr(*obj);
      case TTypeKind::tkClass:
        // Reading the text has a side effect: a referenced object that has no handle yet is
        // registered. A nil reference gives "0".
        return std::to_string(ObjectHandle(p->GetObj(*obj)));
      default:
        // Wide strings, variants, Int64 and methods have no text form; a method never shows its
        // code reference.
        return {};
    }
  } catch (const std::exception&) {
    // A failed object getter gives empty text, which stays distinct from the "0" of a nil
    // reference. "Err Value" is left for floats and strings.
    if (p->Kind == TTypeKind::tkClass) return {};
    return IsOrdinalKind(p->Kind) ? "Err Ord Value" : "Err Value";
  }
}

std::string GetPropTextByName(TPersistent* obj, const std::string& name) {
  if (!obj || name.empty()) return {};
  const int i = GetPropIndex(obj, name);
  return i < 0 ? std::string() : GetPropTextByIndex(obj, i);
}

void SetPropTextByIndex(TPersistent* obj, int i, const std::string& text) {
  if (const TPropInfo* p = PropAt(obj, i)) SetPropText(*obj, *p, text);
}

void SetPropText(TPersistent& o, const TPropInfo& info, const std::string& text) {
  const TPropInfo* p = &info;
  TPersistent* obj = &o;
  if (!p->HasSetter()) return;
  // The conversion of the text stands inside the try together with the setter, so a std::exception
  // from either becomes a row message and the caller carries on.
  try {
    switch (p->Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkChar:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkSet:
      case TTypeKind::tkWChar:
        p->SetOrd(*obj, OrdinalFromText(*p, text));
        break;
      case TTypeKind::tkFloat:
        // Empty text means zero and never reaches the number conversion.
        p->SetFloat(*obj, text.empty() ? 0.0 : StrToFloatAnySep(text));
        break;
      case TTypeKind::tkString:
      case TTypeKind::tkLString:
      case TTypeKind::tkUString:
        p->SetStr(*obj, text);
        break;
      case TTypeKind::tkClass: {
        // Only a handle of a live object turns into a reference; anything else is nil.
        const auto handle = sys::ParseInteger(text);
        p->SetObj(*obj, handle ? HandleObject(*handle) : nullptr);
        break;
      }
      default:
        // Methods are never set from text; wide strings, variants and Int64 are not either.
        break;
    }
  } catch (const std::exception&) {
    // Met row after row when a column holds what its property cannot take: one kind of row message.
    ui::ReportRowMessage("PlneniVlastnosti", "Error filling property " + p->Name + " by string " + text,
                         ui::TMessageKind::Error);
  }
}

bool SetPropTextByName(TPersistent* obj, const std::string& name, const std::string& text) {
  const int i = GetPropIndex(obj, name);
  if (i < 0) return false;
  SetPropTextByIndex(obj, i, text);
  return true;
}

TPersistent* GetPropObjectByName(TPersistent* obj, const std::string& name) {
  const TPropInfo* p = PropAt(obj, GetPropIndex(obj, name));
  if (!p || p->Kind != TTypeKind::tkClass || !p->GetObj) return nullptr;
  return p->GetObj(*obj);
}

// The reference goes to the setter directly, without a handle. An exception of the setter reaches
// the caller, unlike in SetPropText.
bool SetPropObjectByName(TPersistent* obj, const std::string& name, TPersistent* value) {
  const TPropInfo* p = PropAt(obj, GetPropIndex(obj, name));
  if (!p || p->Kind != TTypeKind::tkClass || !p->SetObj) return false;
  p->SetObj(*obj, value);
  return true;
}

// --- by-name operations of TElement

bool TElement::HasPropertyByName(const std::string& name) { return GetPropIndex(this, name) >= 0; }

std::string TElement::GetPropertyStringByName(const std::string& name) {
  return GetPropTextByName(this, name);
}

void TElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  // The answer of SetPropTextByName is dropped, so an unknown name is ignored silently.
  SetPropTextByName(this, name, value);
}

// Reads by way of the property's text. A text whose conversion throws gives 0, which the caller
// cannot tell from a stored zero.
std::int32_t TElement::GetPropertyLongIntByName(const std::string& name) {
  try {
    return StrToIntVal(GetPropertyStringByName(name));
  } catch (const std::exception&) {
    return 0;
  }
}

void TElement::SetPropertyLongIntByName(const std::string& name, std::int32_t value) {
  // The number travels as text, so the kind of the property decides how it is stored: 5 put into a
  // string property becomes "5".
  SetPropertyStringByName(name, std::to_string(value));
}

int TElement::GetPropertyIntByName(const std::string& name) { return GetPropertyLongIntByName(name); }

void TElement::SetPropertyIntByName(const std::string& name, int value) {
  SetPropertyLongIntByName(name, value);
}

bool TElement::GetPropertyBooleanByName(const std::string& name) {
  const std::string text = GetPropertyStringByName(name);
  // Only the first letter counts. The "True" of a Boolean property and a "TRUE" held in a string
  // property both answer true; "1" and empty text answer false.
  return !text.empty() && (text[0] == 'T' || text[0] == 't');
}

void TElement::SetPropertyBooleanByName(const std::string& name, bool value) {
  // On a Boolean property the capitals match the identifiers because case is ignored there; a
  // string property keeps them as written.
  SetPropertyStringByName(name, value ? "TRUE" : "FALSE");
}

}  // namespace dozizi::framework
