// tabulkudoodd.h — TTabulkuDoOdd, the filler that copies the values of a GIS table's rows into the
// elements of one compartment held in memory, as a prescription ini file (P0110NAC.INI, P0135NAC.INI
// beside the program) says: which properties identify an element of each level and which table columns
// hold them, which properties are filled and from what (a column, a constant, or a sum of a column).
//
// Every line of the four prescription sections reads key=LEFT=RIGHT; the key means nothing, the
// sections pair by position. The filler reads and checks the prescription once, then fills one
// compartment after the other from the rows the area search read (TRadkyTabulky).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "passes/topolnacti.h"

namespace dozizi::framework {
class TOwnerEntity;
}
namespace dozizi::model {
class TOddeleni;
class TLesniMnozina;
}  // namespace dozizi::model

namespace dozizi::app {

enum class TZpusobNaplneni { ZRadkuTabulky, Konstantou, PolozkamaVyberu_idetifikatorem };
// The levels down to which a row creates elements.
enum class TUrovenPlneni { poOddeleni, poDilec, poPorost, PoBezlesi, PoJine, PoOstatni };

// One line of a prescription section: LEFT and RIGHT.
struct TRadekPredpisu {
  std::string Levy;
  std::string Pravy;
};
using TPredpis = std::vector<TRadekPredpisu>;

class TTabulkuDoOdd {
 public:
  TRadkyTabulky* TabHodnot = nullptr;
  model::TOddeleni* LOdd = nullptr;
  std::string cestaNaIniFile;
  std::string cestaNaTabulku;
  std::string PolozkyVyberuSection;
  std::string podminkypolozekVyberuSection;
  std::string plnenePolozkyVObjektechSection;
  std::string naplneniPolozekSection;
  bool KopirovatSkupinyPodleTabulky = false;

  TPredpis FPredpisPolozkyVyberu, FPredpispodminkypolozekVyberu, FPredpisplnenePolozkyVObjektech,
      FPredpisnaplneniPolozek, FPredpisZpusobuNaplneniPolozek;
  const TPredpis& PredpisnaplneniPolozek() const { return FPredpisnaplneniPolozek; }
  // Whether the value-source section has a line of that left side (upper case, blanks ignored).
  bool MaPolozkuNaplneni(const std::string& levy) const;

  // Reads the switch and the lists; false (after the message) when the file or a section is missing.
  bool nactiZIniFile();
  bool UpravPredpisNaplneniPolozek();
  bool JeVsechnoVPoradku();

  bool EntitaVyhovuje(TZpusobNaplneni z, framework::TOwnerEntity& e, std::string_view SObjekt) const;
  framework::TOwnerEntity* vyhovujiciEntita(model::TLesniMnozina* mn, const std::string& SObjekt) const;
  void EntituZmenDlePredpisu(TZpusobNaplneni z, framework::TOwnerEntity& e, std::string_view SObjekt,
                             const TPredpis& plnene, const TPredpis& naplneni) const;
  std::string PolozkyVyberuVTabulce(const std::string& nameObjektu) const;
  void napln(TZpusobNaplneni z, TKolikNacist k, const std::string& SDil, const std::string& SPor,
             const std::string& SPsk);
  void NaplnZCeleTabulky();
  void vytvorEntituPodleRadkuTabulky(TUrovenPlneni u);
  void vytvorVOddBezlesiJineOstatni(TKolikNacist k);
  void vymazOddeleniTake();

 private:
  void Zmen(TZpusobNaplneni z, framework::TOwnerEntity& e, std::string_view SObjekt) const {
    EntituZmenDlePredpisu(z, e, SObjekt, FPredpisplnenePolozkyVObjektech, FPredpisnaplneniPolozek);
  }
  // Whether the prescription names a level among its selection rows (Vyber) and among its filled rows
  // (Plneni). The answers are kept with the left sides they were found for, by the address of the
  // level's name (the filler's own literals); OverPravidla forgets them once the prescription's lists
  // differ from those.
  struct TPravidlaUrovne {
    bool Vyber = false, Plneni = false;
    std::vector<std::size_t> RadkyVyberu;   // the selection rows of the level, in order
    std::vector<std::size_t> RadkyPlneni;   // the filled rows of the level, in order
  };
  void OverPravidla() const;
  // The table's columns of the selection rows and of the filled rows, by row; found once for all the
  // rows of a table.
  struct TSloupceRadku {
    std::vector<int> Vyber, Plneni;
  };
  void Napln(TZpusobNaplneni z, TKolikNacist k, const std::string& SDil, const std::string& SPor,
             const std::string& SPsk, const TSloupceRadku* sloupce);
  const TPravidlaUrovne& PravidlaUrovne(const char* uroven) const;
  // Whether the element's value of selection row i is the table row's (spaces aside).
  bool RadekVyberuSedi(framework::TOwnerEntity& e, std::size_t i) const;
  // EntitaVyhovuje of a row matched against the given selection rows alone.
  bool VyhovujeRadkum(framework::TOwnerEntity& e, const std::vector<std::size_t>& radky) const;
  // The same with the table row's values of the selection rows taken once for the row (hodnoty, by
  // selection row), instead of looking up their columns for every element.
  bool VyhovujeHodnotam(framework::TOwnerEntity& e, const std::vector<std::size_t>& radky,
                        const std::vector<std::string>& hodnoty) const;
  // Zmen of a level whose filled rows are known (radky), the table row's values of the filled rows
  // taken once for the row (hodnoty, by filled row).
  void ZmenRadky(TZpusobNaplneni z, framework::TOwnerEntity& e, const std::vector<std::size_t>& radky,
                 const std::vector<std::string>& hodnoty) const;
  // KontrolaUrovne of a prescription line (0 good, 1 no such level, 2 no such property), kept with the
  // line it was made for: the check of the prescription runs for every compartment.
  int KontrolaUrovne(const TRadekPredpisu& r) const;
  mutable std::vector<std::pair<TRadekPredpisu, int>> FKontrolyUrovni;
  mutable std::vector<std::string> FPravidlaPro;   // the selection rows' left sides, then the filled rows'
  mutable std::size_t FPravidlaVyber = 0;          // how many of them are the selection rows'
  mutable std::deque<std::pair<const char*, TPravidlaUrovne>> FPravidla;   // a level's stays where it is
};

}  // namespace dozizi::app
