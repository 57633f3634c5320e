// univstarelhp.cpp — the sequential reader of LHP 160 records (univstarelhp.h).
#include "forestunit/lhp160/univstarelhp.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>

#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/prenasecdata.h"
#include "framework/classinfo.h"
#include "model/levels/popisyporostu.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::lhp160 {

namespace fs = std::filesystem;

namespace {

// The next line of a text source that is not empty, as bytes without its line end (false at the end of
// the text); `cislo` counts the lines read. Lines are ended by CR LF (a bare LF counts too), and a
// Ctrl+Z ends the text as in the old DOS files.
bool DalsiRadekTextu(std::ifstream& text, std::string& bajty, long& cislo) {
  while (true) {
    if (!std::getline(text, bajty)) return false;
    ++cislo;
    if (!bajty.empty() && bajty.back() == '\r') bajty.pop_back();
    const std::size_t ctrlZ = bajty.find('\x1A');
    if (ctrlZ != std::string::npos) {
      bajty.resize(ctrlZ);
      text.setstate(std::ios::eofbit);
      if (bajty.empty()) return false;
    }
    if (!bajty.empty()) return true;
  }
}


// The field lengths of a record, D1 … D65 (they add up to 160).
constexpr std::array<int, kPocetPoli> kDelkyPoli = {
    5, 1, 2, 2, 1, 2, 3, 1, 2, 3, 2, 2, 1, 1, 5, 3, 4, 3, 3, 5, 3, 2, 3, 3, 4, 2, 2, 2, 1, 4, 3, 5, 2,
    2, 2, 2, 1, 2, 4, 5, 3, 4, 2, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 2, 1, 2, 1, 1, 2, 2, 1};

constexpr std::array<int, kPocetPoli + 1> ZacatkyPoli() {
  std::array<int, kPocetPoli + 1> z{};
  z[0] = 0;
  for (int i = 0; i < kPocetPoli; ++i) z[static_cast<std::size_t>(i + 1)] = z[static_cast<std::size_t>(i)] + kDelkyPoli[static_cast<std::size_t>(i)];
  return z;
}
constexpr std::array<int, kPocetPoli + 1> kZacatky = ZacatkyPoli();
static_assert(kZacatky[kPocetPoli] == kDelkaVety, "the fields of a record fill 160 characters");
static_assert(kDelkaSlotuPopisu == model::kZnakuRadkuPopisu + 1 && kPocetSlotuPopisu == model::kRadkuPopisu,
              "one layout of the description record");

const std::string kPrazdny;

// A whole number as a name part of a file: an optional sign, then at least one digit, in range.
bool CeleCislo(std::string_view t, std::int32_t& hodnota) {
  std::size_t i = 0;
  bool zaporne = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) zaporne = t[i++] == '-';
  if (i >= t.size()) return false;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
  }
  hodnota = static_cast<std::int32_t>(zaporne ? -v : v);
  return true;
}

std::string VUvozovkach(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

int ZacatekPole(int n) { return n >= 1 && n <= kPocetPoli ? kZacatky[static_cast<std::size_t>(n - 1)] + 1 : 0; }
int DelkaPole(int n) { return n >= 1 && n <= kPocetPoli ? kDelkyPoli[static_cast<std::size_t>(n - 1)] : 0; }

const std::string& TPopisText::Slot(int i) const {
  return i >= 1 && i <= kPocetSlotuPopisu ? Sloty[static_cast<std::size_t>(i - 1)] : kPrazdny;
}

TPopisText TPopisText::ZBajtu(std::string_view bajty) {
  TPopisText p;
  for (int s = 0; s < kPocetSlotuPopisu; ++s) {
    const std::size_t od = static_cast<std::size_t>(s) * kDelkaSlotuPopisu;
    if (od >= bajty.size()) break;
    p.Sloty[static_cast<std::size_t>(s)] = model::RadekZaznamuPopisu(bajty.substr(od, kDelkaSlotuPopisu));
  }
  return p;
}

bool RozlozJmenoSouboruLHP(std::string_view jmeno, std::int32_t& kodLHC, std::int32_t& cisloCasti) {
  const std::size_t lomitko = jmeno.find_last_of("/\\");
  if (lomitko != std::string_view::npos) jmeno.remove_prefix(lomitko + 1);
  const std::size_t tecka = jmeno.find('.');
  if (tecka == std::string_view::npos) return false;
  std::string_view ocas = jmeno.substr(tecka + 1);
  if (ocas.empty()) return false;
  // The last character (the "V") goes; it may be a letter of several bytes.
  std::size_t konec = ocas.size() - 1;
  while (konec > 0 && (static_cast<unsigned char>(ocas[konec]) & 0xC0) == 0x80) --konec;
  ocas = ocas.substr(0, konec);
  std::int32_t kod = 0;
  std::int32_t cislo = 0;
  if (!CeleCislo(jmeno.substr(0, tecka), kod) || !CeleCislo(ocas, cislo)) return false;
  kodLHC = kod;
  cisloCasti = cislo;
  return true;
}

std::optional<model::TOwPopisTextMN> NactiPopisyTLH(const std::function<void(const std::string&)>& stav) {
  const fs::path soubIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::string slozka;
  {
    sys::TIniFile ini(soubIni);
    slozka = ini.ReadString("DATABASE", "Popisy_TLH", "C:\\");
  }
  std::error_code ec;
  if (!fs::is_directory(sys::FindNoCase(sys::NativePath(slozka)), ec)) slozka = "C:\\";
  const ui::TQuestionKind druh(kOtazkaSouboryTLH);
  const std::vector<std::string> vybrane = common::VyhledejSoubory(
      slozka, "Vyhledej a označ(vymodři) soubory textů v popisu porostů - TLH .", "*.tlh");
  if (vybrane.empty()) return std::nullopt;
  {
    sys::TIniFile ini(soubIni);
    ini.WriteString("DATABASE", "Popisy_TLH", sys::FindNoCase(sys::NativePath(vybrane.front())).parent_path().string());
    common::UlozNastaveni(ini);
  }
  model::TOwPopisTextMN popisy;
  for (const std::string& vybrany : vybrane) {
    const fs::path cesta = sys::FindNoCase(sys::NativePath(vybrany));
    std::ifstream f(cesta, std::ios::binary);
    if (!f.is_open()) {
      ui::Ui().ShowMessage("Nemohu otevřít textový soubor " + VUvozovkach(cesta.string()), ui::TMessageKind::Error);
      continue;
    }
    std::string zaznam(kDelkaPopisu, '\0');
    while (f.read(zaznam.data(), kDelkaPopisu) && f.gcount() == kDelkaPopisu) {
      popisy.NactiZBajtu(zaznam);
      if (stav) stav(popisy.Prvky().back().Radek(1));
    }
    if (f.gcount() > 0)
      ui::ReportRowMessage("lhp160-popis", "Nešel načíst popis file " + VUvozovkach(cesta.string()));
  }
  return popisy;
}

const framework::TMetaClass& TUnivStareLHP::ClassInfo() {
  using C = TUnivStareLHP;
  static const framework::TMetaClass meta = [] {
    framework::TClassBuilder<C> b("TUnivStareLHP", "forestunit");
    for (int n = 1; n <= kPocetPoli; ++n)
      b.String("D" + std::to_string(n), [n](C& c) { return c.D(n); }, [](C&, const std::string&) {});
    b.String("Soubor_LHP", [](C& c) { return c.GetSoubor_LHP(); }, [](C& c, const std::string& v) { c.SetSoubor_LHP(v); })
        .Integer("SeekRad", [](C& c) { return std::int64_t{c.GetSeekRad()}; },
                 [](C& c, std::int64_t v) { c.SetSeekRad(static_cast<std::int32_t>(v)); })
        .Boolean("Eof1", [](C& c) { return c.Eof1(); }, nullptr)
        .Boolean("PopisFileExistuje", [](C& c) { return c.PopisFileExistuje(); }, nullptr);
    return b.Build();
  }();
  return meta;
}

TUnivStareLHP::TUnivStareLHP(db::TSession* session) : FSession(session) {}

TUnivStareLHP::~TUnivStareLHP() {
  try {
    Close();
  } catch (...) {
  }
}

void TUnivStareLHP::SetSoubor_LHP(const std::string& cesta) {
  Close();
  FSoubor_LHP = cesta;
  FVynechaneRadky.clear();
  FNulovaPole.clear();
}

std::string TUnivStareLHP::JmenoPopisu(const std::string& cesta) {
  const std::size_t lomitko = cesta.find_last_of("/\\");
  const std::size_t zacatekJmena = lomitko == std::string::npos ? 0 : lomitko + 1;
  const std::size_t tecka = cesta.find('.', zacatekJmena);
  if (tecka == std::string::npos) return cesta + ".tlh";
  return cesta.substr(0, tecka) + cesta.substr(tecka + 1, 2) + ".tlh";
}

void TUnivStareLHP::Close() {
  if (FTable) {
    FTable->Close();
    FTable.reset();
  }
  if (FTextFil.is_open()) FTextFil.close();
  if (FPopisFile.is_open()) FPopisFile.close();
  FOtevreny = false;
  FMaRadek = false;
  fEof1 = true;
  FSRadek.clear();
  FHranice.fill(0);
  FSPopis = {};
  FOddI = -1;
  FPocetNactenych = 0;
}

void TUnivStareLHP::Open() {
  Close();
  FPopisFileExistuje = false;
  if (sys::UpperAscii(FSoubor_LHP).find(".DBF") != std::string::npos) {
    try {
      if (!FSession) {
        FVlastniSession = std::make_unique<db::TSession>();
        FSession = FVlastniSession.get();
      }
      FTable = std::make_unique<db::TTable>(*FSession);
      FTable->SetTableName(sys::FindNoCase(sys::NativePath(FSoubor_LHP)).string());
      FTable->ReadOnlyTable = true;
      FTable->Open();
      FTable->First();
      FOtevreny = true;
      FPocetNactenych = FTable->Eof() ? 0 : 1;
    } catch (const ui::EPrikazPrerusen&) {
      FTable.reset();
      throw;   // a stop (a wait for another program's lock ended) is no file that cannot be opened
    } catch (const std::exception& e) {
      FTable.reset();
      ui::Ui().ShowMessage("Nemohu otevřít soubor LHP160 " + VUvozovkach(FSoubor_LHP) + "\n" + common::TextChyby(e),
                           ui::TMessageKind::Error);
    }
    return;
  }
  OtevriText();
  if (FOtevreny) Next();
}

void TUnivStareLHP::OtevriText() {
  const fs::path popis = sys::FindNoCase(sys::NativePath(JmenoPopisu(FSoubor_LHP)));
  std::error_code ec;
  FPopisFileExistuje = FCistPopis && fs::is_regular_file(popis, ec);
  if (FPopisFileExistuje) {
    FPopisFile.open(popis, std::ios::binary);
    if (!FPopisFile.is_open()) {
      FPopisFileExistuje = false;
      ui::Ui().ShowMessage("Nemohu otevřít textový soubor " + VUvozovkach(popis.string()), ui::TMessageKind::Error);
    }
  }
  FOddI = -1;
  FCisloRadku = 0;
  FTextFil.open(sys::FindNoCase(sys::NativePath(FSoubor_LHP)), std::ios::binary);
  if (!FTextFil.is_open()) {
    ui::Ui().ShowMessage("Nemohu otevřít soubor LHP160 " + VUvozovkach(FSoubor_LHP), ui::TMessageKind::Error);
    if (FPopisFile.is_open()) FPopisFile.close();
    return;
  }
  FOtevreny = true;
  fEof1 = false;
}

void TUnivStareLHP::First() {
  if (FTable) {
    FTable->First();
    FPocetNactenych = FTable->Eof() ? 0 : 1;
    return;
  }
  if (FSoubor_LHP.empty()) return;
  const std::string cesta = FSoubor_LHP;
  Close();
  FSoubor_LHP = cesta;
  OtevriText();
  if (FOtevreny) Next();
}

void TUnivStareLHP::Next() {
  if (FTable) {
    if (!FTable->Eof()) FTable->Next();
    if (!FTable->Eof()) ++FPocetNactenych;
    return;
  }
  if (!FOtevreny) {
    fEof1 = true;
    return;
  }
  // A line whose compartment number is no number (a damaged file) is no record: it is reported with
  // its place and passed over, so that it makes no compartment and takes no description record. At
  // the end the last record stays current.
  const std::string predchozi = FSRadek;
  const std::array<std::size_t, kPocetPoli + 1> predchoziHranice = FHranice;
  const bool predchoziMa = FMaRadek;
  std::string bajty;
  while (true) {
    if (!NactiRadek(bajty)) {
      FSRadek = predchozi;
      FHranice = predchoziHranice;
      FMaRadek = predchoziMa;
      fEof1 = true;
      return;
    }
    RozdelRadek(bajty);
    FMaRadek = true;
    const std::string odd = D(7);
    if (common::JeCislo(odd)) break;
    if (FVynechaneRadky.insert(FCisloRadku).second) {
      ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
      ui::ReportRowMessage("lhp160-oddeleni", "Číslo oddělení \"" + odd + "\" není číslo; řádek je vynechán.",
                           ui::TMessageKind::Error);
    }
  }
  fEof1 = false;
  ++FPocetNactenych;
  if (FPopisFileExistuje) NactiPopis();
}

bool TUnivStareLHP::NactiRadek(std::string& bajty) { return DalsiRadekTextu(FTextFil, bajty, FCisloRadku); }

void TUnivStareLHP::RozdelRadek(std::string bajty) {
  if (bajty.size() > static_cast<std::size_t>(kDelkaVety)) bajty.resize(kDelkaVety);   // one byte a character
  FSRadek = sys::ToUtf8(bajty, sys::TCodePage::Cp1250);
  // The byte offsets of the field boundaries (a short line ends its fields early).
  std::size_t bajt = 0;
  int znak = 0;
  for (int i = 0; i <= kPocetPoli; ++i) {
    const int cil = kZacatky[static_cast<std::size_t>(i)];
    while (znak < cil && bajt < FSRadek.size()) {
      ++bajt;
      while (bajt < FSRadek.size() && (static_cast<unsigned char>(FSRadek[bajt]) & 0xC0) == 0x80) ++bajt;
      ++znak;
    }
    FHranice[static_cast<std::size_t>(i)] = bajt;
  }
  // A field holding a NUL byte (no text of a store can keep one) is read as blanks, and reported with
  // the file, the line and the field once, also when the source is read again.
  if (FSRadek.find('\0') == std::string::npos) return;
  for (int n = 1; n <= kPocetPoli; ++n) {
    const std::size_t od = FHranice[static_cast<std::size_t>(n - 1)];
    const std::size_t po = FHranice[static_cast<std::size_t>(n)];
    if (FSRadek.find('\0', od) >= po) continue;
    std::fill(FSRadek.begin() + static_cast<std::ptrdiff_t>(od), FSRadek.begin() + static_cast<std::ptrdiff_t>(po), ' ');
    if (FNulovaPole.emplace(FCisloRadku, n).second)
      exchange::OhlasNulovyBajt(FSoubor_LHP, static_cast<std::int32_t>(FCisloRadku), "D" + std::to_string(n));
  }
}

void TUnivStareLHP::NactiPopis() {
  // The key of the records' compartment and subcompartment (a line without D8 counts it as none).
  const std::string d8 = D(8);
  const std::int64_t znak = d8.empty() ? 0 : static_cast<std::int64_t>(sys::Utf8Decode(d8)[0]);
  const std::int64_t klic = static_cast<std::int64_t>(Cislo(7)) * 100 + znak;
  if (klic == FOddI) return;
  FOddI = klic;
  std::string bajty(kDelkaPopisu, '\0');
  FPopisFile.read(bajty.data(), kDelkaPopisu);
  if (FPopisFile.gcount() != kDelkaPopisu) {
    FPopisFile.clear();
    ui::ReportRowMessage("lhp160-popis", "Nešel načíst popis file " + VUvozovkach(JmenoPopisu(FSoubor_LHP)));
    return;
  }
  FSPopis = TPopisText::ZBajtu(bajty);
}

bool TUnivStareLHP::Eof1() const {
  if (FTable) return FTable->Eof();
  return fEof1;
}

std::string TUnivStareLHP::D(int n) const {
  if (n < 1 || n > kPocetPoli) return {};
  if (FTable) {
    if (FTable->Eof()) return {};
    const db::TField* f = FTable->FindField("D" + std::to_string(n));
    return f && !f->IsNull() ? f->AsString() : std::string();
  }
  if (!FMaRadek) return {};
  const std::size_t od = FHranice[static_cast<std::size_t>(n - 1)];
  const std::size_t po = FHranice[static_cast<std::size_t>(n)];
  return FSRadek.substr(od, po - od);
}

std::int32_t TUnivStareLHP::Cislo(int n) const { return common::NaCeleCislo(D(n)); }

TObsahZdrojeLHP ObsahZdrojeLHP(const std::string& cesta, db::TSession* session) {
  if (sys::UpperAscii(cesta).find(".DBF") != std::string::npos) {
    try {
      std::unique_ptr<db::TSession> vlastni;
      if (session == nullptr) {
        vlastni = std::make_unique<db::TSession>();
        session = vlastni.get();
      }
      db::TTable t(*session);
      t.SetTableName(sys::FindNoCase(sys::NativePath(cesta)).string());
      t.ReadOnlyTable = true;
      t.Open();
      const db::TField* d7 = t.FindField("D7");
      for (t.First(); d7 != nullptr && !t.Eof(); t.Next())
        if (!d7->IsNull() && common::JeCislo(d7->AsString())) return TObsahZdrojeLHP::Vety;
      return TObsahZdrojeLHP::ZadnaVeta;
    } catch (const std::exception&) {
      return TObsahZdrojeLHP::NelzeCist;
    }
  }
  std::ifstream text(sys::FindNoCase(sys::NativePath(cesta)), std::ios::binary);
  if (!text.is_open()) return TObsahZdrojeLHP::NelzeCist;
  // D7 is characters 14 to 16 of a line, one byte a character.
  const std::size_t od = static_cast<std::size_t>(ZacatekPole(7) - 1);
  const auto delka = static_cast<std::size_t>(DelkaPole(7));
  long cislo = 0;
  for (std::string bajty; DalsiRadekTextu(text, bajty, cislo);)
    if (bajty.size() > od && common::JeCislo(sys::ToUtf8(bajty.substr(od, delka), sys::TCodePage::Cp1250)))
      return TObsahZdrojeLHP::Vety;
  return text.bad() ? TObsahZdrojeLHP::NelzeCist : TObsahZdrojeLHP::ZadnaVeta;
}

}  // namespace dozizi::forestunit::lhp160
