// vypocty_p.h — private to the calculations of this folder: stored values by name, rounding, the
// debarked-volumes guard and the small look-ups the calculations share.
#pragma once

#include <cstdint>
#include <string>

#include "common/bark.h"
#include "framework/output/doublerect.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"

namespace dozizi::model::vypocty {

// The slot of a stored field of class T, looked up once per call site.
#define DOZIZI_POLE(T, jmeno)                                  \
  ([]() -> int {                                               \
    static const int s = T::Rozlozeni().SlotPodleJmena(jmeno); \
    return s;                                                  \
  }())

// The slot of a stored field by its name, remembered per layout and name text (a literal's address).
int Slot(const TRozlozeni& r, const char* jmeno);

// The text as a whole number (an optional sign and digits only); 0 for any other text.
std::int32_t CeleCisloNeboNula(const std::string& text);

// Nearest integer, halves to the even neighbour.
inline std::int32_t Round(double x) { return framework::RoundToInt32(x); }

// Turns the debarked-volumes switch off and puts back the value it found on every way out.
class TBezOdkorneni {
 public:
  TBezOdkorneni() : FPuvodni(NastaveniModelu().OdkorneneObjemy) { NastaveniModelu().OdkorneneObjemy = false; }
  ~TBezOdkorneni() { NastaveniModelu().OdkorneneObjemy = FPuvodni; }
  TBezOdkorneni(const TBezOdkorneni&) = delete;
  TBezOdkorneni& operator=(const TBezOdkorneni&) = delete;

 private:
  bool FPuvodni;
};

// Stored values of a storey (nil reads 0) and a species row.
double EtR(const TEtaz* e, const char* jmeno);
std::int32_t EtI(const TEtaz* e, const char* jmeno);
double ETAZ_PS(const TEtaz* e);
double ETAZ_PP(const TEtaz* e);
std::int32_t VEK(const TEtaz* e);
std::int32_t ZAKM(const TEtaz* e);
std::int32_t ZAST(const TDrevina& d);
void SetZAST(TDrevina& d, std::int32_t v);


template <class F>
void ProDrevinu(TEtaz& e, F&& f) {
  TLesniMnozina* mn = e.MnozinaKdyzJe(TSlotMN::Drevina);
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* d = dynamic_cast<TDrevina*>(mn->Get(i))) f(*d);
}

// Value entered by hand (aqua); value that allows a computed one (white, yellow, default colour).
bool JeModra(TLesniPrvek& e, const char* properta);
bool DovolujeVypocet(TLesniPrvek& e, const char* properta);
// Back to the default colour where the element tracks colours.
void ResetujBarvu(TLesniPrvek& e, const char* properta);

// Mensuration of a species row from the growth model and the tables.
double TabulkovaZasobaHa(const TDrevina& d);   // table stock per hectare, not rounded
double HMOT_vratTab1(const TDrevina& d);
double VYCETNI_ZAKLADNATabul(const TDrevina& d);
double HMOT(TDrevina& d);
std::int32_t POCET_KMENUVypocteny(TDrevina& d);
std::int32_t VypoctenaTabulkovaZasoba(const TDrevina& d);
std::int32_t VypoctenaDR_ZAS_HAzTabulek(TDrevina& d);
std::int32_t VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS(TDrevina& d);
double RedukovanaPlochaDrDleZasoby(TDrevina& d);
double RedukovanaPlochaDrevT0(TDrevina& d);
// The afdurureztion row's species is a melioration species for the stand group's forest type and the
// storey's dominant species, by the rule of the decree.
bool ZAL_DRjeMelioracni(TZalesneni& z);
// The area of the stand group that owns the storey (the area getter), 0 without one.
double PlochaSkupiny(const TEtaz* e);
// The row of the set with the largest value of an integer stored field, the first of equals; nil
// for an empty set.
TDrevina* DrevinaSMax(TEtaz& e, int slot);

// Increments, site index, imission code and thinning values of a species row.
common::THodnotyRustu HodnotyRustu(TDrevina& d);
double RedukovanaPlocha(TDrevina& d);
std::int32_t BeznyPrirSkut(TDrevina& d);
std::int32_t OmezCBP(TDrevina& d, std::int32_t cbp);
std::int32_t PrumerTloustTV(TDrevina& d);
void SetBON_A(TDrevina& d, std::int64_t v);
void SetBON_RVyhl(TDrevina& d, std::int64_t v);
std::int32_t BON_RVyhl(const TDrevina& d);
std::int32_t BON_AVypoctena(const TDrevina& d, double* rozdil);
std::string IMISE(TDrevina& d);
void SetIMISE(TDrevina& d, const std::string& s);
std::int32_t SpocteneN_ProcentoTV(TDrevina& d);
std::int32_t KontrolniN_ObjemHaTV(TDrevina& d);

}  // namespace dozizi::model::vypocty
