// seznamcelku.h — the registry of forest units: one item per unit found on the computer, each with
// where its data, maps, rasters and contour lines lie, what kind of store holds them, its display
// switches and its auxiliary folder <code>_<n>.pom, whose identifi.ini describes the unit and which
// holds the unit's list files and side lists.
//
// The registry is built either by scanning the configured root folders for stores (read only: no lock
// file is deleted and the suite ini stays as it was found) or from the auxiliary folders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/lesnimnozina.h"
#include "model/obecnylesniprvek.h"

namespace dozizi::framework {
class TRovezClasses;
class TRectEntity;
}

namespace dozizi::forestunit {

// Three-valued print switches.
enum class TAnoNeRozhodniSeSam : std::uint8_t { Ano, Ne, RozhodniSeSam };
// "tisknout" → Ano, "netisknout" → Ne (letter case ignored), anything else → RozhodniSeSam; and back
// as "tisknout", "netisknout", "podle dat".
TAnoNeRozhodniSeSam AnoNeZTextu(const std::string& text);
std::string AnoNeNaText(TAnoNeRozhodniSeSam a);
// The print colour ($BBGGRR): "žlutá", "zelená", "bílá", "šedá", anything else white; written back by
// the same names, "neznam" for other colours.
std::uint32_t BarvaZTextu(const std::string& text);
std::string BarvaNaText(std::uint32_t barva);

// One raster folder of an item.
class TAdresarRastru : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TAdresarRastru, model::TObecnyLesniPrvek)

 public:
  const std::string& GetBarvaRastru() const { return FBarvaRastru; }
  // A colour text not empty and not beginning with "$" gets a "$" in front.
  void SetBarvaRastru(const std::string& s);

  std::string adresarRastru;
  std::string VrstvaRastru;

 private:
  std::string FBarvaRastru;
};

class TAdresarRastruMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TAdresarRastruMN, model::TLesniMnozina)

 public:
  TAdresarRastruMN();
};

class TpolozkaSeznamuCelkuMN;
class TpolozkaSeznamuCelku;

// One map rectangle of an item: the map folder it covers and its extent.
class TObdelniky : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TObdelniky, model::TObecnyLesniPrvek)

 public:
  std::string AdresarMapy1;
  // The extent: the first own element of its class, created and added when missing.
  framework::TRectEntity* RecEnti();
  // The nearest owner that is a registry item; nil when none.
  TpolozkaSeznamuCelku* OwnerpolozkaSeznamuCelku() const;
  // Empty: both minima above 1e29 and both maxima below −1e29 (nothing was ever added).
  bool JePrazdny();
};

class TObdelnikyMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TObdelnikyMN, model::TLesniMnozina)

 public:
  TObdelnikyMN();
  // True when the upper-cased map folder of some rectangle occurs inside the upper-cased folder.
  bool AdresarJeVObdelnikach(const std::string& VAdresar);
};

// One unit of the registry.
class TpolozkaSeznamuCelku : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TpolozkaSeznamuCelku, model::TObecnyLesniPrvek)

 public:
  std::int32_t LHC_KOD_Sc = 0;
  std::string LHC_NAZ_Sc, LHP_OD_Sc, LHP_DO_Sc;
  std::string adresarObecnychDat_Sc, AdresarMapy_SC, AdresarRastru_SC, AdresarVrstevnic_SC;
  std::string TypDatLHP_St_SC, TypMapyLHP_St_SC;
  std::int32_t LHC_KOD_ID_Sc = 0;
  std::string AdresarPomDat_SC, AdresarSpolecnychPomDat_SC;
  bool NasobneRastry_SC = false;
  bool ZobrazovatRastry_SC = true, ZobrazovatRastryNahore_SC = true, ZobrazovatVrstevnice_SC = true;
  bool NacitatMapuCelLHC_SC = false, NacitatVrstevnice_SC = true, SouvisleZobrazeni_SC = false;
  std::int32_t VirtualScale_SC = 5000;
  bool Osnovy_SC = true, LHEvidence_SC = false;
  std::string Odkornene_SC1 = "VYBRAT";
  bool Viditelny = true;
  TAnoNeRozhodniSeSam VychDo40_SC = TAnoNeRozhodniSeSam::Ano;
  TAnoNeRozhodniSeSam RamcSmern_SC = TAnoNeRozhodniSeSam::Ano;
  TAnoNeRozhodniSeSam AdresaNeniSoucastiJmena_SC = TAnoNeRozhodniSeSam::RozhodniSeSam;
  std::uint32_t Color_SC = 0xFFFFFF;
  std::int32_t LHC_KOD_P0110_SC = 0;

  // LHC_KOD_P0110_SC when it is not 0, else LHC_KOD_Sc.
  std::int32_t LHC_KOD_nebo_P0110_KOD_SC() const { return LHC_KOD_P0110_SC != 0 ? LHC_KOD_P0110_SC : LHC_KOD_Sc; }
  // The raster folders (an own element of the item; nil before the item is read).
  TAdresarRastruMN* AdresarRastruMN = nullptr;
  // The map rectangles, read from Obdelni.Rud of the shared auxiliary folder (an own element of the
  // item; nil when the file is not there).
  TObdelnikyMN* ObdelnikyMN = nullptr;

  // Reads the item from identifi.ini of its auxiliary folder (a missing file gives the defaults).
  void NactizAdresarePomDat();
  // Writes identifi.ini (the shared auxiliary folder becomes the auxiliary folder when empty) and
  // creates the shared auxiliary folder; a failure shows "chyba v UlozDoPomDat " and the trace.
  void UlozDoPomDat();
  // A new auxiliary folder <AdresarPomDatu>\<code>_<n>.pom with the smallest free n, made the item's.
  void ZalozAdresarPomDat();
  // UlozDoPomDat, creating the auxiliary folder first when the item has none.
  void UlozDoPomDatVcetneAdresare();

  // The registry the item belongs to; nil when it stands alone.
  TpolozkaSeznamuCelkuMN* Registr() const;
};

// How alike two items are, best first.
enum class TPodobnostPolozkyCelku : std::uint8_t {
  Shodna, LisiSeAdresar, LisiSeLHC_KOD_ID, ShodnyAdresarATypANeniOracle, lisiSeLHP_OD_DO,
  ShodnyLHC_KODATypaLHP_OD_DO, ShodnyLHC_NAZATypaLHP_OD_DO, LisiSeTypShodnyLHC_KOD_LHC_NAZ_LHP_OD_DO,
  LisiSeAdresarLHP_OD_DO, ShodnyLHC_KODATyp, ShodnyLHC_NAZATyp, LisiSeTypShodnyLHC_KOD_LHC_NAZ, ShodnyLHC_KOD,
  ShodnyLHC_NAZ, LisiSeUplne
};

// The registry.
class TpolozkaSeznamuCelkuMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TpolozkaSeznamuCelkuMN, model::TLesniMnozina)

 public:
  TpolozkaSeznamuCelkuMN();

  // The folder that holds the auxiliary folders; blank: the program's folder.
  std::string AdresarPomDatu;
  bool KontrolovatSdileni = false, MistoRozhodnutiDokumenty = false;
  std::string TriditLHC, AdresaMojeMapSQL;

  // The key names of [ProhledavaneDisky] (root folders to scan) and [NacitaneFormaty] (kind names to
  // take) of the suite ini; read on first use.
  const std::vector<std::string>& ProhledavaneDisky();
  const std::vector<std::string>& NacitaneFormaty();
  void SetProhledavaneDisky(std::vector<std::string> s) { FProhledavaneDisky = std::move(s); FDiskyNacteny = true; }
  void SetNacitaneFormaty(std::vector<std::string> s) { FNacitaneFormaty = std::move(s); FFormatyNacteny = true; }

  // The auxiliary folders' parent as a folder of this system.
  std::string SlozkaPomDat() const;
  // Scans every root folder for LHC.DB and PP.FST and adds an item per store of a taken kind, read
  // only; the user's Stop (checked before each store) ends the scan with what was found.
  void nactiZPocitace();
  // Empties the registry and adds an item per *.pom folder; invisible items are made visible with
  // INeviditelne, else dropped.
  void NactizAdresaruPomDat(bool INeviditelne);
  void UlozAdresarePomDat();
  // A new item keyed by the current count.
  TpolozkaSeznamuCelku* NovaPolozka();

  TpolozkaSeznamuCelku* VyhovujiciPolozka(std::int32_t VLHC_KOD, std::int32_t VLHC_KOD_ID,
                                          const std::string& VAdresarObecnychDat, const std::string& VLHP_OD);
  TpolozkaSeznamuCelku* PodobnaPolozka(const TpolozkaSeznamuCelku& Pol1, TPodobnostPolozkyCelku& podobnost);
  // The degree between two items (`oracle`: the registry item's kind is OraIDC).
  static TPodobnostPolozkyCelku Podobnost(const TpolozkaSeznamuCelku& a, const TpolozkaSeznamuCelku& b);
  // A new set of the items' rectangles that overlap VObdelnik (they stay elements of their items);
  // with rozlisovatSouvisleZobrazeni only items with continuous display count. A missing or empty
  // rectangle overlaps nothing.
  std::unique_ptr<TObdelnikyMN> PrekryvajiciSeObdelniky(TObdelniky* VObdelnik, bool rozlisovatSouvisleZobrazeni);

 private:
  std::vector<std::string> FProhledavaneDisky, FNacitaneFormaty;
  bool FDiskyNacteny = false, FFormatyNacteny = false;
};

// Registers the registry's classes.
void RegisterSeznamCelkuClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::forestunit
