// urovne.h — the level classes of a forest unit, from the unit header down to species, damage and
// afdurureztion rows, and their typed sets.
//
// Every level keeps its stored values in the table of its class (lesniprvek.h) and its children in
// typed sets created on first use, each beside a deleted twin that holds the children removed in the
// program until a store deletes them. A key setter normalises the key and names the element after its
// owning set's prefix and the key; the sets find elements by that name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/levels/lesniprvek.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovnefwd.h"

namespace dozizi::framework {
class TStringLines;
}

namespace dozizi::model {

// Stock entry method of a species row, the method of a whole storey, and the thinning entry method.
enum class TZpZadZas : std::int8_t {
  dleZast, dleVsHA, dleVsCel, DleKmenu, DleKrZak, dleZastVolne, dleVyb_LesRizari, dleNevim
};
enum class TZpZadZasEt : std::uint8_t { jenZast, JenPrimo, ZastIPrimo };
enum class TZpZadTV : std::uint8_t { TVDleProc, TVDleHA, TVDleCEL };

class TLesniSlozenyPrvek : public TLesniPrvek {
  DOZIZI_CLASS(TLesniSlozenyPrvek, TLesniPrvek)

 public:
  TLesniSlozenyPrvek();
  static const TRozlozeni& Rozlozeni();
  std::int32_t PoradiAktualnihoVyuziti = 0;
  // Tending up to 40 years: TV_P plus PRO_P of every element of the subtree whose VEK is at most 40.
  double VychovaDo40let();
  // Writes the switch PouzivatPlochuJakoVymeru of this element and of every element below that has it.
  void SetPouzivatPlochuJakoVymeruUVsech(bool b);

 protected:
  explicit TLesniSlozenyPrvek(const TRozlozeni& r) : TLesniPrvek(r) {}
};

// --- unit header

class TLHC : public TLesniSlozenyPrvek {
  DOZIZI_CLASS(TLHC, TLesniSlozenyPrvek)

 public:
  TLHC();
  static const TRozlozeni& Rozlozeni();

  std::int32_t GetLHC_KOD() const;
  std::string GetLHC_NAZ() const;
  bool GetVerzeProCesSvyc() const;

  TOddeleniMN* GetOddeleniMN();   // one compartment at a time
  TMajitelMN* GetMajitelMN();     // one owner at a time
  TOddeleni* GetOddeleni();
  TMajitel* GetMajitel();
  // The unit's management records (not owned: the forest unit sets them).
  TRadekLHEvidenceMN* RadekLHEvidenceMN = nullptr;
  TZpusobVyplneniPovinnehoMZD ZpusobVyplneniPovinnehoMZD = TZpusobVyplneniPovinnehoMZD::dleTamviky2011;

  // --- the current path, creating what is missing
  TOddeleni* OddeleniVzdy();
  TDilec* DilecVzdy();
  TPorost* PorostVzdy();
  TPorostniSkupina* PorostniSkupinaVzdy();
  TBezlesi* BezlesiVzdy();
  TJinyPozemek* JinyPozemekVzdy();
  TOstatni* OstatniVzdy();
  TZvlSt* ZvlStVzdy();
  TKategorie1* KategorieVzdy();
  TEtaz* EtazVzdy();
  TDrevina* DrevinaVzdy();
  TZalesneni* ZalesneniVzdy();
  TPoskozeni* PoskozeniVzdy();
  TRadekLHEvidence* RadekLHEvidenceVzdy();
  // --- creating down to the parent, the first element at the last level
  TOddeleni* OddeleniVzdyN();
  TDilec* DilecVzdyN();
  TPorost* PorostVzdyN();
  TPorostniSkupina* PorostniSkupinaVzdyN();
  TZvlSt* ZvlStVzdyN();
  TKategorie1* KategorieVzdyN();
  TDrevina* DrevinaVzdyN();
  TZalesneni* ZalesneniVzdyN();
  // --- never creating an element
  TOddeleni* OddeleniKdyzJe();
  TDilec* DileckdyzJe();
  TPorost* PorostkdyzJe();
  TPorostniSkupina* PorostniSkupinakdyzJe();
  TEtaz* EtazkdyzJe();
  TDrevina* DrevinakdyzJe();
  TPoskozeni* PoskozenikdyzJe();
  TZalesneni* ZalesnenikdyzJe();
  TJinyPozemek* JinyPozemekkdyzJe();
  TOstatni* OstatnikdyzJe();
  TBezlesi* BezlesikdyzJe();
  TZvlSt* ZvlStkdyzJe();
  TKategorie1* KategorieKdyzJe();
  TLesniPlosnyPrvek* PorostniSkupinakdyzJeNeboPrvniLesniPrvek();
  // --- last elements of the current compartment (no current element moves)
  TPorost* posledniPorost();
  TPorostniSkupina* PosledniPorostniSkupina1();
};

class TLHCMoje : public TLHC {
  DOZIZI_CLASS(TLHCMoje, TLHC)
};

// --- owner

class TMajitel : public TLesniSlozenyPrvek {
  DOZIZI_CLASS(TMajitel, TLesniSlozenyPrvek)

 public:
  TMajitel();
  static const TRozlozeni& Rozlozeni();
  TOddeleniMN* GetOddeleniMN();
  void SetOddeleniMN(TOddeleniMN* mn);   // the field only, no child registration
  TOddeleni* GetOddeleni();
  TLHC* OwnerLHC() const;
  // The owner's property row of the code lists. Not owned: the row lives in the owners' code list, and
  // once it is freed the link reads nil. Reachable from code only, not by property name.
  Tmajetky* GetMajetky() const;
  void SetMajetky(Tmajetky* m);

 private:
  std::int64_t FMajetky = 0;   // the row's object handle (0 for none)
};

// --- compartment

class TOddeleni : public TLesniSlozenyPrvek {
  DOZIZI_CLASS(TOddeleni, TLesniSlozenyPrvek)

 public:
  TOddeleni();
  static const TRozlozeni& Rozlozeni();

  std::int32_t GetODD() const;
  void SetODD(std::int32_t odd);
  // Whether the compartment was written into a store (drivers mark each one they save).
  bool GetUlozeno() const;
  void SetUlozeno(bool b);
  bool chybaVTransformaci = false;

  TDilecMN* GetDilecMN();
  TDilecMN* GetSmazanyDilecMN();
  TDilec* GetDilec();
  TDilec* DilecJmenem(const std::string& klic);
  TDilec* GetIDilec(int i);
  TLHC* OwnerLHC() const;
  std::int32_t GetOwnerLHC_KOD() const;
  std::string GetOwnerLHC_NAZ() const;

  bool GetMaSmazany() override;
  void NastavBylEditovan();
  void PresunDoSmazDilec(TDilec* dilec);
  TOddeleni* KopieOddeleni();
  int pocetSkupBzlJpOst();

  void NastavNeboVytvorPrvniPorost();
  void NastavNeboVytvorPrvniPorost1();
  void DoplnBezlJinOSTKdyzNeni(const std::string& dil, const std::string& por, const std::string& vPskBzlJpO);
};

class TOddeleniMoje : public TOddeleni {
  DOZIZI_CLASS(TOddeleniMoje, TOddeleni)
};

// --- subcompartment

class TDilec : public TLesniSlozenyPrvek {
  DOZIZI_CLASS(TDilec, TLesniSlozenyPrvek)

 public:
  TDilec();
  static const TRozlozeni& Rozlozeni();

  const std::string& GetDIL() const;
  void SetDIL(const std::string& dil);

  TPorostMN* GetPorostMN();
  void SetPorostMN(TPorostMN* mn);   // the field only
  TPorostMN* GetSmazanyPorostMN();
  TPorost* GetPorost();
  TPorost* PorostJmenem(const std::string& klic);
  TPorost* GetIPorost(int i);
  TOddeleni* OwnerOddeleni() const;

  std::string GetCeleOznaceni() const;
  std::string GetCeleOznaceniKratce() const;

  bool GetMaSmazany() override;
  void VlastnostiMNCreate() override;
  void NastavBylEditovan();
  void PresunDoSmazPorost(TPorost* porost);
  TDilec* KopieDilce();
  int pocetSkupBzlJpOst();
};

class TDilecMoje : public TDilec {
  DOZIZI_CLASS(TDilecMoje, TDilec)
};

// --- stand

class TPorost : public TLesniSlozenyPrvek {
  DOZIZI_CLASS(TPorost, TLesniSlozenyPrvek)

 public:
  TPorost();
  ~TPorost() override;
  static const TRozlozeni& Rozlozeni();

  const std::string& GetPOR() const;
  // A key empty after trimming blanks is ignored.
  void SetPOR(const std::string& por);
  // The row of the cadastre breakdown to read (1-based): the same counter as PoradiAktualnihoVyuziti.
  std::int32_t GetPoradiAktualnihoKatastruZeSkupin() const { return PoradiAktualnihoVyuziti; }
  void SetPoradiAktualnihoKatastruZeSkupin(std::int32_t i) { PoradiAktualnihoVyuziti = i; }

  TPorostniSkupinaMN* GetPorostniSkupinaMN();
  TPorostniSkupinaMN* GetSmazanyPorostniSkupinaMN();
  TBezlesiMN* GetBezlesiMN();
  TBezlesiMN* GetSmazanyBezlesiMN();
  TJinyPozemekMN* GetJinyPozemekMN();
  TJinyPozemekMN* GetSmazanyJinyPozemekMN();
  TOstatniMN* GetOstatniMN();
  TOstatniMN* GetSmazanyOstatniMN();
  TPorostniSkupina* GetPorostniSkupina();
  TBezlesi* GetBezlesi();
  TJinyPozemek* GetJinyPozemek();
  TOstatni* GetOstatni();
  // The fields only (no child registration), as a store hands in a set it built.
  void SetBezlesiMN(TBezlesiMN* mn);
  void SetJinyPozemekMN(TJinyPozemekMN* mn);
  void SetOstatniMN(TOstatniMN* mn);
  void SetSmazanyBezlesiMN(TBezlesiMN* mn);
  void SetSmazanyJinyPozemekMN(TJinyPozemekMN* mn);
  void SetSmazanyOstatniMN(TOstatniMN* mn);
  TPorostniSkupina* GetIPorostniSkupina(int i);
  TBezlesi* GetIBezlesi(int i);
  TJinyPozemek* GetIJinyPozemek(int i);
  TOstatni* GetIOstatni(int i);
  TKategorie1* GetIKategorie1(int i);
  TZvlSt* GetIZvlSt(int i);
  // The first stand group, else the first non-forest, other-land or other-area element; nil.
  TLesniPlosnyPrvek* PrvniLesniPrvek();
  TDilec* OwnerDilec() const;

  std::string GetCeleOznaceni() const;
  std::string GetCeleOznaceniKratce() const;

  // --- texts and classification
  framework::TStringLines* GetPOR_TEXT();   // the lines, created on first access
  std::string GetPOR_TEXT_1Radek();
  std::string GetPOR_TEXT_Vse();
  std::string GetPOR_TEXT_Vse_BezZavin();
  std::string GetHlavniKATEGORIE();
  std::string GetHlavniZVL_STATUT();
  std::string GetCisHlKATEG();

  bool GetMaSmazany() override;
  void VlastnostiMNCreate() override;
  void NastavBylEditovan();
  void PresunDoSmazPorostniSkupinu(TPorostniSkupina* e);
  void PresunDoSmazBezlesi(TBezlesi* e);
  void PresunDoSmazJinyPozemek(TJinyPozemek* e);
  void PresunDoSmazOstatni(TOstatni* e);
  void PresunDoSmazKategorie1(TKategorie1* e);
  void PresunDoSmazZvlSt(TZvlSt* e);
  void PresunDoSmazOrg_Uroven(TOrg_Uroven* e);
  TPorost* KopiePorostuBezPskJpBzl();
  TPorost* KopiePorostu();
  int pocetSkupBzlJpOst();

 private:
  framework::TStringLines* FPOR_TEXT = nullptr;   // owned, not a child
};

class TPorostMoje : public TPorost {
  DOZIZI_CLASS(TPorostMoje, TPorost)
};

// --- area elements

class TLesniPlosnyPrvek : public TLesniPrvek {
  DOZIZI_CLASS(TLesniPlosnyPrvek, TLesniPrvek)

 public:
  TLesniPlosnyPrvek();
  static const TRozlozeni& Rozlozeni();

  double GetPlocha() const;
  void SetPlocha(double p);
  TPorost* OwnerPorost() const;
  TNasobny_VlastnikMN* GetNasobny_VlastnikMN();
  TNasobny_LongIntMN* GetEVL_KODmn();
  TNasobny_LongIntMN* GetNPP_KODmn();
  TNasobny_LongIntMN* GetNPR_KODmn();
  // Appends the protection names to the element's tracked set.
  void DoplnVlastnostiMN();

 protected:
  explicit TLesniPlosnyPrvek(const TRozlozeni& r);
  // Creates the tracked set with the names given, then the protection names.
  void VytvorVlastnostiSOchranou(const char* const* jmena, int pocet);
};

class TPorostniSkupina : public TLesniPlosnyPrvek {
  DOZIZI_CLASS(TPorostniSkupina, TLesniPlosnyPrvek)

 public:
  TPorostniSkupina();
  static const TRozlozeni& Rozlozeni();

  const std::string& GetPSK() const;
  // Normalised; refused with a message when another group of the set has the key.
  void SetPSK(const std::string& psk);
  const std::string& GetPSK_TEXT() const;

  TEtazMN* GetEtazMN();
  TEtazMN* GetSmazanyEtazMN();
  TEtaz* GetEtaz();
  TEtaz* GetIEtaz(int i);
  TCastParcelyMN* GetCastParcelyMN();
  TCastParcely* GetCastParcely();

  std::string GetCeleOznaceni() const;
  std::string GetCeleOznaceniKratce() const;
  bool GetJePritomenNMD_DTO() const;
  std::string GetPoznamka_Text() const;
  std::string GetNMD_Text() const;
  std::string GetDTO_Text() const;
  std::string GetTYP_POR() const;
  std::string GetSTP() const;
  std::string GetTVL() const;
  // The last storey whose mark has more than one character without blanks, else the first storey;
  // nil without storeys.
  TEtaz* GetDvoumistnaEtaz();

  bool GetMaSmazany() override;
  void VlastnostiMNCreate() override;
  void NastavBylEditovan();
  void PresunDoSmazEtaz(TEtaz* etaz);
  TPorostniSkupina* KopiePorostniSkupiny();

  // --- calculations (model/calc)
  double GetSkup_TO_P();
  void SetSkup_TO_P(double x);
  double GetSkup_TV_P();
  void SetSkup_TV_P(double x);
  double GetSkup_PRO_P();
  void SetSkup_PRO_P(double x);
  double GetSkup_TV_PRO_P();
  void SetSkup_TV_PRO_P(double x);
  void SetSkup_PomRek_DomVyst(double x);
  double GetPl_Zasahu_P0135();
  void SetPl_Zasahu_P0135(double x);
  void SetPripocti_Pl_P0135(double x);
  std::int32_t GetCelZakmZEtazi();
  double GetPSK_PzEtaz_PP();
  std::string GetPSKzEtaziProKont1();
  std::string GetPSKzEtazi3();
  // The P0135 areas without a property of their own: thinning, cleaning, both, local reconstruction.
  double FPlochyP0135[4] = {};
};

class TPorostniSkupinaMoje : public TPorostniSkupina {
  DOZIZI_CLASS(TPorostniSkupinaMoje, TPorostniSkupina)
};

class TCastParcely : public TLesniPlosnyPrvek {
  DOZIZI_CLASS(TCastParcely, TLesniPlosnyPrvek)

 public:
  TCastParcely();
  static const TRozlozeni& Rozlozeni();
};

class TLesniPlosnyNeporostniPrvek : public TLesniPlosnyPrvek {
  DOZIZI_CLASS(TLesniPlosnyNeporostniPrvek, TLesniPlosnyPrvek)

 public:
  TLesniPlosnyNeporostniPrvek();
  static const TRozlozeni& Rozlozeni();
  TCastParcelyMN* GetCastParcelyMN();
  TCastParcely* GetCastParcely();
  // The element's number (BZL, JP or OST).
  virtual std::int32_t Cislo() const { return 0; }
  std::string GetOzn() const { return std::to_string(Cislo()); }

 protected:
  explicit TLesniPlosnyNeporostniPrvek(const TRozlozeni& r) : TLesniPlosnyPrvek(r) {}
  std::string OznaceniSPorostem(const char* text) const;
  std::string OznaceniKratceSPorostem() const;
};

class TBezlesi : public TLesniPlosnyNeporostniPrvek {
  DOZIZI_CLASS(TBezlesi, TLesniPlosnyNeporostniPrvek)

 public:
  TBezlesi();
  static const TRozlozeni& Rozlozeni();
  std::int32_t GetBZL() const;
  void SetBZL(std::int32_t v);
  std::int32_t Cislo() const override { return GetBZL(); }
  std::string GetCeleOznaceni() const { return OznaceniSPorostem(" Bezlesí: "); }
  std::string GetCeleOznaceniKratce() const { return OznaceniKratceSPorostem(); }
  void VlastnostiMNCreate() override;
};

class TJinyPozemek : public TLesniPlosnyNeporostniPrvek {
  DOZIZI_CLASS(TJinyPozemek, TLesniPlosnyNeporostniPrvek)

 public:
  TJinyPozemek();
  static const TRozlozeni& Rozlozeni();
  std::int32_t GetJP() const;
  void SetJP(std::int32_t v);
  std::int32_t Cislo() const override { return GetJP(); }
  std::string GetCeleOznaceni() const { return OznaceniSPorostem(" JinPoz: "); }
  std::string GetCeleOznaceniKratce() const { return OznaceniKratceSPorostem(); }
  // The element's category, special-status and organisation-level sets under their other names.
  TKategorie1MN* GetKategorieMN() { return GetKategorie1Mn(); }
  TZvlStMN* GetZvlStMN() { return GetZvlStMn(); }
  TOrg_UrovenMN* GetOrg_UrovenMN() { return GetOrg_UrovenMn(); }
  void VlastnostiMNCreate() override;
};

class TOstatni : public TLesniPlosnyNeporostniPrvek {
  DOZIZI_CLASS(TOstatni, TLesniPlosnyNeporostniPrvek)

 public:
  TOstatni();
  static const TRozlozeni& Rozlozeni();
  std::int32_t GetOST() const;
  void SetOST(std::int32_t v);
  std::int32_t Cislo() const override { return GetOST(); }
  std::string GetCeleOznaceni() const { return OznaceniSPorostem(" Ostatni: "); }
  std::string GetCeleOznaceniKratce() const { return OznaceniKratceSPorostem(); }
  void VlastnostiMNCreate() override;
};

// --- storey, species, afdurureztion and damage rows

class TEtaz : public TLesniPrvek {
  DOZIZI_CLASS(TEtaz, TLesniPrvek)

 public:
  TEtaz();
  ~TEtaz() override;
  static const TRozlozeni& Rozlozeni();

  const std::string& GetETAZ() const;
  void SetETAZ(const std::string& etaz);
  const std::string& GetZAL_DRUH() const { return FZAL_DRUH; }
  void SetZAL_DRUH(const std::string& s) { FZAL_DRUH = s; }
  double FZAL_P_VUZ = 0;

  TDrevinaMN* GetDrevinaMN();
  TDrevinaMN* GetSmazanyDrevinaMN();
  TZalesneniMN* GetZalesneniMN();
  TZalesneniMN* GetSmazanyZalesneniMN();
  TDrevina* GetDrevina();
  TZalesneni* GetZalesneni();
  TDrevina* GetIDrevina(int i);
  TZalesneni* GetIZalesneni(int i);
  // The view of the unit's management records for this storey (built once, owned, not a child).
  TRadekLHEvidenceMN* GetRadekLHEvidenceMN();
  // The key of the storey's management records: compartment left-padded with "-" to four, then the
  // subcompartment, stand, stand-group and storey designations, each trimmed of blanks.
  std::string KlicEvidence() const;
  TPorostniSkupina* OwnerPorostniSkupina() const;

  std::string GetCeleOznaceni() const;
  std::string GetTAG_NPS() const;

  bool GetMaSmazany() override;
  void VlastnostiMNCreate() override;
  void PresunDoSmazDrevina(TDrevina* drevina);
  void PresunDoSmazZalesneni(TZalesneni* zal);
  TEtaz* KopieEtaze();

  // --- calculations (model/calc)
  double GetZAL_P();
  void SetZAL_P(double x);
  double GetZAL_P_VUZ();
  void SetZAL_P_VUZ(double x);
  std::string GetZAL_DRUHcelkem();   // the storey's own kind or its first afdurureztion row's
  void SetZAL_DRUHvsem(const std::string& s);
  void SetTO_P_ZAL(double x);
  void SetTV_P_VUZ(double x);
  void SetTO_P_VUZ(double x);
  std::string GetTO_ZPUSOB();
  std::int32_t Suma(const char* properta);   // the rounded sum over the species rows
  std::int32_t GetPRO_NALi();
  std::int32_t GetTV_NALi();
  std::int32_t GetDruhVykonu();
  std::int32_t GetVekovyStupen();
  std::int32_t GetNejmensiTabulkovaZasoba();
  double GetRedukovanaPlochaEtDleZasoby();
  double GetRedukovanaPlochaT0();
  double GetPocitaneZakmeneniFlo();
  std::int32_t GetMZDzeZales();
  std::int32_t GetMZDDleHS();       // the minimum share of melioration species for the storey
  std::string GetVsechnyMZDr();     // the melioration species of the storey's management set
  std::int32_t GetPROC_HS();
  std::int32_t GetCIL_HSzHS();
  std::int32_t GetCIL_HSzHS_TVL();
  bool GetExistujeJedinaProTO_P();
  bool GetExistujeJedinaProTV_P();
  void SetEtaz_ZAS_CELKRozpocit(std::int32_t t);
  void SetEtaz_ZAS_HARozpocit(std::int32_t h);
  void SetTO_NAL_P0135(const std::string& s);
  void SetTO_ZPUSOB_P0135(const std::string& s);
  TZpZadZasEt ZpZadZasEt();
  void upravZpZadZasDleM_Z_ZASOBY();
  void vypoctiZasoby();
  void vypoctiZasoby_A_UberTezbuProZamot();
  void upravZasobyZakmZastDleetaz_PS();
  void VypoctiZastoupeni();
  TDrevina* drevinaVeKtereSeMuzeOpravovatZastoupeni();
  void DR_TVPodlePlochy();
  void DR_TOPodlePlochy();
  void DoplnDR_TOPoTBH();
  void navrhniProrezavku1();
  void navrhniProbirku1();
  void ZrusProrezavku();
  void ZrusProbirku();
  void SmazKubikyVProbirce();
  void SmazKubikyVTezbe();
  void ZrusTezbu();
  void ZrusZalesneni();
  void upravProcentoZalesneni();
  void upravPlochuZalesneni();
  void UpravVek1();
  void UpravZakm();
  void UpravVysky1();
  void zamot1() {}

 private:
  std::string FZAL_DRUH = "-";
  std::unique_ptr<TRadekLHEvidenceMN> FRadekLHEvidenceMN;
};

class TDrevina : public TLesniPrvek {
  DOZIZI_CLASS(TDrevina, TLesniPrvek)

 public:
  TDrevina();
  static const TRozlozeni& Rozlozeni();

  const std::string& GetDR_ZKR() const;
  void SetDR_ZKR(const std::string& zkr);
  // The species code that the tables, the bark factor and the published DR_ZKR use: "SOJ" (conifer)
  // or "SOL" for a row of standing dead wood only (PROC_SOUS 100), else the stored code trimmed.
  std::string KodDrevinyProTabulky() const;
  std::int32_t SpocteneN_ProcentoTVVyhled = -99;

  TPoskozeniMN* GetPoskozeniMN();
  TPoskozeniMN* GetSmazanyPoskozeniMN();
  TPoskozeni* GetPoskozeni();
  TPoskozeni* GetIPoskozeni(int i);
  TEtaz* OwnerEtaz() const;
  std::string GetCeleOznaceni() const;

  bool GetMaSmazany() override;
  void VlastnostiMNCreate() override;
  void PresunDoSmazPoskozeni(TPoskozeni* posk);
  TDrevina* KopieDreviny();

  // --- calculations (model/calc)
  // A volume field (DR_ZAS_CEL …) as read and written under the debarked-volumes switch.
  std::int32_t Objem(const char* pole);
  void SetObjem(const char* pole, std::int32_t v);
  // After the species code changed from stary: the volumes stored while the row had no code.
  void PrepocitejObjemyPoKodu(const std::string& stary);
  TZpZadZas GetZpZadZasT();
  void SetZpZadZasT(TZpZadZas z);
  TZpZadTV GetZpZadTVT();
  void SetZpZadTVT(TZpZadTV z);
  void vypoctiZasoby();
  void Zasoba_z_TL_ST();
  void VypocetPoImportu_z_XML();
  void vypoctiTVDleZpZadTV();
  void dopoctiTO();
  // The absolute site index is even and lies in the range of the species' growth group.
  bool BON_AvPoradku();
  // What became of an absolute site index `dana` given to the row's BON_A setter, when the row keeps
  // another: 1 to 9 is a relative site index, kept as the absolute one it gives ("je relativní bonita;
  // převzata je absolutní bonita 26."). "" when the row keeps it as given.
  std::string ProcBON_AJinak(std::int64_t dana) const;
  // The genetic class GEN_KLAS reads as when the row stores `ulozena`: the stored class in capitals
  // when it is A, B, S or D; otherwise C when the storey is older than the species' age limit
  // (MezVekuGEN_KLAS), else empty.
  std::string GEN_KLASTextu(const std::string& ulozena) const;
  int MezVekuGEN_KLAS() const;
  // What became of a genetic class `dana` given to the row, once the row has its species code and its
  // storey its age, when it reads back otherwise than given (without the blanks at its ends): "b" reads
  // "B" ("se čte velkým písmenem; zpět se přečte \"B\"."); "X", or "C" of a storey not older than the
  // limit, reads as the age derives it ("není genetická třída A, B, S ani D, ta se odvozuje z věku
  // etáže: zpět se přečte prázdná (věk 45 let není nad 60)."). "" when it reads as given; an empty class
  // is never named: the class derived from the age is what an empty one means.
  std::string ProcGEN_KLASJinak(const std::string& dana) const;
  // What becomes of an imission zone `dana` given to the row (the stored text, "" for none): one empty
  // or of blanks alone reads "0", as the getter reads it, and so goes on into every store and file
  // ("je prázdné pásmo imisí, které se čte jako \"0\"; zpět se přečte \"0\"."). "" for any other.
  static std::string ProcIMISEJinak(std::string_view dana);
  // The numeric code of the species from the species code list; -1 when not there or not a number.
  std::int32_t GetDR_KOD();
};

class TZalesneni : public TLesniPrvek {
  DOZIZI_CLASS(TZalesneni, TLesniPrvek)

 public:
  TZalesneni();
  static const TRozlozeni& Rozlozeni();
  const std::string& GetZAL_DR() const;
  void SetZAL_DR(const std::string& zkr);
  TEtaz* OwnerEtaz() const;
  std::string GetCeleOznaceni() const;
  void VlastnostiMNCreate() override;
  TZalesneni* KopieZalesneni();
};

class TPoskozeni : public TLesniPrvek {
  DOZIZI_CLASS(TPoskozeni, TLesniPrvek)

 public:
  TPoskozeni();
  static const TRozlozeni& Rozlozeni();
  std::int32_t GetPOSKOZ_D() const;
  void SetPOSKOZ_D(std::int32_t v);
  TDrevina* OwnerDrevina() const;
  std::string GetCeleOznaceni() const;
  void VlastnostiMNCreate() override;
  TPoskozeni* KopiePoskozeni();
};

// --- rows that hang off any level

class TKategorie1 : public TLesniPrvek {
  DOZIZI_CLASS(TKategorie1, TLesniPrvek)

 public:
  TKategorie1();
  static const TRozlozeni& Rozlozeni();
  const std::string& GetKATEGORIE() const;
  TPorost* OwnerPorost() const;
  std::string GetCeleOznaceni() const;
  void VlastnostiMNCreate() override;
  std::string FKatSpec;   // the text behind the computed special category
};

class TZvlSt : public TLesniPrvek {
  DOZIZI_CLASS(TZvlSt, TLesniPrvek)

 public:
  TZvlSt();
  static const TRozlozeni& Rozlozeni();
  const std::string& GetZVL_STATUT() const;
  void SetZVL_STATUT(const std::string& s);
  TPorost* OwnerPorost() const;
  std::string GetCeleOznaceni() const;
  void VlastnostiMNCreate() override;
};

class TOrg_Uroven : public TLesniPrvek {
  DOZIZI_CLASS(TOrg_Uroven, TLesniPrvek)

 public:
  TOrg_Uroven();
  static const TRozlozeni& Rozlozeni();
  std::int32_t GetORG_UROVEN() const;
  TPorost* OwnerPorost() const;
  std::string GetCeleOznaceni() const;
};

// --- multi-valued code rows

class TNasobny_LongInt : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TNasobny_LongInt, TObecnyLesniPrvek)

 public:
  std::int32_t GetCISLO_LongInt() const { return FCislo; }
  void SetCISLO_LongInt(std::int32_t v);

 private:
  std::int32_t FCislo = 0;
};

class TNasobny_Vlastnik : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TNasobny_Vlastnik, TObecnyLesniPrvek)

 public:
  std::int32_t GetCISLO_TEL() const { return FCislo; }
  void SetCISLO_TEL(std::int32_t v);

 private:
  std::int32_t FCislo = 0;
};

// --- the typed sets of the levels

#define DOZIZI_SADA_UROVNE(Sada, Prvek)                 \
  class Sada : public TLesniMnozina {                   \
    DOZIZI_CLASS(Sada, TLesniMnozina)                   \
                                                        \
   public:                                              \
    Sada();                                             \
    Prvek* GetAktualni() const;                         \
  };

DOZIZI_SADA_UROVNE(TOddeleniMN, TOddeleni)
DOZIZI_SADA_UROVNE(TMajitelMN, TMajitel)
DOZIZI_SADA_UROVNE(TDilecMN, TDilec)
DOZIZI_SADA_UROVNE(TPorostMN, TPorost)
DOZIZI_SADA_UROVNE(TBezlesiMN, TBezlesi)
DOZIZI_SADA_UROVNE(TJinyPozemekMN, TJinyPozemek)
DOZIZI_SADA_UROVNE(TOstatniMN, TOstatni)
DOZIZI_SADA_UROVNE(TDrevinaMN, TDrevina)
DOZIZI_SADA_UROVNE(TZalesneniMN, TZalesneni)
// The calculations of the species and afdurureztion sets (model/calc).
void VypocitejPlochyDrevin(TDrevinaMN& mn);
double PlochaZalesneni(TZalesneniMN& mn);
void SetPlochaZalesneni(TZalesneniMN& mn, double x);
void ProcentaZalesneniDlePlochyZalesneni(TZalesneniMN& mn);
// The sum of a volume over the conifer (jehlicnate) or the other rows; the afdurureztion area likewise.
std::int32_t SumaDrevinDruhu(TDrevinaMN& mn, const char* pole, bool jehlicnate);
double PlochaZalesneniDruhu(TZalesneniMN& mn, bool jehlicnate);
DOZIZI_SADA_UROVNE(TPoskozeniMN, TPoskozeni)
DOZIZI_SADA_UROVNE(TNasobny_VlastnikMN, TNasobny_Vlastnik)
DOZIZI_SADA_UROVNE(TNasobny_LongIntMN, TNasobny_LongInt)
#undef DOZIZI_SADA_UROVNE

class TCastParcelyMN : public TLesniMnozina {
  DOZIZI_CLASS(TCastParcelyMN, TLesniMnozina)

 public:
  TCastParcelyMN();
  TCastParcely* GetAktualni();   // AktualniPrvekVzdyN
};

// Storey keys are normalised as one designation part.
class TEtazMN : public TLesniMnozina {
  DOZIZI_CLASS(TEtazMN, TLesniMnozina)

 public:
  TEtazMN();
  TEtaz* GetAktualni() const;
  void SetNovyPrvek(const std::string& klic) override;
  void SetJmenoAktualnihoPrvku(const std::string& klic) override;
  void SetNovyNeboAktualniPrvek(const std::string& klic) override;   // the key normalised once
};

// Stand-group keys are normalised as a whole designation.
class TPorostniSkupinaMN : public TLesniMnozina {
  DOZIZI_CLASS(TPorostniSkupinaMN, TLesniMnozina)

 public:
  TPorostniSkupinaMN();
  TPorostniSkupina* GetAktualni() const;
  void SetNovyPrvek(const std::string& klic) override;
  void SetJmenoAktualnihoPrvku(const std::string& klic) override;
  void SetNovyNeboAktualniPrvek(const std::string& klic) override;   // the key normalised once
};

class TKategorie1MN : public TLesniMnozina {
  DOZIZI_CLASS(TKategorie1MN, TLesniMnozina)

 public:
  TKategorie1MN();
  TKategorie1* GetAktualni() const;
  std::int32_t GetKATEGORIEint();   // the region number of the owning stand's main category
  std::string GetKategorieVcetnePrekryvu();
  std::string GetKategorieVcetnePrekryvuSMezerama();
  // Replaces every category by one per part of the text ("/" or "," separated).
  void SetNovaKategorieVcetnePrekryvu(const std::string& text);
  void SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& text);
};

class TZvlStMN : public TLesniMnozina {
  DOZIZI_CLASS(TZvlStMN, TLesniMnozina)

 public:
  TZvlStMN();
  TZvlSt* GetAktualni() const;
  std::string GetZvlStVcetnePrekryvu();
  void SetNovaZvlStVcetnePrekryvu(const std::string& text);
  void SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& text);
  // Adds the statuses of the text, keeps the present ones (their elements), sorts by ZVL_STATUT.
  void SetZvlStVcetnePrekryvuBezMazani(const std::string& text);
};

// A stand may hold one organisation level several times: NovyPrvek always creates.
class TOrg_UrovenMN : public TLesniMnozina {
  DOZIZI_CLASS(TOrg_UrovenMN, TLesniMnozina)

 public:
  TOrg_UrovenMN();
  TOrg_Uroven* GetAktualni() const;
  void SetNovyPrvek(const std::string& klic) override;
  void SetNovyNeboAktualniPrvek(const std::string& klic) override;   // through SetNovyPrvek above
};

// The designation of an element as a planner writes it, its levels from the compartment down:
// "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina SM" (a part without its blanks; the land of
// a stand "bezlesí 2", "jiný pozemek 1", "ostatní plocha 3"; below a species "poškození 3"; below a
// storey "zalesnění BK"; below a stand "kategorie 10a"); the element's name for any other element.
std::string OznaceniProUzivatele(const TLesniPrvek& e);

}  // namespace dozizi::model
