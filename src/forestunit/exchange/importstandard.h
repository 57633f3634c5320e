// importstandard.h — the importer of exchange-standard data rows and the owner walkers beside it.
//
// TImportStandardPP_FST turns the current row of a data reader (prenasecdata.h) into elements and
// values of the forest unit's header (TLHC). A driver runs it twice per row: the key pass (Nastavuj
// true) finds or creates the compartment, subcompartment, stand, stand group, storey, species row,
// non-forest and other-use element that the key columns name and makes each current; the value pass
// (Nastavuj false) writes every known column into the current element of its level. The walk hands
// the reader, its row carrier and each carrier entry in header order to Process, so the column order
// of the file is the order in which columns act; a column the importer does not know is skipped.
//
// Values are written either straight into the stored field of that name or through the published
// property (its setter), column by column; the conversions are the Prevod… routines of
// standardformat.h, and a value the strict integer conversion refuses raises EChybaPrevoduStandardu
// naming the file, the row and the column.
//
// The importer keeps no row state: the current elements of the header carry the position from row to
// row and from the key pass to the value pass (a value pass looks them up once, since no value column
// moves them). An ODD naming a compartment that the header holds but
// that is not current makes that compartment current again (rather than leaving the set without a
// current element).
//
// TVyberMajiteleOr collects, stand by stand of a compartment, which stands belong to which owner;
// TPresunMajiteleZBezlesiDoPorostu gives a stand without stand groups the owner of its first
// non-forest element; PonechJenPrvkyMajitele keeps in a compartment only the land of one owner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/recursor.h"

namespace dozizi::framework {
class TSuperList;
class TTypeElement;
}  // namespace dozizi::framework

namespace dozizi::model {
class TDrevina;
class TEtaz;
class TLHC;
class TLesniMnozina;
class TOddeleni;
class TPorost;
class TPorostniSkupina;
class TmajetkyMN;
class TMajPoPorostechMN;
}  // namespace dozizi::model

namespace dozizi::forestunit::exchange {

class TPrenasecZeStandarduData;

// The stand columns the rows of a folder's data files have given their stands (the rows of PP.FST,
// BZL.FST and JP.FST repeat the columns of their stand): for a stand and a column, the value the stand
// holds from a row, that row's text of it, its file and its row. Kept by the reader of the folder for
// the rows of one compartment and shared by the importers of its files.
struct TDaneSloupcePorostu {
  struct TDana {
    std::string Hodnota, Text, Soubor;
    std::int32_t Radek = 0;
  };
  std::map<std::pair<const model::TPorost*, int>, TDana> Dane;
};

class TImportStandardPP_FST : public framework::TRecursor {
  DOZIZI_CLASS(TImportStandardPP_FST, framework::TRecursor)

 public:
  // The forest unit served (not owned). Its header is the unit itself when it is a TLHC, else its
  // first element of that class.
  framework::TOwnerEntity* LesniCelek = nullptr;

  const std::string& GetOddelovac() const { return FOddelovac; }
  void SetOddelovac(const std::string& s) { FOddelovac = s; }
  const std::string& GetJmenoTextFile() const { return FJmenoTextFile; }
  void SetJmenoTextFile(const std::string& s);
  const std::string& GetPUVOD_DAT_PP() const { return FPUVOD_DAT_PP; }
  void SetPUVOD_DAT_PP(const std::string& s) { FPUVOD_DAT_PP = s; }
  bool GetNastavuj() const { return FNastavuj; }
  void SetNastavuj(bool b) { FNastavuj = b; }
  bool GetNevytvaretNoveOddeleni() const { return FNevytvaretNoveOddeleni; }
  void SetNevytvaretNoveOddeleni(bool b) { FNevytvaretNoveOddeleni = b; }
  // The readers given are the caller's own, held by nothing else, so that the entries of their
  // carriers stay the elements their reader made for the header, with the names it gave them: a row
  // then compares the carrier's entries with those of the rows before by their elements alone. Off by
  // default.
  void SetCtenariVlastni(bool b) { FCtenariVlastni = b; }
  // The stand columns given so far, shared with the importers of the folder's other files (not owned;
  // none: a stand column given again is taken without a look at the rows before).
  void SetDaneSloupcePorostu(TDaneSloupcePorostu* d) { FDaneSloupcePorostu = d; }

  // The header of the unit; nil when the unit has none.
  model::TLHC* LHC() const;

  // The driver's use per row: the key pass, then the value pass, both on the reader's current row.
  // The separator is taken from the reader.
  void ImportujRadek(TPrenasecZeStandarduData& ctenar);
  // The two passes of the input's current row one by one (a driver may report between them). The key
  // pass notes the value columns its walk meets, in walk order; the value pass right after it acts on
  // those notes as its own walk of the same row would, without walking again. A value pass without a
  // key pass just before walks.
  void PruchodKlicu();
  void PruchodHodnot();
  // At the end of an import: shows the malformed rows the readers met (each reader once).
  void OhlasVady();

  bool GoInside(framework::TElement* e) override;
  bool VisitBefore(framework::TElement* e) override;
  void Process(framework::TElement* e) override;
  void PrepareWalk() override;
  // The walk of the base, with the carrier's plain values taken in the loop itself.
  void WalkChildren(framework::TElement* e) override;

 private:
  enum class TSoubor : std::uint8_t { Jiny, PP, PSK, BZL, JP };
  // What Process does with one of the carrier's values or other typed entries; hodnotaNosice tells
  // that polozka is one of the carrier's plain string values (its class was looked at already).
  void ZpracujPolozku(framework::TTypeElement& polozka, bool hodnotaNosice);
  // The column of a row this pass acts on: its value goes to the key or to the value handling.
  void ProvedSloupec(framework::TTypeElement& polozka, int sloupec, bool hodnotaNosice);
  int SloupecPolozky(const std::string& jmeno);
  // The look-up of a name that differs from the one met at the same place before (kept from then on).
  [[gnu::noinline]] int NovySloupecPolozky(std::size_t i, const std::string& jmeno);
  void Klic(int sloupec, const std::string& hodnota);
  // The unit's columns repeat on every row of a data file. A header column written by a conversion of
  // its text into stored fields of the header alone is kept with its text and the fields as the write
  // left them; the same text again, while every such field still holds what the write left there,
  // would write each field as it is, and is not written.
  struct TZapsanePole {
    int Slot = -1;
    int Druh = 0;
    std::int32_t I = 0;
    double R = 0;
    std::string S;
  };
  struct TZapsanySloupec {
    bool Plati = false;
    const void* Rozlozeni = nullptr;
    std::string Text;
    std::string Puvod;   // the data origin written beside the unit's code
    int Poli = 0;
    std::array<TZapsanePole, 2> Pole;
  };
  std::vector<TZapsanySloupec> FZapsanaHlavicka;
  bool HlavickaZapsana(const model::TLHC& h, int sloupec, const std::string& hodnota) const;
  void ZapamatujHlavicku(model::TLHC& h, int sloupec, const std::string& hodnota);
  void Hodnota(int sloupec, const std::string& hodnota);
  // A genetic class given in the row, named at the row's end (when its storey has the row's age) where
  // the species row reads it otherwise (TDrevina::ProcGEN_KLASJinak).
  model::TDrevina* FGenKlasDreviny = nullptr;
  std::string FGenKlasDana;
  void OhlasGenKlas();
  // A stand column of this row (`text` as given) that the stand takes as `hodnota`, or keeps as a row
  // before gave it when `prevzata` is false: one that differs from what a row before gave the stand is
  // named with both values and the file and row of the one before, and counted.
  // `drzi`, where given, is what the stand holds after the row, named in place of `hodnota` (what the row
  // gives, as the stand reads it) and of the value before.
  void DanaPorostu(int sloupec, const std::string& text, const std::string& hodnota, bool prevzata = true,
                   const std::string* drzi = nullptr);
  // The same for a stand's multi-value set (its categories, its organisation levels), whose members the
  // row's parts overwrite one by one while the members after them stay: the row gives the values its
  // parts became; it is taken where the set holds just them or the row changed what the set held
  // before it (`predtim`), and the message names what the set holds after it.
  void DanaNasobnaPorostu(int sloupec, const std::string& text, model::TLesniMnozina& mn, const char* vlastnost,
                          const std::string& predtim);
  // The values of a set's first `kolik` members (all by default), joined by the separator of the files.
  std::string HodnotyMnoziny(model::TLesniMnozina& mn, const char* vlastnost, std::size_t kolik = SIZE_MAX) const;

  std::string FOddelovac = "&";
  std::string FJmenoTextFile;
  std::string FPUVOD_DAT_PP;
  bool FNastavuj = true;
  bool FNevytvaretNoveOddeleni = false;
  TSoubor FSoubor = TSoubor::Jiny;
  TPrenasecZeStandarduData* FCtenar = nullptr;   // the reader being walked (not owned)
  TDaneSloupcePorostu* FDaneSloupcePorostu = nullptr;
  const char* FSloupec = "";                     // the column acting, for conversion errors
  model::TLHC* FLHC = nullptr;                   // the header, found once per walk
  const framework::TElement* FPosledniHodnota = nullptr;   // the carrier's value Process saw last
  // The current stand, stand group and storey of the header, found (or made) once per value pass.
  model::TPorost* FPorost = nullptr;
  model::TPorostniSkupina* FSkupina = nullptr;
  model::TEtaz* FEtaz = nullptr;
  model::TPorost* Porost();
  model::TPorostniSkupina* Skupina();
  model::TEtaz* Etaz();
  // The columns of the entries met in the last walks, by their place in the walk: a reader gives the
  // same names in the same order row after row, so a name is looked up only when it differs.
  std::vector<std::pair<std::string, int>> FSloupcePoradi;
  std::size_t FPoradi = 0;
  // The value columns the key pass met (PruchodKlicu), with their entries, for the value pass after it.
  struct TZaznamSloupce {
    framework::TTypeElement* Polozka;
    int Sloupec;
    bool HodnotaNosice;
  };
  std::vector<TZaznamSloupce> FHodnotyRadku;
  bool FZaznamenavej = false;   // the key pass notes the value columns
  // The walk of a reader's row without the recursor: a reader holds its carrier alone, and the carrier
  // its plain values, one a column of the header, the same elements with the same names row after row.
  // The entries as the walk met them last, each with its column, and the key and value columns among
  // them in walk order; a row whose carrier differs from them in any entry (another element, another
  // class, another name) has them made again, a reader not so built is walked.
  struct TPolozkaRadku {
    const framework::TElement* Prvek;
    std::string Jmeno;   // the entry's own name
    int Sloupec;
  };
  std::vector<TPolozkaRadku> FPolozkyRadku;
  std::vector<const framework::TElement*> FPrvkyRadku;   // the entries' elements alone, in order
  std::vector<TZaznamSloupce> FKliceRadku;
  std::vector<TZaznamSloupce> FHodnotyPlanu;
  bool FZaznamJePlan = false;   // the notes of the key pass just before are FHodnotyPlanu
  bool FCtenariVlastni = false;
  // The key pass of a reader's row as the walk does it (the reader, its carrier, the carrier's values
  // in order); false, with nothing done, where the input is not such a reader.
  bool PruchodKlicuCtenare();
  bool PlanPlati(const framework::TSuperList& prvky) const;
  bool SestavPlan(const framework::TSuperList& prvky);
  // The casts the walk asks of its elements, answered once for each class met: a walk meets the same
  // few classes row after row, and a cast that fails walks the whole class tree each time.
  struct TZnamaTrida {
    const std::type_info* Trida;
    std::ptrdiff_t Posun;   // from the element to the cast's answer
    bool Je;                // the cast succeeds
  };
  template <class T>
  static T* Pretypuj(framework::TElement* e, std::vector<TZnamaTrida>& znami);
  std::vector<TZnamaTrida> FTridyCtenare;
  std::vector<TZnamaTrida> FTridyPolozky;
  std::vector<TZnamaTrida> FTridyEntity;
  // A column's text converted, kept with the text it was converted from: the unit's columns repeat on
  // every row of a file and a stand group's designation on every row of the group, so a text is
  // converted again only when it differs from the one before.
  class TPrevedenyText {
   public:
    const std::string& Z(const std::string& hodnota, std::string (*prevod)(std::string_view)) {
      if (!FPlati || FHodnota != hodnota) {
        FText = prevod(hodnota);
        FHodnota = hodnota;
        FPlati = true;
      }
      return FText;
    }

   private:
    bool FPlati = false;
    std::string FHodnota;   // the text as read
    std::string FText;      // converted
  };
  std::array<TPrevedenyText, 3> FTextyHlavicky;   // LHC_NAZ, LHP_Z_VUZ, LHP_VUZ
  TPrevedenyText FOznaceniSkupiny;                 // PSK
  bool FMaZaznam = false;       // the notes are those of the key pass just before
  std::vector<TPrenasecZeStandarduData*> FCtenari;   // readers walked, for OhlasVady (not owned)
};

class TVyberMajiteleOr : public framework::TRecursor {
  DOZIZI_CLASS(TVyberMajiteleOr, framework::TRecursor)

 public:
  bool NacitatPoSkupinach1 = false;             // one owner row per stand group (LHP 160 data)
  model::TmajetkyMN* MajetkyMN = nullptr;       // the owners' set being filled (not owned)

  TVyberMajiteleOr();
  ~TVyberMajiteleOr() override;

  bool GoInside(framework::TElement* e) override;
  bool VisitBefore(framework::TElement* e) override;
  void Process(framework::TElement* e) override;

 private:
  // Whether the owner's records hold the stand (kind, code, ODD, DIL, POR), answered from an index of
  // the records that grows with the records appended since the last question, so that a walk over a
  // large store does not search every owner's records once per stand.
  bool MaPorost(model::TMajPoPorostechMN& mn, std::int32_t druh, const std::string& kod, std::int32_t odd,
                const std::string& dil, const std::string& por);
  struct TIndexPorostu;
  std::unique_ptr<TIndexPorostu> FIndex;
};

class TPresunMajiteleZBezlesiDoPorostu : public framework::TRecursor {
  DOZIZI_CLASS(TPresunMajiteleZBezlesiDoPorostu, framework::TRecursor)

 public:
  bool BylaProvedenaZmenaMajitele = false;

  bool GoInside(framework::TElement* e) override;
  bool VisitBefore(framework::TElement* e) override;
  void Process(framework::TElement* e) override;
};

// Frees in the compartment every stand group, non-forest and other-use element whose transformed
// owner is not (kind K, code C), then stands left empty and subcompartments left without stands.
void PonechJenPrvkyMajitele(std::int32_t K, const std::string& C, model::TOddeleni* oddeleni);

}  // namespace dozizi::forestunit::exchange
