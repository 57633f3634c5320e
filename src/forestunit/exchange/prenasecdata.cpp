// prenasecdata.cpp — the data-file reader (reading rules in prenasecdata.h).
#include "forestunit/exchange/prenasecdata.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "common/texthelpers.h"
#include "forestunit/exchange/ridiciznaky.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/classinfo.h"
#include "framework/stringlistelement.h"
#include "framework/superlist.h"
#include "framework/typeelement.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/sys/reads.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

constexpr const char* kJmenaSlotu[TPrenasecZeStandarduData::kPocetVazanychSlotu] = {
    "LHC_KOD",    "LHC_NAZ",   "LHP_OD",     "LHP_DO",     "ETAT_TV",    "ETAT_TO",    "ETAT",
    "ODD",        "DIL",       "POR",        "SDR_POR",    "MAJ_KOD",    "MAJ_NAZ",    "MAJ_DRUH",
    "ORG_UROVEN", "KATEGORIE", "KAT_SPEC",   "PAS_OHR",    "LES_OBL",    "ZVL_STATUT", "OLH",
    "POR_TEXT",   "PSK",       "PSK_P0",     "PSK_V",      "PSK_P",      "KVAL_P",     "KU_KOD",
    "KU_NAZ",     "LES_URAD",  "SLT",        "LT",         "TER_TYP",    "PRIB_VZD",   "HOSP_ZP",
    "DAN",        "PSK_TEXT",  "ETAZ",       "ETAZ_PS",    "ETAZ_PP",    "HS",         "OBMYTI",
    "OBN_DOBA",   "POC_OBNOVY", "MZD",       "VEK",        "ZAKM",       "M_Z_ZASOBY", "HOSP_TV",
    "PRO_P",      "PRO_NAL",   "PRO_POC",    "TV_P",       "TV_NAL",     "TV_POC",     "TO_P",
    "TO_NAL",     "TO_DUVOD",  "ZAL_DRUH",   "ZAL_P",      "ZAL_DR",     "ZAL_DR_P",   "DR_ZKR",
    "DR_KOD",     "DR_PUVOD",  "ZAST",       "VYSKA",      "TLOUSTKA",   "BON_A",      "BON_R",
    "GEN_KLAS",   "VYB_STR",   "DR_ZAS_HA",  "DR_ZAS_CEL", "DR_KVAL",    "IMISE",      "HMOT",
    "DR_TV",      "DR_TO",     "POSKOZ_D",   "POSKOZ_R",   "PROC_SOUS",  "BZL",        "BZL_P0",
    "BZL_V",      "BZL_P",     "BZL_VYUZ",   "JP",         "JP_PUPFL",   "JP_P0",      "JP_V",
    "JP_P",       "DRUH_POZ",  "JP_VYUZ",    "JP_DRUH",    "BZL_DRUH",   "DR_TVYB",    "TO_ZPUSOB",
    "TVYB_P",     "TVYB_NAL",  "ETAT_TVYB",  "LHP_Z_OD",   "LHP_Z_DO",   "LHP_Z_VUZ",  "LHP_VUZ",
    "TEZ_PROC",   "NOR_PAS",   "LHC_PN_PRO", "LHC_IND",    "LHC_MAX",    "KAT_PAR_KOD", "PROC_HS",
    "LHC_LIC",    "LHP_Z_LIC", "M_TEZ_PROC", "ODVOZ_TEZ",  "OLH_LIC",    "MVYCH_DO40", "DR_ZAS_TAB",
};

// A whole decimal number (optional leading blanks and sign); nullopt for anything else.
std::optional<std::int32_t> CeleDesitkoveCislo(std::string_view text) {
  if (text.find_first_of("$xX") != std::string_view::npos) return std::nullopt;
  return sys::ParseInteger(text);
}

// A count line of the header: decimal digits, blanks around them allowed.
bool JeDesitkovyPocet(std::string_view line) {
  const std::size_t od = line.find_first_not_of(' ');
  if (od == std::string_view::npos) return false;
  const std::size_t po = line.find_last_not_of(' ');
  for (std::size_t i = od; i <= po; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

std::string PrvniZnak(std::string_view line) {
  if (line.empty()) return {};
  return BajtyNaText(line.substr(0, 1));
}

// The plain value of the carrier's entry i among its entries `radky`; nil when the entry is none.
// (Inlined into each caller: the reader asks it for every value of every row.)
[[gnu::always_inline]] inline framework::TStringElement* HodnotaMezi(const framework::TSuperList* radky, int i) {
  if (radky == nullptr || i < 0 || i >= radky->Count()) return nullptr;
  framework::TElement* e = radky->Items()[static_cast<std::size_t>(i)];
  return e != nullptr && JeHodnotaNosice(*e) ? static_cast<framework::TStringElement*>(e) : nullptr;
}

}  // namespace

framework::TStringElement* TPrenasecZeStandarduData::HodnotaNosice(int i) const {
  return HodnotaMezi(FNosicHlavicka->Elements(), i);
}

const framework::TMetaClass& TPrenasecZeStandarduData::ClassInfo() {
  using C = TPrenasecZeStandarduData;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TPrenasecZeStandarduData", "forestunit")
          .Boolean("konecJenDleRadku", &C::GetkonecJenDleRadku, &C::SetkonecJenDleRadku)
          .Boolean("cistJenPoODD", &C::GetcistJenPoODD, &C::SetcistJenPoODD)
          .String("OddelovacPropert", [](C& c) { return c.FOddelovacPropert; }, nullptr)
          .String("OddelovacMeziNasobnymiHodnotami", [](C& c) { return c.FOddelovacMeziNasobnymiHodnotami; },
                  nullptr)
          .Integer("PocetHodnotHlavicky", [](C& c) { return std::int64_t{c.FPocetHodnotHlavicky}; }, nullptr)
          .Integer("PocetDatovychRadku", [](C& c) { return std::int64_t{c.FPocetDatovychRadku}; }, nullptr)
          .Integer("CisloNactenehoRadku", [](C& c) { return std::int64_t{c.FCisloNactenehoRadku}; },
                   [](C& c, std::int64_t v) { c.FCisloNactenehoRadku = static_cast<std::int32_t>(v); })
          .Object<framework::TStringListElement>("NosicHlavicka", &C::GetNosicHlavicka, nullptr)
          .String("CtenyStr", [](C& c) { return c.FCtenyStr; }, nullptr)
          .Integer("SeekRadku", [](C& c) { return c.FSeekRadku; }, nullptr)
          .Boolean("Konec", [](C& c) { return c.Konec(); }, nullptr)
          .Integer("CisloOddeleni", [](C& c) { return std::int64_t{c.GetCisloOddeleni()}; }, nullptr)
          .Build();
  return meta;
}

bool TPrenasecZeStandarduData::MaSloupec(std::string_view jmeno) const {
  for (int i = 0; i < FPocetHodnotHlavicky; ++i)
    if (FNosicHlavicka->GetNameAtIndex(i) == jmeno) return true;
  return false;
}

const char* TPrenasecZeStandarduData::JmenoSlotu(int slot) {
  return slot >= 0 && slot < kPocetVazanychSlotu ? kJmenaSlotu[slot] : "";
}

TPrenasecZeStandarduData::TPrenasecZeStandarduData(const std::filesystem::path& path)
    : FBuf(kVelikostBloku), FJmenoSouboru(path.filename().string()), FCesta(path.string()) {
  PoradiHodnotyVListu.fill(-1);
  GetNosicHlavicka();
  const std::filesystem::path naDisku = sys::FindNoCase(path, FChyba);
  std::string bajty;
  if (!FChyba) FChyba = sys::ReadFileWhole(naDisku, bajty);
  if (!FChyba) {
    // Read in the one form of the standard's text, whatever encoding and line ends an editor gave it.
    sys::TRozpoznanyText text = TextSouboruStandardu(std::move(bajty));
    FVadaTextu = std::move(text.Vada);
    FText = std::move(text.Bajty);
  }
  if (FChyba || !FVadaTextu.empty()) {
    FText.clear();
    FPocetHodnotHlavicky = 0;
    FPocetDatovychRadku = -1;
    return;
  }
  FOtevren = true;
  FVelikostSouboru = static_cast<std::int64_t>(FText.size());
  NactiHlavicku();
}

TPrenasecZeStandarduData::~TPrenasecZeStandarduData() = default;

framework::TStringListElement* TPrenasecZeStandarduData::GetNosicHlavicka() {
  if (FNosicHlavicka == nullptr) {
    FNosicHlavicka = new framework::TStringListElement();
    FNosicHlavicka->SetName("NosicHlavicka");
    AddElement(FNosicHlavicka);
  }
  return FNosicHlavicka;
}

void TPrenasecZeStandarduData::NactiHlavicku() {
  nactiBuf();
  // Only a line that ended inside the file tells the header's form: the end of the file cutting the
  // header is another fault.
  FHlavickaVeTvaru = true;
  const auto tvar = [this](bool v) {
    if (!v && !ZaKoncemSouboru()) FHlavickaVeTvaru = false;
  };
  std::string radek = RadekHlavicky("řádek oddělovače");
  FOddelovacPropert = PrvniZnak(radek);
  FOddelovac = radek.empty() ? -1 : static_cast<unsigned char>(radek[0]);
  tvar(!radek.empty());
  radek = RadekHlavicky("řádek oddělovače násobných hodnot");
  FOddelovacMeziNasobnymiHodnotami = PrvniZnak(radek);
  radek = RadekHlavicky("počet sloupců");
  tvar(JeDesitkovyPocet(radek));
  FPocetHodnotHlavicky = common::NaCeleCislo(radek);
  // Column names: stop at the end of the file, so that a broken count cannot make up columns.
  std::int32_t precteno = 0;
  for (; precteno < FPocetHodnotHlavicky && !ZaKoncemSouboru(); ++precteno) {
    FNosicHlavicka->AddNameString(sys::UpperAscii(BajtyNaText(RadekHlavicky("jméno sloupce"))), std::string());
  }
  FPocetHodnotHlavicky = precteno;
  radek = RadekHlavicky("počet řádků");
  tvar(JeDesitkovyPocet(radek));
  FPocetDatovychRadku = common::NaCeleCislo(radek);
  // A header is whole when its row count ended at its line end inside the file.
  FHlavickaUtnuta = FVelikostSouboru > 0 && ZaKoncemSouboru();
  for (int k = 0; k < kPocetVazanychSlotu; ++k) {
    for (int i = 0; i < FPocetHodnotHlavicky; ++i) {
      if (FNosicHlavicka->GetNameAtIndex(i) == kJmenaSlotu[k]) {
        PoradiHodnotyVListu[k] = i;
        break;
      }
    }
  }
}

std::string TPrenasecZeStandarduData::RadekHlavicky(const char* co) {
  for (;;) {
    const long cislo = RadekSouboru(FText, static_cast<std::size_t>(std::max<std::int64_t>(Pozice(), 0)));
    std::string radek = readLnZChar();
    if (JeRadekRidicichZnaku(radek) && !ZaKoncemSouboru()) {
      OhlasRadekRidicichZnaku(FCesta, cislo, radek, 0);
      continue;
    }
    HlavickaBezRidicichZnaku(radek, FCesta, cislo, co, true);
    return radek;
  }
}

void TPrenasecZeStandarduData::PreskocRadkyRidicichZnaku() {
  for (auto od = static_cast<std::size_t>(std::max<std::int64_t>(Pozice(), 0)); od < FText.size();
       od = static_cast<std::size_t>(Pozice())) {
    const std::size_t za = ZaRadkemRidicichZnaku(FText, od);
    if (za == od) return;
    if (!FTicho)
      OhlasRadekRidicichZnaku(FCesta, RadekSouboru(FText, od), std::string_view(FText).substr(od, za - od),
                              FCisloNactenehoRadku + 1);
    NastavPozici(static_cast<std::int64_t>(za));
  }
}

void TPrenasecZeStandarduData::nactiBuf() {
  FseekBuferu = static_cast<std::int64_t>(FCteno);
  FIBuf = 0;
  FnactBuf = static_cast<std::int64_t>(std::min(FBuf.size(), FText.size() - std::min(FCteno, FText.size())));
  if (FnactBuf > 0) std::memcpy(FBuf.data(), FText.data() + FCteno, static_cast<std::size_t>(FnactBuf));
  FCteno += static_cast<std::size_t>(FnactBuf);
}

void TPrenasecZeStandarduData::NastavPozici(std::int64_t seek) {
  FRadekZaKoncem = false;
  FCteno = static_cast<std::size_t>(std::max<std::int64_t>(seek, 0));
  nactiBuf();
}

void TPrenasecZeStandarduData::nactiFCtenyChar() {
  if (FIBuf >= FnactBuf) {
    // The next block only after a full one: a short block was the end of the file.
    if (FnactBuf == kVelikostBloku) nactiBuf();
    if (FIBuf >= FnactBuf) {
      ++FIBuf;
      FCtenyChar = ' ';
      return;
    }
  }
  FCtenyChar = FBuf[static_cast<std::size_t>(FIBuf++)];
}

char TPrenasecZeStandarduData::nactiChar1() {
  const char uloz = FCtenyChar;
  nactiFCtenyChar();
  const char c = FCtenyChar;
  FCtenyChar = uloz;
  return c;
}

std::string TPrenasecZeStandarduData::readLnZChar() {
  std::string radek;
  if (Konec()) return radek;
  for (;;) {
    nactiFCtenyChar();
    if (FCtenyChar == '\r') {
      // The character after a CR is taken in any case and never kept.
      nactiFCtenyChar();
      if (FCtenyChar == '\n') break;
    } else {
      radek.push_back(FCtenyChar);
    }
    // Past the end of the file a line ends whatever the end rule is.
    if (Konec() || ZaKoncemSouboru()) break;
  }
  FCtenyStr = radek;
  return radek;
}

bool TPrenasecZeStandarduData::Konec() const {
  if (FCisloNactenehoRadku > FPocetDatovychRadku) return true;
  // Without columns a row reads nothing and the position would never move.
  if (FPocetHodnotHlavicky == 0 && FCisloNactenehoRadku > 0) return true;
  if (FkonecJenDleRadku) return FRadekZaKoncem;
  return ZaKoncemSouboru();
}

void TPrenasecZeStandarduData::NactiRadek() {
  // A line of nothing but control bytes before a row the count gives is no row (named, passed over).
  if (FCisloNactenehoRadku < FPocetDatovychRadku) PreskocRadkyRidicichZnaku();
  FSeekRadku = Pozice();
  FRadekZaKoncem = FSeekRadku >= FVelikostSouboru;
  FRadekUtnut = false;
  ++FCisloNactenehoRadku;
  if (Konec()) return;
  bool obsah = false;     // the row held something besides blanks and line ends
  const int posledni = FPocetHodnotHlavicky - 1;
  const int poziceODD = PoradiHodnotyVListu[kSlotODD];
  bool kratky = false;    // a line end was dropped inside a value: the row goes on in the next line
  bool dlouhy = false;    // a value was cut at its maximal length
  bool delsi = false;     // the last value ended at a separator: the rest of the line is the next row
  if (!FcistJenPoODD && NactiCelyRadek(obsah)) {
    FCtenyStr = FHodnota;
    FRadekUtnut = obsah && Konec();
    return;
  }
  for (int i = 0; i <= posledni; ++i) {
    // The row's last value is read into the reader's own buffer, so that its bytes stay for the text
    // read last; any other value straight into the carrier's plain value of its column, where there
    // is one (taking the bytes over from the buffer would leave the same text there).
    const bool posledniHodnota = i == posledni || (FcistJenPoODD && i == poziceODD);
    framework::TStringElement* cil = posledniHodnota ? nullptr : HodnotaNosice(i);
    std::string& hodnota = cil != nullptr ? cil->HodnotaKPrepsani() : FHodnota;
    hodnota.clear();
    bool naCR = false;
    unsigned char bajty = 0;   // the bytes of the value taken together: the high bit tells a non-ASCII one
    bool nul = false;          // the value holds a NUL byte
    for (;;) {
      if (FIBuf < FnactBuf) {
        // The plain characters the buffer holds are taken at once, as the steps below would take them
        // one by one; a separator, a line end or the buffer's end goes on below.
        const char* zacatek = FBuf.data() + FIBuf;
        const std::int64_t nejvic = std::min<std::int64_t>(
            FnactBuf - FIBuf, kMaxDelkaHodnoty - static_cast<std::int64_t>(hodnota.size()));
        std::int64_t k = 0;
        for (; k < nejvic; ++k) {
          const auto c = static_cast<unsigned char>(zacatek[k]);
          if (c == '\r' || c == '\n' || static_cast<int>(c) == FOddelovac) break;
          obsah = obsah || c != ' ';
          bajty |= c;
          nul = nul || c == 0;
        }
        if (k > 0) {
          hodnota.append(zacatek, static_cast<std::size_t>(k));
          FIBuf += k;
          FCtenyChar = zacatek[k - 1];
          if (static_cast<int>(hodnota.size()) >= kMaxDelkaHodnoty) {
            dlouhy = true;
            break;
          }
        }
      }
      if (FIBuf >= FnactBuf && FnactBuf < kVelikostBloku && FOddelovac != ' ') {
        // Past the end of the file every character is a blank: the value runs on to its cut at once.
        const auto chybi = static_cast<std::size_t>(kMaxDelkaHodnoty) - hodnota.size();
        hodnota.append(chybi, ' ');
        FIBuf += static_cast<std::int64_t>(chybi);
        FCtenyChar = ' ';
        dlouhy = true;
        break;
      }
      nactiFCtenyChar();
      const char c = FCtenyChar;
      if (FOddelovac >= 0 && static_cast<unsigned char>(c) == FOddelovac) {
        if (i == posledni) delsi = true;
        break;
      }
      if (c == '\r') {
        if (i == posledni) {
          naCR = true;
          break;
        }
        kratky = true;
        continue;
      }
      if (c == '\n') {
        kratky = true;
        continue;
      }
      hodnota.push_back(c);
      obsah = obsah || c != ' ';
      bajty |= static_cast<unsigned char>(c);
      nul = nul || c == '\0';
      if (static_cast<int>(hodnota.size()) >= kMaxDelkaHodnoty) {
        dlouhy = true;
        break;
      }
    }
    if (nul && !VyprazdniNulovou(i, hodnota)) bajty = 0;
    UlozPrectenou(i, cil, bajty, posledniHodnota);
    if (FcistJenPoODD && i == poziceODD) {
      // Index mode: nothing after ODD is needed; skip to the next row.
      if (naCR) {
        nactiFCtenyChar();
      } else {
        readLnZChar();
      }
      delsi = false;
      break;
    }
    if (naCR) nactiFCtenyChar();
  }
  FCtenyStr = FHodnota;
  FRadekUtnut = obsah && Konec();
  // A row read again (after repositioning) is recorded once.
  if ((kratky || dlouhy || delsi) && !Konec() && FVadneRadky.insert(FCisloNactenehoRadku).second) {
    std::string co;
    if (kratky) co = "řádek má méně hodnot, než je sloupců, a bere hodnoty z dalšího řádku";
    if (dlouhy) co += std::string(co.empty() ? "" : "; ") + "hodnota delší než 2000 znaků přechází do dalšího sloupce";
    if (delsi) co += std::string(co.empty() ? "" : "; ") + "řádek má více hodnot, než je sloupců";
    ZaznamenejVadu("Soubor \"" + FJmenoSouboru + "\", řádek " + std::to_string(FCisloNactenehoRadku) + ": " + co +
                   ".");
  }
}

void TPrenasecZeStandarduData::UlozPrectenou(int i, framework::TStringElement* cil, unsigned char bajty,
                                             bool posledniHodnota) {
  // A value of ASCII bytes alone reads the same in the folder's code page as in UTF-8. The row's
  // last value is copied, so that its bytes stay for the text read last; the others are handed over.
  if (cil != nullptr) {
    if ((bajty & 0x80) != 0) cil->HodnotaKPrepsani() = BajtyNaText(cil->HodnotaKPrepsani());
  } else if ((bajty & 0x80) != 0) {
    std::string text = BajtyNaText(FHodnota);
    PredejHodnotu(i, text);
  } else if (posledniHodnota) {
    UlozHodnotu(i, FHodnota);
  } else {
    PredejHodnotu(i, FHodnota);
  }
}

bool TPrenasecZeStandarduData::NactiCelyRadek(bool& obsah) {
  const int posledni = FPocetHodnotHlavicky - 1;
  if (posledni < 0 || FOddelovac < 0 || FOddelovac == '\r' || FOddelovac == '\n' || FIBuf >= FnactBuf) return false;
  const char* const zacatek = FBuf.data() + FIBuf;
  const auto zbyva = static_cast<std::size_t>(FnactBuf - FIBuf);
  const auto* lf = static_cast<const char*>(std::memchr(zacatek, '\n', zbyva));
  if (lf == nullptr || lf == zacatek || lf[-1] != '\r') return false;
  // The values and separators of the line, without its CR LF; a line that could hold a value cut at
  // its maximal length is read the long way.
  const auto delka = static_cast<std::size_t>(lf - 1 - zacatek);
  if (delka >= static_cast<std::size_t>(kMaxDelkaHodnoty)) return false;
  const auto oddelovac = static_cast<unsigned char>(FOddelovac);
  // The line looked at in runs of at most 255 bytes, counted in bytes, so that the loop goes over many
  // bytes at a time.
  std::size_t oddelovacu = 0;
  unsigned char bajtyRadku = 0, cr = 0, neprazdny = 0;
  for (std::size_t od = 0; od < delka;) {
    const std::size_t kus = std::min<std::size_t>(delka - od, 255);
    const auto* b = reinterpret_cast<const unsigned char*>(zacatek + od);
    unsigned char vKusu = 0;
    for (std::size_t k = 0; k < kus; ++k) {
      const unsigned char c = b[k];
      vKusu = static_cast<unsigned char>(vKusu + (c == oddelovac));
      bajtyRadku |= c;
      // A CR or a NUL byte sends the row the long way.
      cr |= static_cast<unsigned char>(c == '\r' || c == 0);
      neprazdny |= static_cast<unsigned char>(c != ' ' && c != oddelovac);
    }
    oddelovacu += vKusu;
    od += kus;
  }
  // Another line end or a NUL byte inside, or a value too few or too many: the long way tells the
  // row's faults.
  if (cr != 0 || oddelovacu != static_cast<std::size_t>(posledni)) return false;
  obsah = neprazdny != 0;
  const bool ascii = (bajtyRadku & 0x80) == 0;
  if (!ascii && FDekodovane.size() < static_cast<std::size_t>(posledni)) FDekodovane.resize(static_cast<std::size_t>(posledni));
  const char* p = zacatek;
  const char* const konec = zacatek + delka;
  // The carrier's values, looked up again after anything but a plain value took a value.
  const framework::TSuperList* radky = FNosicHlavicka->Elements();
  for (int i = 0; i <= posledni; ++i) {
    // The value's end, and its bytes taken together where the row has a non-ASCII one.
    const char* q = p;
    unsigned char bajty = 0;
    if (i == posledni) {
      q = konec;
      if (!ascii)
        for (const char* b = p; b < q; ++b) bajty |= static_cast<unsigned char>(*b);
    } else if (ascii) {
      while (static_cast<unsigned char>(*q) != oddelovac) ++q;
    } else {
      for (; static_cast<unsigned char>(*q) != oddelovac; ++q) bajty |= static_cast<unsigned char>(*q);
    }
    const auto n = static_cast<std::size_t>(q - p);
    // The row's last value goes to the reader's own buffer, so that its bytes stay for the text read
    // last; any other value straight into its column's plain value, where there is one.
    framework::TStringElement* cil = i < posledni ? HodnotaMezi(radky, i) : nullptr;
    if (cil != nullptr && (bajty & 0x80) != 0) {
      // A column's text repeats on the rows of a stand, a group or the whole file: the text decoded
      // from the same bytes before is taken again.
      TDekodovana& d = FDekodovane[static_cast<std::size_t>(i)];
      const std::string_view prectene(p, n);
      if (!d.Plati || d.Bajty != prectene) {
        d.Text = BajtyNaText(prectene);
        d.Bajty.assign(prectene);
        d.Plati = true;
      }
      cil->HodnotaKPrepsani() = d.Text;
    } else {
      std::string& hodnota = cil != nullptr ? cil->HodnotaKPrepsani() : FHodnota;
      hodnota.clear();
      hodnota.append(p, n);
      // An ASCII value read into its plain value is where it belongs already.
      if (cil == nullptr) {
        UlozPrectenou(i, nullptr, bajty, i == posledni);
        radky = FNosicHlavicka->Elements();
      }
    }
    p = q + 1;
  }
  // The reading ends on the line feed after the last value's CR, as the character read last.
  FIBuf = lf + 1 - FBuf.data();
  FCtenyChar = '\n';
  return true;
}

std::vector<std::int32_t> TPrenasecZeStandarduData::RadkyZaPoctem() {
  std::vector<std::int32_t> radky;
  std::int32_t cislo = std::max(FPocetDatovychRadku, 0);
  bool radek = false;   // a line has begun
  bool obsah = false;   // it holds more than blanks
  for (;;) {
    nactiFCtenyChar();
    if (ZaKoncemSouboru()) break;
    if (FCtenyChar == '\n') {
      ++cislo;
      if (obsah) radky.push_back(cislo);
      radek = obsah = false;
      continue;
    }
    radek = true;
    obsah = obsah || (FCtenyChar != '\r' && FCtenyChar != ' ');
  }
  if (radek && obsah) radky.push_back(cislo + 1);
  return radky;
}

void OhlasNulovyBajt(const std::string& soubor, std::int32_t radek, const std::string& sloupec, bool mezerou) {
  // The row read is named, not the row a caller may be working on while it reads the next one.
  const ui::TRowPlace misto(soubor, radek);
  ui::ReportRowMessage("NulovyBajt", "Sloupec \"" + sloupec + "\": hodnota obsahuje nulový bajt (NUL), " +
                                         (mezerou ? "ten je nahrazen mezerou." : "zůstává prázdná."));
}

bool TPrenasecZeStandarduData::VyprazdniNulovou(int i, std::string& hodnota) {
  const std::string sloupec = FNosicHlavicka->GetNameAtIndex(i);
  // A column's value repeats on the rows of a stand, a group or the whole file (the unit's columns):
  // the same value is named once, at its first row, and a row read again is not named twice.
  const bool poprve = !FTicho && FNuloveHodnoty.emplace(i, hodnota).second;
  const bool volny = NulovyBajtNaMezeru(hodnota, sloupec);
  if (poprve) OhlasNulovyBajt(FJmenoSouboru, FCisloNactenehoRadku, sloupec, volny);
  return volny;
}

void TPrenasecZeStandarduData::UlozHodnotu(int i, const std::string& hodnota) {
  // The carrier's lines are the plain string values it made for the header: those are set straight,
  // anything else through the list.
  if (framework::TStringElement* e = HodnotaNosice(i)) e->SetAsString(hodnota);
  else FNosicHlavicka->PutString(i, hodnota);
}

void TPrenasecZeStandarduData::PredejHodnotu(int i, std::string& hodnota) {
  if (framework::TStringElement* e = HodnotaNosice(i)) e->PrevezmiHodnotu(std::move(hodnota));
  else FNosicHlavicka->PutString(i, hodnota);
}

void TPrenasecZeStandarduData::ZaznamenejVadu(const std::string& text) {
  // A file shifted early would repeat the same text for every row: keep the first ones.
  constexpr std::size_t kNejvyse = 1000;
  if (FVady.size() < kNejvyse) FVady.push_back(text);
}

void TPrenasecZeStandarduData::OhlasVady() const {
  if (FVady.empty()) return;
  // Every recorded row is in the log window; the message names the first ones.
  for (const std::string& vada : FVady) ui::Ui().Log(vada);
  constexpr std::size_t kVZprave = 20;
  std::string text = "Soubor \"" + FJmenoSouboru + "\" má chybné řádky (" + std::to_string(FVady.size()) + "):";
  for (std::size_t i = 0; i < FVady.size() && i < kVZprave; ++i) text += "\n" + FVady[i];
  if (FVady.size() > kVZprave) text += "\n…";
  ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
}

std::int32_t TPrenasecZeStandarduData::GetCisloOddeleni() const {
  if (Konec()) return 32000;
  const int i = PoradiHodnotyVListu[kSlotODD];
  if (i < 0) return 0;
  return CeleDesitkoveCislo(FNosicHlavicka->GetString(i)).value_or(0);
}

std::string TPrenasecZeStandarduData::GetStringPodleHodnotyVListu(int slot) const {
  if (slot < 0 || slot >= kPocetSlotu) return {};
  const int i = PoradiHodnotyVListu[static_cast<std::size_t>(slot)];
  return i < 0 ? std::string() : FNosicHlavicka->GetString(i);
}

void TPrenasecZeStandarduData::PridejHodnotuVListu(std::string& out, int slot) const {
  if (slot < 0 || slot >= kPocetSlotu) return;
  const int i = PoradiHodnotyVListu[static_cast<std::size_t>(slot)];
  if (i < 0) return;
  if (const framework::TStringElement* e = HodnotaNosice(i)) out += e->Hodnota();
  else out += FNosicHlavicka->GetString(i);
}

int TPrenasecZeStandarduData::GetPoradiHodnotyVListu(int slot) const {
  return slot < 0 || slot >= kPocetSlotu ? -1 : PoradiHodnotyVListu[static_cast<std::size_t>(slot)];
}

}  // namespace dozizi::forestunit::exchange
