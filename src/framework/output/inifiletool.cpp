// inifiletool.cpp — the ini-file tool (inifiletool.h).
#include "framework/output/inifiletool.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/pathroutines.h"
#include "framework/rovezclasses.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"

namespace dozizi::framework {

namespace {

// Offers one section of an ini file as properties. The parameter setters keep their text, and the
// value and list accessors then open the file named by FFileName anew, so they see what is on disk
// at that moment. Both list reads pass their lines through one helper, which extends the preset
// list or makes a new one. FileName and Section must be set before any access, and Ident too
// before a single value is read or written.
std::filesystem::path OnDisk(const std::string& fileName) { return sys::FindNoCase(sys::NativePath(fileName)); }

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

bool HasFolderPart(const std::string& fileName) {
  // The colon counts as well, so "c:a.ini" is taken as a path and is never looked for in the
  // Windows folder.
  return fileName.find_first_of("\\/:") != std::string::npos;
}

// The lines appended to the preset list, or a new list made of them.
TStringListElement* ListOf(TStringListElement* preset, const std::vector<std::string>& lines) {
  if (!preset) return TStringListElement::CreateFromStringList(lines);
  preset->AddStringList(lines);
  return preset;
}

}  // namespace

const TMetaClass& TIniFileTool::ClassInfo() {
  using T = TIniFileTool;
  static const TMetaClass meta =
      TClassBuilder<T>("TIniFileTool", "output")
          .String("FileName", &T::GetFileName, &T::SetFileName)
          .String("Section", &T::GetSection, &T::SetSection)
          .String("Ident", &T::GetIdent, &T::SetIdent)
          .String("DefaultValue", &T::GetDefaultValue, &T::SetDefaultValue)
          .String("Value", &T::GetValue, &T::SetValue).Stored(false)
          .Object<TStringListElement>("IdentsElement", &T::GetIdentsElement, nullptr).Stored(false)
          .Object<TStringListElement>("ValuesElement", &T::GetValuesElement, &T::SetValuesElement).Stored(false)
          .Object<TStringListElement>("PreSetStringListElement", &T::GetPreSetStringListElement,
                                      &T::SetPreSetStringListElement).Stored(false)
          .Build();
  return meta;
}

void TIniFileTool::SetFileName(const std::string& fileName) {
  FFileName = fileName;
  // The text is already stored, so leaving here keeps it as given, also when it is empty.
  if (fileName.empty() || HasFolderPart(fileName) || IsFile(OnDisk(fileName))) return;
  const std::filesystem::path inWindows = std::filesystem::path(GetWindowsDir()) / fileName;
  if (IsFile(sys::FindNoCase(inWindows))) FFileName = inWindows.string();
}

bool TIniFileTool::FileExists() const { return !FFileName.empty() && IsFile(OnDisk(FFileName)); }

std::string TIniFileTool::GetValue() const {
  if (!FileExists()) return {};
  const sys::TIniFile ini(sys::NativePath(FFileName));
  return ini.ReadString(FSection, FIdent, FDefaultValue);
}

void TIniFileTool::SetValue(const std::string& value) {
  if (!FileExists()) return;
  sys::TIniFile ini(sys::NativePath(FFileName));
  ini.WriteString(FSection, FIdent, value);
  ini.Save();
}

TStringListElement* TIniFileTool::GetIdentsElement() {
  if (!FileExists()) return nullptr;
  const sys::TIniFile ini(sys::NativePath(FFileName));
  const std::vector<std::string> keys = ini.ReadSection(FSection);
  // Tested before ListOf, so an empty section leaves the preset list untouched.
  if (keys.empty()) return nullptr;
  TStringListElement* list = ListOf(FPreSet, keys);
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    // The element's name serves as the key. DefaultValue plays no part here, unlike in GetValue.
    if (auto* line = dynamic_cast<TTypeElement*>(list->Get(i)))
      line->SetAsString(ini.ReadString(FSection, line->GetName()));
  }
  return list;
}

TStringListElement* TIniFileTool::GetValuesElement() {
  if (!FileExists()) return nullptr;
  const sys::TIniFile ini(sys::NativePath(FFileName));
  const auto pairs = ini.ReadSectionValues(FSection);
  if (pairs.empty()) return nullptr;
  std::vector<std::string> values;
  values.reserve(pairs.size());
  // Only the values go on: the pairs 1 → "a=b" and 2 → "x" give the lines "a=b" and "x".
  for (const auto& [key, value] : pairs) values.push_back(value);
  return ListOf(FPreSet, values);
}

void TIniFileTool::SetValuesElement(TStringListElement* list) {
  if (!list) return;
  // There is no FileExists test here, unlike in SetValue, because this write may create the file.
  sys::TIniFile ini(sys::NativePath(FFileName));
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    if (auto* line = dynamic_cast<TTypeElement*>(list->Get(i)))
      ini.WriteString(FSection, line->GetName(), line->GetAsString());
  }
  // One save after the loop puts all the lines on disk together.
  ini.Save();
}

void RegisterIniFileToolClasses(TRovezClasses& reg) { reg.Add<TIniFileTool>(); }

}  // namespace dozizi::framework
