// stringlistelement.h — lists of typed values: integer lists, string lists and property lists.
//
// TIntegerListElement is an entity of integer elements, optionally kept sorted. TStringListElement is
// an entity of string elements, each one line "name=value"; it answers, from its lines, any property
// name that its class does not publish, so scripts, paths and conditions read and write its lines as
// properties. TPropertyList is a string list whose line names are property names of another element
// (a leading "-" negates the value); writing Element fills the values, Catenation joins them.
//
// The lists own their elements under the owner rules of entity.h. Names of lines match with the
// letters a–z folded only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/typeelement.h"

namespace dozizi::framework {

// The platform's string list as a property value (NextStringList): plain lines.
class TStringLines : public TPersistent {
  DOZIZI_CLASS(TStringLines, TPersistent)

 public:
  TStringLines() = default;
  explicit TStringLines(std::vector<std::string> lines) : Lines(std::move(lines)) {}
  std::vector<std::string> Lines;
};

class TIntegerListElement : public TOwnerEntity {
  DOZIZI_CLASS(TIntegerListElement, TOwnerEntity)

 public:
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool b) { FSorted = b; }
  bool GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(bool b) { FDuplicates = b; }
  bool NoValue() { return GetCount() == 0; }

  // AsInteger of element i (EListError outside the list).
  std::int32_t GetInteger(int i);
  void PutInteger(int i, std::int32_t value);
  // Appends (unsorted) or inserts before the first greater value (sorted; an existing value is
  // skipped unless Duplicates).
  void AddInteger(std::int32_t value);
  bool ValueExists(std::int32_t value);
  // Adds each comma-separated item that is an integer; other items are skipped.
  void SetValuesString(const std::string& text);

 private:
  bool FSorted = false;
  bool FDuplicates = false;
};

class TStringListElement : public TOwnerEntity {
  DOZIZI_CLASS(TStringListElement, TOwnerEntity)

 public:
  // A new list filled with AddStringList(lines). The caller owns it.
  static TStringListElement* CreateFromStringList(const std::vector<std::string>& lines);

  // Positions 0…Count−1; EListError outside.
  std::string GetString(int i);
  void PutString(int i, const std::string& value);
  std::string GetNameAtIndex(int i);
  void PutName(int i, const std::string& name);
  std::string GetUpperName(int i);
  TTypeElement* GetSElems(int i);
  void PutSElems(int i, TTypeElement* e);

  // The first line whose UpperName equals name with a–z upper-cased; nil when none.
  TTypeElement* GetStringElementByName(const std::string& name);
  std::string GetStringByName(const std::string& name);      // empty when none
  std::int32_t GetIntegerByName(const std::string& name);    // 0 when none
  bool GetBooleanByName(const std::string& name);            // false when none
  double GetDoubleByName(const std::string& name);           // 0 when none or not a number
  // Changes the line of that name, appending one when there is none.
  void SetStringByName(const std::string& name, const std::string& value);
  void SetIntegerByName(const std::string& name, std::int32_t value);
  void SetDoubleByName(const std::string& name, double value);

  void AddString(const std::string& value);                  // a line without a name
  TStringElement* AddNameString(const std::string& name, const std::string& value);
  void AddNameIsValue(const std::string& text);              // only texts holding "="
  // Each non-empty line: "a=b" as AddNameIsValue, any other line as a name with an empty value.
  void AddStringList(const std::vector<std::string>& lines);
  // The values of all lines, in order.
  std::vector<std::string> CreateStringList();
  // Lines whose value holds "=" are split into name and value.
  void ParamToNames();

  bool GetSimple() const { return FSimple; }
  void SetSimple(bool b) { FSimple = b; }
  // Names joined with "," / each comma-separated item (trimmed, empty ones too) appended as a name.
  std::string GetNamesString();
  void SetNamesString(const std::string& text);
  // Appends the lines of a text file (a byte-order mark selects UTF-8 or UTF-16, else Windows-1250);
  // a missing file is ignored.
  void LoadFromFile(const std::string& fileName);
  // Writes one line per element ("name=value", or the name alone when Simple) in Windows-1250 with
  // CR LF, replacing the file. Throws EListFileError when the file cannot be written.
  void SaveToFile(const std::string& fileName);

  // A published property when it reads as a non-empty text, else the line of that name.
  std::string GetPropertyStringByName(const std::string& name) override;
  // A published property when the class has one of that name, else the line of that name.
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

 private:
  TTypeElement* Line(int i);
  void SetNextName(const std::string& name);
  void SetNextStringList(TStringLines* lines);

  bool FSimple = false;
};

// A file that a string list cannot write.
class EListFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPropertyList : public TStringListElement {
  DOZIZI_CLASS(TPropertyList, TStringListElement)

 public:
  // Fills each line's value with that property of e ("-NAME" negates the text).
  void SetElement(TElement* e);
  // The values joined by Delimiter; empty without lines.
  std::string GetCatenation();
  const std::string& GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(const std::string& d) { FDelimiter = d; }

 private:
  std::string FDelimiter;
};

}  // namespace dozizi::framework
