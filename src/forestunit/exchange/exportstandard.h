// exportstandard.h — the writers of exchange-standard files: one interpreter per data file and one for
// the code-list files.
//
// A data-file writer walks a compartment (its input) down the levels its file needs and writes one row
// per element that ends a row (a species row, a storey without species, a non-forest, other-use or
// "other" element, a parcel part; the LHC writer the unit header itself). Before the first compartment
// PripravSoubor fixes the file's columns: the items of the file's item list whose names stand in the
// export list (letter case ignored), spelled as the file list spells them and in its order; it also
// marks the export list for this file ("ANO" for an item the file list names, else "NE"). Every row then
// holds one value per column in that same order, whichever level the value comes from, so the header
// and the rows always agree; a column that no level of the file knows gets an empty value. A file
// without columns gets no rows.
//
// The rows go to the writer's device and are counted; the header, which names the row count, is
// written afterwards by ZapisHlavickuDat into the final file (the driver puts the rows behind it).
// Every value is written without the two separators: letters go through the stored letter codes with
// "@" and "&" made blanks (TextDoStandardu), every other text has "@" and "&" made blanks, and the
// values of a multi-valued column are cleaned one by one before they are joined with "&".
//
// The code-list writer walks a code-list class (common/databaseclass.h) and writes the whole file to
// its device: the header at the class, one row per table row. Every column of its list has one heading
// line and one value in every row, so that the file reads back: a column that is a property of the
// class takes the property's value, one that is a field of the table the field's, and one that is
// neither (or a list whose table is missing) an empty heading and empty values. A field's value is a
// free text ("@" and "&" made blanks); a property's value keeps its "&" (PismenaDoStandardu), so the
// "&"-joined lists the class builds read back as lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "forestunit/exchange/standardformat.h"
#include "framework/output/interpret.h"

namespace dozizi::common {
class TDatabaseClass;
}
namespace dozizi::framework {
class TDevice;
class TStringListElement;
}  // namespace dozizi::framework
namespace dozizi::model {
class TLesniPrvek;
class TLesniStringListElement;
}  // namespace dozizi::model

namespace dozizi::forestunit::exchange {

// The data files of the standard.
enum class TDatovySoubor : std::uint8_t { LHC, PP, BZL, JP, OST, CPP, CPB, CPJ };

// "PP.FST" …
const char* JmenoDatovehoSouboru(TDatovySoubor soubor);
// The ini section of the file's item list: "PolozkyStandarduPP_FST" …
const char* SekceSeznamuSouboru(TDatovySoubor soubor);
// The parcel-part files CPP, CPB and CPJ.
bool JeSouborCastiParcel(TDatovySoubor soubor);

// Writes the header of a data file: "@", "&", the column count, the names, the row count.
void ZapisHlavickuDat(framework::TDevice& device, const std::vector<std::string>& sloupce, std::int32_t pocetRadku);

// The values of the unit, compartment, subcompartment, stand, stand group, non-forest and other-use
// columns that the writers of one export have taken from the elements of the compartment being
// written, shared by the writers: the next file takes a value from here instead of asking the element
// again. A value stays only while nothing changes the elements: the driver forgets them all when the
// next compartment comes, and a writer forgets them when it changes an element itself (the species
// shares it fills up, the empty species row of a storey without species). Filling the parcel parts
// adds parcel parts only, which no shared column reads: the values stay.
class THodnotyUrovni {
 public:
  void Zapomen() { FHodnoty.clear(); }

 private:
  friend class TExportStandardPP_FST;
  // A column's value, and the characters it wrote in their plain form.
  struct THodnota {
    std::string Text;
    std::u32string Nahrazene;
  };
  // Per element, one slot per column definition of the element's level (empty until first asked).
  std::unordered_map<const model::TLesniPrvek*, std::vector<std::optional<THodnota>>> FHodnoty;
};

class TExportStandardPP_FST : public framework::TInterpret {
  DOZIZI_CLASS(TExportStandardPP_FST, framework::TInterpret)

 public:
  TExportStandardPP_FST();
  TDatovySoubor Soubor() const { return FSoubor; }

  // Fixes the file's columns from the file list and the export list and marks the export list for this
  // file (see above); the row count starts at 0. Either list may be nil (no items).
  void PripravSoubor(model::TLesniStringListElement* seznamSouboru, model::TLesniStringListElement* exportni);
  // The header's column names, in order.
  const std::vector<std::string>& Sloupce() const { return FSloupce; }
  // Rows written since PripravSoubor.
  std::int32_t PocetRadku() const { return FPocetRadku; }
  // The values shared with the other writers of the export (see THodnotyUrovni); nil: none shared.
  void SdilejHodnoty(THodnotyUrovni* hodnoty) { FSdilene = hodnoty; }

  bool GoInside(framework::TElement* e) override;
  bool VisitBefore(framework::TElement* e) override;
  bool VisitAfter(framework::TElement* e) override { return false; }
  void Process(framework::TElement* e) override;
  // Walks only the live sets of the levels of this file (never the sets of deleted elements).
  void WalkChildren(framework::TElement* e) override;

 protected:
  explicit TExportStandardPP_FST(TDatovySoubor soubor);

 private:
  struct TPlneni {
    int Sloupec;                                  // index into the row
    // The column's value at its level; receives the characters the value wrote in their plain form.
    std::string (*Hodnota)(model::TLesniPrvek&, std::u32string&);
    int Definice;                                 // index of the column's definition at its level
  };
  // The levels of the files: unit, compartment, subcompartment, stand, stand group, storey, species row,
  // non-forest, other-use, "other" land, parcel part.
  static constexpr int kPocetUrovni = 11;
  // Process, GoInside and WalkChildren for an element whose level is known.
  void Zpracuj(framework::TElement* e, int uroven);
  bool JdiDovnitr(int uroven) const;
  void ProjdiDeti(framework::TElement* e, int uroven);
  void Napln(int uroven, model::TLesniPrvek& prvek);
  void ZapisRadek();
  void EtazBezDrevin(model::TLesniPrvek& etaz);
  void ZmenaPrvku();

  TDatovySoubor FSoubor;
  std::vector<std::string> FSloupce;
  std::vector<std::string> FHodnoty;                 // the row being built, one value per column
  std::vector<std::u32string> FNahrazene;            // per column, what its value wrote in plain form
  TNahrazeneZnaky FZnaky;                            // named once per column and character
  std::vector<TPlneni> FPlneni[kPocetUrovni];         // which columns each level fills
  std::size_t FPrvniSloupec[kPocetUrovni] = {};       // the first column each level fills (none: the count)
  // The row last written, in the bytes the device takes (for the text file device in its code page with
  // the line end), where each value starts in it, and the first value changed since.
  std::string FRadek;
  std::vector<std::size_t> FZacatky;
  std::size_t FPrvniZmena = 0;
  framework::TDevice* FZarizeniRadku = nullptr;       // the device FRadek was put together for
  bool FRadekVBajtech = false;
  std::string FPrevod;                               // a value converted to the code page
  std::int32_t FPocetRadku = 0;
  THodnotyUrovni* FSdilene = nullptr;
};

class TExportStandardLHC_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardLHC_FST, TExportStandardPP_FST)
 public:
  TExportStandardLHC_FST() : TExportStandardPP_FST(TDatovySoubor::LHC) {}
};
class TExportStandardBZL_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardBZL_FST, TExportStandardPP_FST)
 public:
  TExportStandardBZL_FST() : TExportStandardPP_FST(TDatovySoubor::BZL) {}
};
class TExportStandardJP_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardJP_FST, TExportStandardPP_FST)
 public:
  TExportStandardJP_FST() : TExportStandardPP_FST(TDatovySoubor::JP) {}
};
class TExportStandardOST_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardOST_FST, TExportStandardPP_FST)
 public:
  TExportStandardOST_FST() : TExportStandardPP_FST(TDatovySoubor::OST) {}
};
class TExportStandardCPP_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardCPP_FST, TExportStandardPP_FST)
 public:
  TExportStandardCPP_FST() : TExportStandardPP_FST(TDatovySoubor::CPP) {}
};
class TExportStandardCPB_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardCPB_FST, TExportStandardPP_FST)
 public:
  TExportStandardCPB_FST() : TExportStandardPP_FST(TDatovySoubor::CPB) {}
};
class TExportStandardCPJ_FST : public TExportStandardPP_FST {
  DOZIZI_CLASS(TExportStandardCPJ_FST, TExportStandardPP_FST)
 public:
  TExportStandardCPJ_FST() : TExportStandardPP_FST(TDatovySoubor::CPJ) {}
};

class TExportStandardCis_FST : public framework::TInterpret {
  DOZIZI_CLASS(TExportStandardCis_FST, framework::TInterpret)

 public:
  // When not empty, the unit code put in front of every row (and "LHC_KOD" before the headings).
  std::string ExpLHC_KOD;
  // The list's name, line 1 of the file.
  std::string JmenoCiselniku;
  // The file's name, as the log window names it with a character written in its plain form.
  std::string JmenoSouboru;
  // One entry per column: its name the table's field, its value the heading (a child, made on first use).
  framework::TStringListElement* GetExportovanePolozky();

  // The header of the list: at the class element of the walk, or for a list whose table is missing
  // (nil: empty headings, no rows).
  void ZapisHlavicku(common::TDatabaseClass* trida);

  bool VisitBefore(framework::TElement* e) override { return true; }
  void Process(framework::TElement* e) override;

 private:
  framework::TStringListElement* FExportovanePolozky = nullptr;
  common::TDatabaseClass* FTrida = nullptr;   // the class being walked
  std::int32_t FRadku = 0;                    // rows written of the class
  TNahrazeneZnaky FZnaky;                     // the characters it wrote in their plain form
};

}  // namespace dozizi::forestunit::exchange
