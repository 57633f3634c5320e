// inifiletool.h — TIniFileTool, one section of an ini file as properties for framework code and scripts.
//
// The tool reads a single value by key, the section's keys with their values, or the section's
// values, as string-list elements (stringlistelement.h); the forest recursors read the item lists of
// the export ini files through it (a section's values, in key order). The ini file is opened for each
// access and let go at once (sys::TIniFile: Windows-1250, names matched without regard to case); the
// tool keeps only its parameters. Its DoIt is the tool's: it has no work of its own.
//
// Lists handed out: the two list reads answer PreSetStringListElement when it is set (lines appended
// to it; it stays the setter's), else a new list that the caller owns.
#pragma once

#include <string>

#include "framework/stringlistelement.h"
#include "framework/tool.h"

namespace dozizi::framework {

class TRovezClasses;

class TIniFileTool : public TTool {
  DOZIZI_CLASS(TIniFileTool, TTool)

 public:
  const std::string& GetFileName() const { return FFileName; }
  // Stores the text; a bare name (no folder part) of a file that does not exist is looked for in the
  // Windows folder (GetWindowsDir, pathroutines.h), and the path found there is stored instead.
  void SetFileName(const std::string& fileName);
  const std::string& GetSection() const { return FSection; }
  void SetSection(const std::string& s) { FSection = s; }
  const std::string& GetIdent() const { return FIdent; }
  void SetIdent(const std::string& s) { FIdent = s; }
  const std::string& GetDefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(const std::string& s) { FDefaultValue = s; }
  TStringListElement* GetPreSetStringListElement() const { return FPreSet; }
  void SetPreSetStringListElement(TStringListElement* list) { FPreSet = list; }   // not owned

  // True when the file named by FileName exists (letter case ignored).
  bool FileExists() const;

  // The value of Ident in Section, DefaultValue when the key is absent; empty (not the default) when
  // the file does not exist.
  std::string GetValue() const;
  // Writes the value and saves the file when the file exists; a missing file is neither created nor
  // written. Throws sys::EIniFileError when the file cannot be saved.
  void SetValue(const std::string& value);

  // The section's keys in file order, one element named by each key, and then every element of the
  // result (those the preset list held before too) given the section's value of its name (empty for
  // a name that is no key). Nil without the file or with an empty section.
  TStringListElement* GetIdentsElement();
  // The section's values in key order, by the string-list rules: "a=b" a name/value pair, any other
  // value an element named by it; empty values are skipped. Nil without the file or with an empty
  // section.
  TStringListElement* GetValuesElement();
  // Writes every string element of `list` into Section as key := its name, value := its value,
  // creating the file when it is missing. Nil does nothing. Throws sys::EIniFileError on failure.
  void SetValuesElement(TStringListElement* list);

 private:
  std::string FFileName;
  std::string FSection;
  std::string FIdent;
  std::string FDefaultValue;
  TStringListElement* FPreSet = nullptr;   // not owned
};

// Registers TIniFileTool.
void RegisterIniFileToolClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
