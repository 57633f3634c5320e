// topolnacti.cpp — the search for the GIS area table of a compartment.
#include "passes/topolnacti.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>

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

// The text without the blanks around it, as a search compares DILEC, POROST and SKUPINA.
std::string_view OrezanyPohled(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}
std::string OrezTopol(std::string_view s) { return std::string(OrezanyPohled(s)); }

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
// The rows kept are held as one run of bytes for the whole table, compartment after compartment and
// each compartment's rows in the order a search returns them: each value as its length (seven bits a
// byte, the lowest first) and its bytes. A unit's table kept this way takes less memory than its file,
// with no object or end offset for each value and none for each compartment but its place in the run.
struct TOddeleniTabulky {
  int Oddeleni = 0;
  std::size_t Od = 0;        // the first byte of its rows in Hodnoty
  std::size_t Radku = 0;
};

struct TTabulkaVPameti {
  fs::path Soubor;
  fs::file_time_type Cas{};
  std::uintmax_t Velikost = 0;
  std::vector<std::string> Sloupce;
  std::string Hodnoty;
  std::vector<TOddeleniTabulky> Oddeleni;   // ordered by the compartment's number
};

void PridejHodnotu(std::string& kam, std::string_view hodnota) {
  std::size_t n = hodnota.size();
  while (n >= 0x80) {
    kam += static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  kam += static_cast<char>(n);
  kam += hodnota;
}

// The next value of a row kept as above, from `p` on; `p` passes it.
std::string_view VezmiHodnotu(const char*& p) {
  std::size_t n = 0;
  for (int posun = 0;; posun += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    n |= static_cast<std::size_t>(b & 0x7F) << posun;
    if ((b & 0x80) == 0) break;
  }
  const std::string_view h(p, n);
  p += n;
  return h;
}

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
  // The rows kept in table order first, each with its compartment and its place in `radky`.
  struct TRadek {
    int Oddeleni;
    std::uint32_t Delka;
    std::size_t Od;
  };
  std::string radky;
  std::vector<TRadek> poradi;
  for (tb.First(); iOdd >= 0 && !tb.Eof(); tb.Next()) {
    const std::string text = OrezTopol(tb.Fields(iOdd).AsString());
    if (text.empty()) continue;
    const double v = framework::StrToFloatAnySep(text);
    if (std::fabs(v - std::nearbyint(v)) > 1e-9 || std::fabs(v) > 2e9) continue;
    const std::size_t od = radky.size();
    for (int i = 0; i < tb.FieldCount(); ++i) PridejHodnotu(radky, tb.Fields(i).AsString());
    poradi.push_back({static_cast<int>(std::nearbyint(v)), static_cast<std::uint32_t>(radky.size() - od), od});
  }
  tb.Close();
  // Ordered by compartment, and each compartment's rows as a search returns them (by DILEC, POROST,
  // SKUPINA without the blanks around them, rows of one key in table order), so that a search only
  // picks.
  const int iDil = hlavicka.Index("DILEC"), iPor = hlavicka.Index("POROST"), iSk = hlavicka.Index("SKUPINA");
  using TKlic = std::array<std::string_view, 3>;
  // The values up to the last key column are read; those after it are not needed.
  const int posledni = std::max({iDil, iPor, iSk});
  const auto klic = [&](const TRadek& r) {
    TKlic k;
    const char* p = radky.data() + r.Od;
    for (int i = 0; i <= posledni; ++i) {
      const std::string_view h = VezmiHodnotu(p);
      if (i == iDil) k[0] = OrezanyPohled(h);
      if (i == iPor) k[1] = OrezanyPohled(h);
      if (i == iSk) k[2] = OrezanyPohled(h);
    }
    return k;
  };
  std::stable_sort(poradi.begin(), poradi.end(), [&](const TRadek& a, const TRadek& b) {
    if (a.Oddeleni != b.Oddeleni) return a.Oddeleni < b.Oddeleni;
    return klic(a) < klic(b);
  });
  t.Hodnoty.reserve(radky.size());
  for (const TRadek& r : poradi) {
    if (t.Oddeleni.empty() || t.Oddeleni.back().Oddeleni != r.Oddeleni) t.Oddeleni.push_back({r.Oddeleni, t.Hodnoty.size(), 0});
    ++t.Oddeleni.back().Radku;
    t.Hodnoty.append(radky, r.Od, r.Delka);
  }
  t.Oddeleni.shrink_to_fit();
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
  const auto it = std::lower_bound(t.Oddeleni.begin(), t.Oddeleni.end(), ODD,
                                   [](const TOddeleniTabulky& o, int odd) { return o.Oddeleni < odd; });
  const bool je = it != t.Oddeleni.end() && it->Oddeleni == ODD;
  const std::size_t pocet = je ? it->Radku : 0;
  const char* p = je ? t.Hodnoty.data() + it->Od : nullptr;
  // The rows are held in the order returned: those of the part asked for are picked in it.
  r.Radky.reserve(pocet);
  std::vector<std::string_view> radek(sloupcu);
  for (std::size_t n = 0; n < pocet; ++n) {
    for (std::size_t s = 0; s < sloupcu; ++s) radek[s] = VezmiHodnotu(p);
    const auto text = [&](int i) { return i < 0 ? std::string_view() : OrezanyPohled(radek[static_cast<std::size_t>(i)]); };
    if (KolikNacist != TKolikNacist::nacOddeleni && text(iDil) != DIL) continue;
    if ((KolikNacist == TKolikNacist::nacPorost || KolikNacist == TKolikNacist::NacSkupinu) && text(iPor) != POR) continue;
    if (KolikNacist == TKolikNacist::NacSkupinu && text(iSk) != psk) continue;
    std::vector<std::string>& hodnoty = r.Radky.emplace_back();
    hodnoty.reserve(sloupcu);
    for (std::size_t s = 0; s < sloupcu; ++s) hodnoty.emplace_back(radek[s]);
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
