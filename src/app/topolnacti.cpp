// topolnacti.cpp — the search for the GIS area table of a compartment.
#include "app/topolnacti.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace fs = std::filesystem;

// One set of switches for the whole process: a choice not to be asked again, made in one search,
// holds for later tTopolNacti objects too.
TPrepinaceTopolu& PrepinaceTopolu() {
  static TPrepinaceTopolu p;
  return p;
}

int TRadkyTabulky::Index(const std::string& jmeno) const {
  const std::string hledane = sys::Upper(common::BezMezer(jmeno));
  for (std::size_t i = 0; i < Sloupce.size(); ++i)
    if (sys::Upper(common::BezMezer(Sloupce[i])) == hledane) return static_cast<int>(i);
  return -1;
}

std::string TRadkyTabulky::Hodnota(const std::string& sloupec) const {
  const int i = Index(sloupec);
  // A missing column and a position past the last row both give an empty text, which the caller
  // cannot tell from an empty cell.
  if (i < 0 || Eof()) return {};
  return Radky[FPozice][static_cast<std::size_t>(i)];
}

void TRadkyTabulky::Zavri() {
  Sloupce.clear();
  Radky.clear();
  Otevrena = false;
  FPozice = 0;
}

namespace {

fs::path SouborIni() { return sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"); }

std::string Orez(std::string s) {
  while (!s.empty() && (s.back() == ' ')) s.pop_back();
  std::size_t z = 0;
  while (z < s.size() && s[z] == ' ') ++z;
  return s.substr(z);
}

// A compartment number read from the table's text: whole numbers, also when stored as "12.0".
bool JeOddeleni(const std::string& hodnota, int odd) {
  const std::string t = Orez(hodnota);
  // A blank cell must not pass for compartment 0.
  if (t.empty()) return false;
  const double v = framework::StrToFloatAnySep(t);
  return std::fabs(v - odd) < 1e-9;
}

// The folder of a remembered path: the text before its last "\" or "/".
std::string SlozkaPredPoslednim(const std::string& cesta) {
  const std::size_t i = cesta.find_last_of("\\/");
  return i == std::string::npos ? std::string() : cesta.substr(0, i);
}

}  // namespace

TRadkyTabulky NactiRadkyOddeleni(const std::string& soubor, int ODD, const std::string& DIL, const std::string& POR,
                                 const std::string& PSK, TKolikNacist KolikNacist) {
  db::TSession session;
  db::TTable t(session);
  t.SetTableName(sys::FindNoCase(sys::NativePath(soubor)).string());
  t.ReadOnlyTable = true;
  t.Open();
  TRadkyTabulky r;
  for (int i = 0; i < t.FieldCount(); ++i) r.Sloupce.push_back(t.Fields(i).FieldName());
  // A column not found stays -1. Without ODDELENI no row passes, so the result is empty; the other
  // three then read as empty text, which matches an empty wanted value.
  const int iOdd = r.Index("ODDELENI"), iDil = r.Index("DILEC"), iPor = r.Index("POROST"), iSk = r.Index("SKUPINA");
  const auto text = [&](int i) { return i < 0 ? std::string() : Orez(t.Fields(i).AsString()); };
  const std::string psk = common::BezMezer(PSK);
  for (t.First(); !t.Eof(); t.Next()) {
    if (iOdd < 0 || !JeOddeleni(t.Fields(iOdd).AsString(), ODD)) continue;
    // Each finer level adds a condition to the one before. DIL and POR are compared as passed,
    // against trimmed cells, so outer spaces in them would match nothing.
    if (KolikNacist != TKolikNacist::nacOddeleni && text(iDil) != DIL) continue;
    if ((KolikNacist == TKolikNacist::nacPorost || KolikNacist == TKolikNacist::NacSkupinu) && text(iPor) != POR) continue;
    if (KolikNacist == TKolikNacist::NacSkupinu && text(iSk) != psk) continue;
    std::vector<std::string> radek;
    for (int i = 0; i < t.FieldCount(); ++i) radek.push_back(t.Fields(i).AsString());
    r.Radky.push_back(std::move(radek));
  }
  t.Close();
  const auto klic = [&](const std::vector<std::string>& radek) {
    const auto k = [&](int i) { return i < 0 ? std::string() : Orez(radek[static_cast<std::size_t>(i)]); };
    return std::tuple(k(iDil), k(iPor), k(iSk));
  };
  // Keys compare as text, so "10" comes before "2"; rows with equal keys stay in table order
  // because the sort is stable.
  std::stable_sort(r.Radky.begin(), r.Radky.end(),
                   [&](const auto& a, const auto& b) { return klic(a) < klic(b); });
  r.Otevrena = true;
  return r;
}

// Makes one attempt and leaves its outcome in JeOK (0 read, 1 an exception, 2 no area column, 3 no
// row of the compartment, 4 no CISLO column), the path tried in topAdr, and Koncime set when the
// user cancels the picker. Callers test Koncime first, since a cancel leaves JeOK at 0.
void tTopolNacti::JedenPokus(bool p0135, int ODD, const std::string& DIL, const std::string& POR,
                             const std::string& PSK, bool ZeptejSe, TKolikNacist KolikNacist) {
  JeOK = 0;
  const std::string jmeno = p0135 ? "P0135" : "P0110";
  const std::string caption = "Vyhledej " + jmeno + ".DBF ve které je oddělení " + std::to_string(ODD) + " .";
  {
    const sys::TIniFile ini(SouborIni());
    // P0110 and P0135 share the TOPOL key, so the folder found for one is offered for the other.
    topAdr = ini.ReadString("DATABASE", "TOPOL", p0135 ? "C:\\qzd" : "C:\\");
  }
  std::string slozka = SlozkaPredPoslednim(topAdr);
  if (slozka.empty()) slozka = "C:";
  std::optional<std::string> zvolena;
  const bool ukazat = ZeptejSe && !(p0135 && PrepinaceTopolu().NeVsemP0135);
  if (ukazat) {
    const std::optional<std::string> soubor =
        ui::Ui().ChooseFile(caption, sys::NativePath(slozka).string(), {{jmeno + ".DBF", jmeno + ".DBF"}}, false);
    if (soubor) zvolena = fs::path(*soubor).parent_path().string();
  } else {
    zvolena = sys::NativePath(slozka).string();
  }
  if (!zvolena) {
    Koncime = true;
    return;
  }
  // Of the picked file just the folder counts; the name is put back as "P0110.dbf" or "P0135.dbf".
  topAdr = (fs::path(*zvolena) / (jmeno + ".dbf")).string();
  TRadkyTabulky& q = p0135 ? Q_P0135 : Q_P0110;
  q.Zavri();
  try {
    q = NactiRadkyOddeleni(topAdr, ODD, DIL, POR, PSK, p0135 ? TKolikNacist::nacOddeleni : KolikNacist);
    // The checks overwrite one another, so the last that applies is reported: a table with neither
    // CISLO nor rows gives 3, not 4.
    if (!q.MaSloupec("PLOCHA") && !q.MaSloupec("VYMERA")) JeOK = 2;
    if (!q.MaSloupec("CISLO")) JeOK = 4;
    q.First();
    if (q.Eof()) JeOK = 3;
    // Reached with codes 2 to 4 as well: a table that opened is remembered even if it did not
    // serve. A failed load jumps to the handler and leaves the setting alone.
    sys::TIniFile ini(SouborIni());
    ini.WriteString("DATABASE", "TOPOL", topAdr);
    ini.Save();
  } catch (const std::exception&) {
    JeOK = 1;
  }
}

namespace {

std::string TextKodu(int kod, const std::string& cesta, int odd) {
  const std::string c = "\"" + cesta + "\"";
  switch (kod) {
    case 1: return "Z tabulku výměr z topolu " + c + " nelze otevřít.";
    case 2: return "V tabulce výměr z topolu " + c + " chybí plocha.";
    case 3: return "V tabulce výměr z topolu " + c + " není oddělení " + std::to_string(odd) + " .";
    default: return "V tabulce výměr z topolu " + c + " chybí kolonka číslo plochy. ";
  }
}

constexpr const char* kJinaTabulka = "Vyhledat jinou tabulku výměr?";

}  // namespace

// In this do-while, continue jumps to the condition, so a JeOK of 0 ends the loop. True may also
// come with Q_P0110 empty, when a missing compartment is accepted; AdresarTopolu is then not
// updated.
bool tTopolNacti::VyhledejP0110(int ODD, const std::string& DIL, const std::string& POR, const std::string& PSK,
                                bool ZeptejSe, TKolikNacist KolikNacist) {
  do {
    Koncime = false;
    JedenPokus(false, ODD, DIL, POR, PSK, ZeptejSe, KolikNacist);
    if (Koncime) break;
    if (JeOK == 0) {
      AdresarTopolu = topAdr;
      continue;
    }
    // From the second round the picker is shown; retrying the remembered folder silently would
    // fail the same way again.
    ZeptejSe = true;
    if (JeOK == 3 && !PrepinaceTopolu().PtatSeNaChybejiciOddeleni) {
      JeOK = 0;
      continue;
    }
    common::TdotazF1 dotaz;
    dotaz.Label1 = TextKodu(JeOK, topAdr, ODD);
    dotaz.Label2 = kJinaTabulka;
    if (JeOK == 3) dotaz.ButNeVsemVisible = true;
    bool odpoved = dotaz.ShowModal();
    if (JeOK == 3 && !odpoved && dotaz.vsem) {
      // This refusal counts as consent: the missing compartment is accepted now and, with the
      // switch off, later ones are accepted without a question.
      PrepinaceTopolu().PtatSeNaChybejiciOddeleni = false;
      JeOK = 0;
      odpoved = true;
    }
    Koncime = !odpoved;
  } while (JeOK != 0 && !Koncime);
  return !Koncime;
}

// Unlike in VyhledejP0110, a missing compartment is not accepted here: the answer is true only
// when the last attempt ended with JeOK 0.
bool tTopolNacti::VyhledejP0135(int ODD, bool ZeptejSe) {
  do {
    Koncime = false;
    JedenPokus(true, ODD, {}, {}, {}, ZeptejSe, TKolikNacist::nacOddeleni);
    if (Koncime) break;
    if (JeOK == 0) {
      AdresarTopolu = topAdr;
      continue;
    }
    ZeptejSe = true;
    // With this switch set, JedenPokus also skips the picker and tries the remembered folder; a
    // failure then ends the search with false and no question.
    if (PrepinaceTopolu().NeVsemP0135) {
      Koncime = true;
      break;
    }
    common::TdotazF1 dotaz;
    dotaz.Label1 = TextKodu(JeOK, topAdr, ODD);
    dotaz.Label2 = kJinaTabulka;
    dotaz.ButNeVsemVisible = true;
    const bool odpoved = dotaz.ShowModal();
    if (!odpoved && dotaz.vsem) PrepinaceTopolu().NeVsemP0135 = true;
    Koncime = !odpoved;
  } while (JeOK != 0 && !Koncime);
  return !Koncime;
}

}  // namespace dozizi::app
