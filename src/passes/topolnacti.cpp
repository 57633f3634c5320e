// topolnacti.cpp — the search for the GIS area table of a compartment.
#include "passes/topolnacti.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <tuple>

#include "common/dotazf1.h"
#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/output/czechcodepage.h"
#include "framework/textroutines.h"
#include "platform/db/dbasetable.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace fs = std::filesystem;

TPrepinaceTopolu& PrepinaceTopolu() {
  static TPrepinaceTopolu p;
  return p;
}

bool StejneBezMezer(std::string_view a, std::string_view b) {
  // Compared in place while both texts are ASCII: blanks skipped, letters folded. A difference met
  // before any other byte decides, as does the end of one text (the other's rest, blanks removed,
  // makes its folded text longer); at the first non-ASCII byte the texts are compared folded whole.
  const auto velke = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[j]) >= 0x80)
      return sys::Upper(common::BezMezer(a)) == sys::Upper(common::BezMezer(b));
    if (velke(a[i]) != velke(b[j])) return false;
    ++i;
    ++j;
  }
}

int TRadkyTabulky::Index(const std::string& jmeno) const {
  for (std::size_t i = 0; i < Sloupce.size(); ++i)
    if (StejneBezMezer(Sloupce[i], jmeno)) return static_cast<int>(i);
  return -1;
}

std::string TRadkyTabulky::Hodnota(const std::string& sloupec) const { return HodnotaNa(Index(sloupec)); }

std::string TRadkyTabulky::HodnotaNa(int i) const {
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

fs::path SouborIniTopolu() { return sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"); }

std::string OrezTopol(std::string s) {
  while (!s.empty() && (s.back() == ' ')) s.pop_back();
  std::size_t z = 0;
  while (z < s.size() && s[z] == ' ') ++z;
  return s.substr(z);
}

// The folder of a remembered path: the text before its last "\" or "/".
std::string SlozkaPredPoslednim(const std::string& cesta) {
  const std::size_t i = cesta.find_last_of("\\/");
  return i == std::string::npos ? std::string() : cesta.substr(0, i);
}

}  // namespace

namespace {

// The rows of the last table read, by compartment: a load asks for every compartment of a store in
// turn, and reading the whole table for each would make the load quadratic. The table is read again
// when its file changes.
// The rows of one compartment are held as one run of text, value after value, and the end of each
// value in it: a unit's table kept this way takes about the memory of its file, not a string object
// for each of its values.
struct TRadkyOddeleni {
  std::string Texty;
  std::vector<std::uint32_t> Konce;   // the end of each value in Texty, row after row
  std::string_view Hodnota(std::size_t radek, std::size_t sloupec, std::size_t sloupcu) const {
    const std::size_t i = radek * sloupcu + sloupec;
    const std::size_t od = i == 0 ? 0 : Konce[i - 1];
    return std::string_view(Texty).substr(od, Konce[i] - od);
  }
};

struct TTabulkaVPameti {
  fs::path Soubor;
  fs::file_time_type Cas{};
  std::uintmax_t Velikost = 0;
  std::vector<std::string> Sloupce;
  std::map<int, TRadkyOddeleni> PodleOddeleni;
};

// Whether the texts of a dBase table without a language-driver byte are in code page 852 rather than
// 1250: the rows are read raw until one whose text columns the two code pages read differently; the
// answer is that of its last such column. A table where nothing tells them apart is 1250, and one whose
// header names its code page is read by that.
bool JeDbfVCp852(const fs::path& soubor) {
  std::ifstream f(soubor, std::ios::binary);
  unsigned char hlava[32];
  if (!f.read(reinterpret_cast<char*>(hlava), 32)) return false;
  if (db::CodePageOfLdid(hlava[29])) return false;
  const std::uint32_t pocet = hlava[4] | (hlava[5] << 8) | (hlava[6] << 16) | (static_cast<std::uint32_t>(hlava[7]) << 24);
  const std::size_t delkaHlavy = hlava[8] | (hlava[9] << 8), delkaZaznamu = hlava[10] | (hlava[11] << 8);
  struct TPole {
    std::size_t Od, Delka;
  };
  std::vector<TPole> texty;
  std::size_t od = 1;   // the deletion flag first
  for (std::size_t pos = 32; pos + 32 <= delkaHlavy; pos += 32) {
    unsigned char d[32];
    if (!f.read(reinterpret_cast<char*>(d), 32) || d[0] == 0x0D) break;
    if (d[11] == 'C') texty.push_back({od, d[16]});
    od += d[16];
  }
  f.seekg(static_cast<std::streamoff>(delkaHlavy));
  std::string zaznam(delkaZaznamu, '\0');
  for (std::uint32_t i = 0; i < pocet && delkaZaznamu > 0 && f.read(zaznam.data(), static_cast<std::streamsize>(delkaZaznamu)); ++i) {
    bool rozhodnuto = false, verdikt = false;
    for (const TPole& t : texty) {
      if (t.Od + t.Delka > zaznam.size()) continue;
      const std::string_view hodnota(zaznam.data() + t.Od, t.Delka);
      const bool cp1250 = framework::IsCp1250CzechText(hodnota), cp852 = framework::IsCp852CzechText(hodnota);
      if (cp1250 != cp852) {
        rozhodnuto = true;
        verdikt = cp852;
      }
    }
    if (rozhodnuto) return verdikt;
  }
  return false;
}

const TTabulkaVPameti& TabulkaTopolu(const fs::path& soubor) {
  static TTabulkaVPameti t;
  std::error_code ec;
  const fs::file_time_type cas = fs::last_write_time(soubor, ec);
  const std::uintmax_t velikost = ec ? 0 : fs::file_size(soubor, ec);
  if (!ec && t.Soubor == soubor && t.Cas == cas && t.Velikost == velikost) return t;
  t = {};
  db::TSession session;
  if (JeDbfVCp852(soubor)) session.DefaultCodePage = sys::TCodePage::Cp852;
  db::TTable tb(session);
  tb.SetTableName(soubor.string());
  tb.ReadOnlyTable = true;
  tb.Open();
  TRadkyTabulky hlavicka;
  for (int i = 0; i < tb.FieldCount(); ++i) hlavicka.Sloupce.push_back(tb.Fields(i).FieldName());
  const int iOdd = hlavicka.Index("ODDELENI");
  for (tb.First(); iOdd >= 0 && !tb.Eof(); tb.Next()) {
    const std::string text = OrezTopol(tb.Fields(iOdd).AsString());
    if (text.empty()) continue;
    const double v = framework::StrToFloatAnySep(text);
    if (std::fabs(v - std::nearbyint(v)) > 1e-9 || std::fabs(v) > 2e9) continue;
    TRadkyOddeleni& radky = t.PodleOddeleni[static_cast<int>(std::nearbyint(v))];
    for (int i = 0; i < tb.FieldCount(); ++i) {
      radky.Texty += tb.Fields(i).AsString();
      radky.Konce.push_back(static_cast<std::uint32_t>(radky.Texty.size()));
    }
  }
  // Each compartment's rows are kept ordered as a search returns them (by DILEC, POROST, SKUPINA
  // without the blanks around them, rows of one key in table order), so that a search only picks.
  const std::size_t sloupcu = hlavicka.Sloupce.size();
  const int iDil = hlavicka.Index("DILEC"), iPor = hlavicka.Index("POROST"), iSk = hlavicka.Index("SKUPINA");
  for (auto& oddeleni : t.PodleOddeleni) {
    TRadkyOddeleni& radky = oddeleni.second;
    const std::size_t pocet = sloupcu > 0 ? radky.Konce.size() / sloupcu : 0;
    using TKlic = std::tuple<std::string, std::string, std::string>;
    std::vector<std::pair<TKlic, std::size_t>> poradi;
    poradi.reserve(pocet);
    for (std::size_t radek = 0; radek < pocet; ++radek) {
      const auto text = [&](int i) {
        return i < 0 ? std::string() : OrezTopol(std::string(radky.Hodnota(radek, static_cast<std::size_t>(i), sloupcu)));
      };
      poradi.emplace_back(TKlic(text(iDil), text(iPor), text(iSk)), radek);
    }
    std::stable_sort(poradi.begin(), poradi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TRadkyOddeleni serazene;
    serazene.Texty.reserve(radky.Texty.size());
    serazene.Konce.reserve(radky.Konce.size());
    for (const auto& [klic, radek] : poradi)
      for (std::size_t i = 0; i < sloupcu; ++i) {
        serazene.Texty += radky.Hodnota(radek, i, sloupcu);
        serazene.Konce.push_back(static_cast<std::uint32_t>(serazene.Texty.size()));
      }
    radky = std::move(serazene);
  }
  tb.Close();
  t.Sloupce = hlavicka.Sloupce;
  t.Soubor = soubor;
  t.Cas = cas;
  t.Velikost = velikost;
  return t;
}

}  // namespace

namespace {

// The file a table path names, found whatever the case of its name. A load asks for the same path for
// every compartment; when only the file name's case differs, the folder is searched again only after
// its entries have changed (its modification time) or the file found is gone.
fs::path SouborTabulky(const std::string& soubor) {
  struct TNalezeny {
    fs::path Hledany, Nalezeny;
    fs::file_time_type CasSlozky{};
  };
  static TNalezeny posledni;
  const fs::path hledany = sys::NativePath(soubor);
  std::error_code ec;
  if (hledany.empty() || fs::exists(hledany, ec)) return hledany;
  const fs::path slozka = hledany.parent_path();
  const fs::file_time_type cas = fs::last_write_time(slozka, ec);
  const bool casZnam = !ec;
  if (casZnam && !posledni.Nalezeny.empty() && posledni.Hledany == hledany && cas == posledni.CasSlozky &&
      fs::exists(posledni.Nalezeny, ec))
    return posledni.Nalezeny;
  fs::path nalezeny = sys::FindNoCase(hledany);
  if (casZnam && nalezeny.parent_path() == slozka && fs::exists(nalezeny, ec))
    posledni = {hledany, nalezeny, cas};
  else
    posledni = {};
  return nalezeny;
}

}  // namespace

TRadkyTabulky NactiRadkyOddeleni(const std::string& soubor, int ODD, const std::string& DIL, const std::string& POR,
                                 const std::string& PSK, TKolikNacist KolikNacist) {
  const TTabulkaVPameti& t = TabulkaTopolu(SouborTabulky(soubor));
  TRadkyTabulky r;
  r.Sloupce = t.Sloupce;
  const int iDil = r.Index("DILEC"), iPor = r.Index("POROST"), iSk = r.Index("SKUPINA");
  const std::string psk = common::BezMezer(PSK);
  const std::size_t sloupcu = t.Sloupce.size();
  const auto it = t.PodleOddeleni.find(ODD);
  const TRadkyOddeleni* radky = it != t.PodleOddeleni.end() ? &it->second : nullptr;
  const std::size_t pocet = radky != nullptr && sloupcu > 0 ? radky->Konce.size() / sloupcu : 0;
  // The rows are held in the order returned: those of the part asked for are picked in it.
  r.Radky.reserve(pocet);
  for (std::size_t radek = 0; radek < pocet; ++radek) {
    const auto text = [&](int i) {
      return i < 0 ? std::string() : OrezTopol(std::string(radky->Hodnota(radek, static_cast<std::size_t>(i), sloupcu)));
    };
    if (KolikNacist != TKolikNacist::nacOddeleni && text(iDil) != DIL) continue;
    if ((KolikNacist == TKolikNacist::nacPorost || KolikNacist == TKolikNacist::NacSkupinu) && text(iPor) != POR) continue;
    if (KolikNacist == TKolikNacist::NacSkupinu && text(iSk) != psk) continue;
    std::vector<std::string>& hodnoty = r.Radky.emplace_back();
    hodnoty.reserve(sloupcu);
    for (std::size_t s = 0; s < sloupcu; ++s) hodnoty.emplace_back(radky->Hodnota(radek, s, sloupcu));
  }
  r.Otevrena = true;
  return r;
}

void tTopolNacti::JedenPokus(bool p0135, int ODD, const std::string& DIL, const std::string& POR,
                             const std::string& PSK, bool ZeptejSe, TKolikNacist KolikNacist) {
  JeOK = 0;
  const std::string jmeno = p0135 ? "P0135" : "P0110";
  const std::string caption = "Vyhledej " + jmeno + ".DBF ve které je oddělení " + std::to_string(ODD) + " .";
  // Read once: the table found is written back into the same file below.
  sys::TIniFile ini(SouborIniTopolu());
  topAdr = ini.ReadString("DATABASE", "TOPOL", p0135 ? "C:\\qzd" : "C:\\");
  std::string slozka = SlozkaPredPoslednim(topAdr);
  if (slozka.empty()) slozka = "C:";
  std::optional<std::string> zvolena;
  const bool ukazat = ZeptejSe && !(p0135 && PrepinaceTopolu().NeVsemP0135);
  if (ukazat) {
    const std::string soubor =
        common::VyhledejSoubor(slozka, caption, jmeno + ".DBF", common::TUkazstGrmZdr::ukazZdroje);
    if (!soubor.empty() && soubor != ui::kNicSeNevybralo) zvolena = sys::NativePath(soubor).parent_path().string();
  } else {
    zvolena = sys::NativePath(slozka).string();
  }
  if (!zvolena) {
    Koncime = true;
    return;
  }
  topAdr = (fs::path(*zvolena) / (jmeno + ".dbf")).string();
  TRadkyTabulky& q = p0135 ? Q_P0135 : Q_P0110;
  q.Zavri();
  try {
    q = NactiRadkyOddeleni(topAdr, ODD, DIL, POR, PSK, p0135 ? TKolikNacist::nacOddeleni : KolikNacist);
    if (!q.MaSloupec("PLOCHA") && !q.MaSloupec("VYMERA")) JeOK = 2;
    if (!q.MaSloupec("CISLO")) JeOK = 4;
    q.First();
    if (q.Eof()) JeOK = 3;
    ini.WriteString("DATABASE", "TOPOL", topAdr);
    common::UlozNastaveni(ini);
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
      PrepinaceTopolu().PtatSeNaChybejiciOddeleni = false;
      JeOK = 0;
      odpoved = true;
    }
    Koncime = !odpoved;
  } while (JeOK != 0 && !Koncime);
  return !Koncime;
}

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
