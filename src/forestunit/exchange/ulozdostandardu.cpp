// ulozdostandardu.cpp — the export of a store to an exchange-standard folder (ulozdostandardu.h).
#include "forestunit/exchange/ulozdostandardu.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/textychyb.h"
#include "common/ciselnik.h"
#include "common/systemhelpers.h"
#include "forestunit/exchange/katastrypodlemajitelu.h"
#include "forestunit/exchange/oddelenizdroje.h"
#include "model/batch/opravy.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/fileelement.h"
#include "framework/output/inifiletool.h"
#include "framework/output/textfiledevice.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "model/znameciselniky.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"

namespace dozizi::forestunit::exchange {

namespace fs = std::filesystem;

namespace {

// A stop requested by the user between two compartments.
class EExportPrerusen : public std::runtime_error {
 public:
  EExportPrerusen() : std::runtime_error(kExportPrerusen) {}
};

void KontrolujZastaveni() {
  if (ui::StopRequested()) throw EExportPrerusen();
}

// What every file of one export needs.
struct TKontext {
  const TVydaniStandardu& Vydani;
  stores::TZdrojDat& Zdroj;
  model::TLHC& Lhc;
  common::tciselnik& Ciselnik;
  TSeznamyExportu& Seznamy;
  fs::path Adresar;   // the temporary folder being filled
};

std::string Cesta(const TKontext& k, const std::string& soubor) { return (k.Adresar / soubor).string(); }

// --- code lists

// cis_018.FST: the unit itself.
void ZapisCiselnikCelku(const TKontext& k, const TCiselnikStandardu& c) {
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, c.Soubor));
  d.WriteLnText(c.Jmeno);
  d.WriteLnText(CeleCisloDoStandardu(static_cast<std::int64_t>(c.Sloupce.size())));
  for (const TSloupecCiselniku& s : c.Sloupce) d.WriteLnText(s.Nadpis);
  d.WriteLnText(std::string(1, kOddelovacPropert));
  d.WriteLnText("1");
  d.WriteLnText(CeleCisloDoStandardu(k.Lhc.GetLHC_KOD()) + kOddelovacPropert + TextDoStandardu(k.Lhc.GetLHC_NAZ()));
  d.Close();
}

void ZapisCiselnik(const TKontext& k, const TCiselnikStandardu& c) {
  if (!c.Trida) return ZapisCiselnikCelku(k, c);
  TExportStandardCis_FST w;
  w.JmenoCiselniku = c.Jmeno;
  if (c.KodCelku) w.ExpLHC_KOD = CeleCisloDoStandardu(k.Lhc.GetLHC_KOD());
  for (const TSloupecCiselniku& s : c.Sloupce) w.GetExportovanePolozky()->AddNameString(s.Pole, s.Nadpis);
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, c.Soubor));
  {
    framework::TDeviceBinding vazba(w, &d);
    if (common::TDatabaseClass* trida = c.Trida(k.Ciselnik)) {
      w.SetInput(trida);
      w.DoIt();
      w.SetInput(nullptr);
    } else {
      w.ZapisHlavicku(nullptr);   // the table is missing: a list without rows
    }
  }
  d.Close();
}

// --- MAJ.FST

// The owner's name from the owners' table, letter case ignored; empty, and the owner noted, when the
// table does not hold the owner.
std::string JmenoMajitele(common::tciselnik& ciselnik, const std::string& kod, std::vector<std::string>& chybi) {
  std::string jmeno;
  try {
    jmeno = common::HodnotaZTabulky(ciselnik.tb_Majetky(), "MAJ_KOD", kod, "MAJ_NAZ", false);
  } catch (const ui::EPrikazPrerusen&) {
    throw;   // a stop reaches the command
  } catch (const std::exception&) {
    jmeno = "*zz3*" + kod;
  }
  if (jmeno == "*zz1*" + kod || jmeno == "*zz2*" + kod || jmeno.find("*zz3*") != std::string::npos) {
    chybi.push_back(kod);
    return {};
  }
  return jmeno;
}

void ZapisMajetky(const TKontext& k, const TKatastryPodleMajitelu& katastry) {
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, "MAJ.FST"));
  ZapisHlavickuDat(d,
                   {"LHC_KOD", "MAJ_KOD", "KU_KOD", "MAJ_NAZ", "MAJ_DRUH", "LV", "PARCIS", "PARPOD", "PARDIL",
                    "PARVYM", "DRUH_POZ", "PUPFL"},
                   PocetRadkuVMajFstProOsnovy(katastry));
  const std::string lhcKod = CeleCisloDoStandardu(k.Lhc.GetLHC_KOD());
  const std::string at(1, kOddelovacPropert);
  std::vector<std::string> chybi;
  for (const auto& majitel : katastry.Majitele) {
    for (const auto& druh : majitel.Druhy) {
      if (druh.Jmeno == kBezHodnoty) continue;
      std::string jmeno;
      bool hledano = false;
      for (const std::string& ku : druh.Katastry) {
        if (ku == kBezHodnoty) continue;
        if (!hledano) {
          // The owner's name with its letters only: an "&" of the name stays.
          jmeno = PismenaDoStandardu(JmenoMajitele(k.Ciselnik, majitel.Jmeno, chybi));
          hledano = true;
        }
        d.WriteLnText(lhcKod + at + TextBezOddelovacu(majitel.Jmeno) + at + TextBezOddelovacu(ku) + at + jmeno + at +
                      TextBezOddelovacu(druh.Jmeno) + at + "0" + at + at + at + at + at + at);
      }
    }
  }
  d.Close();
  if (!chybi.empty()) {
    std::sort(chybi.begin(), chybi.end());
    chybi.erase(std::unique(chybi.begin(), chybi.end()), chybi.end());
    std::string seznam;
    for (const std::string& kod : chybi) seznam += (seznam.empty() ? "" : ", ") + kod;
    ui::Ui().ShowMessage("V tabulce majetků nejsou majitelé " + seznam + "; v MAJ.FST mají prázdný název.",
                         ui::TMessageKind::Warning);
  }
}

// --- data files

// Appends the rows of the body file to the device, byte for byte (the body is in the device's code page).
void PripojTelo(framework::TTextFileDevice& d, const fs::path& telo) {
  std::ifstream in(telo, std::ios::binary);
  if (!in) throw framework::ETextFileError("Nelze číst soubor \"" + telo.string() + "\".");
  std::string blok(1 << 16, '\0');
  while (in) {
    in.read(blok.data(), static_cast<std::streamsize>(blok.size()));
    const std::streamsize n = in.gcount();
    if (n > 0) d.WriteBytes(std::string_view(blok.data(), static_cast<std::size_t>(n)));
  }
}

std::unique_ptr<TExportStandardPP_FST> Zapisovac(TDatovySoubor s) {
  switch (s) {
    case TDatovySoubor::LHC: return std::make_unique<TExportStandardLHC_FST>();
    case TDatovySoubor::PP: return std::make_unique<TExportStandardPP_FST>();
    case TDatovySoubor::BZL: return std::make_unique<TExportStandardBZL_FST>();
    case TDatovySoubor::JP: return std::make_unique<TExportStandardJP_FST>();
    case TDatovySoubor::OST: return std::make_unique<TExportStandardOST_FST>();
    case TDatovySoubor::CPP: return std::make_unique<TExportStandardCPP_FST>();
    case TDatovySoubor::CPB: return std::make_unique<TExportStandardCPB_FST>();
    case TDatovySoubor::CPJ: return std::make_unique<TExportStandardCPJ_FST>();
  }
  return nullptr;
}

// One data file while the store is walked: its writer, and the file its rows go to until the row count
// of the header is known.
struct TDatovyZapis {
  const TDatovySouborVydani& Popis;
  std::string Jmeno;
  fs::path Telo;
  std::unique_ptr<TExportStandardPP_FST> W;
  framework::TTextFileDevice Radky;
  std::unique_ptr<framework::TDeviceBinding> Vazba;

  TDatovyZapis(const TKontext& k, const TDatovySouborVydani& ds)
      : Popis(ds), Jmeno(JmenoDatovehoSouboru(ds.Soubor)), Telo(k.Adresar / (Jmeno + ".radky")), W(Zapisovac(ds.Soubor)) {
    W->PripravSoubor(k.Seznamy.SeznamStandard(ds.Soubor), k.Seznamy.SeznamExportStandard());
    Radky.SetFileName(Telo.string());
    Vazba = std::make_unique<framework::TDeviceBinding>(*W, &Radky);
  }

  // The header with the rows counted, then the rows.
  void Dokonci(const TKontext& k) {
    W->SetInput(nullptr);
    Radky.Close();
    Vazba.reset();
    framework::TTextFileDevice d;
    d.SetFileName(Cesta(k, Jmeno));
    ZapisHlavickuDat(d, W->Sloupce(), W->PocetRadku());
    PripojTelo(d, Telo);
    d.Close();
    fs::remove(Telo);
  }
};

// LHC.FST: the header alone, no walk.
void ZapisSouborHlavicky(const TKontext& k) {
  const TDatovySouborVydani lhc{TDatovySoubor::LHC, {}};
  TDatovyZapis z(k, lhc);
  z.W->SetInput(&k.Lhc);
  z.W->DoIt();
  z.Dokonci(k);
}

// The data files of the edition and the owners' grouping of MAJ.FST from one walk over the store. Each
// compartment is read once and handed to every file in the edition's order (the parcel-part files after
// its parts are filled); the rows of each file go to a file of their own and follow its header when the
// walk is over. The status line names the file and the compartment, and a stop is honoured after each.
void ZapisDataAMajetky(const TKontext& k, bool sMajetky) {
  // The files share the values of the levels every one of them writes (the unit down to the stand).
  THodnotyUrovni sdilene;
  std::vector<std::unique_ptr<TDatovyZapis>> soubory;
  for (const TDatovySouborVydani& ds : k.Vydani.DataSoubory) {
    soubory.push_back(std::make_unique<TDatovyZapis>(k, ds));
    soubory.back()->W->SdilejHodnoty(&sdilene);
  }
  TKatastryPodleMajitelu katastry;
  ProjdiOddeleni(k.Zdroj, k.Lhc, [&](model::TOddeleni& oddeleni) {
    sdilene.Zapomen();   // the elements of the compartment before are gone
    // The files ask for the code lists value by value: each element of the compartment finds them once
    // (the walks below add parcel parts at most, and no code list).
    const model::TZnameCiselniky ciselniky;
    const std::string odd = std::to_string(oddeleni.GetODD());
    if (sMajetky) {
      ui::Ui().ShowStatus(kTextKatastru + odd);
      KontrolujZastaveni();
      ZaradOddeleni(katastry, oddeleni);
    }
    bool castiDoplneny = false;
    for (const auto& z : soubory) {
      ui::Ui().ShowStatus(z->Popis.TextPrubehu + odd);
      KontrolujZastaveni();
      if (JeSouborCastiParcel(z->Popis.Soubor) && !castiDoplneny) {
        // Adds a parcel part to each group and area element without one: the shared values stay (no
        // column of a shared level reads the parcel parts).
        model::batch::DoplnCastParcely(oddeleni);
        castiDoplneny = true;
      }
      z->W->SetInput(&oddeleni);
      z->W->DoIt();
    }
  });
  for (const auto& z : soubory) z->Dokonci(k);
  if (sMajetky) ZapisMajetky(k, katastry);
}

// --- KATALOG.FST

void ZapisKatalog(const TKontext& k) {
  std::vector<framework::TSearchRec> polozky;
  for (const fs::directory_entry& e : fs::directory_iterator(k.Adresar)) {
    const std::string velke = sys::UpperAscii(e.path().filename().string());
    if (velke.size() < 4 || velke.compare(velke.size() - 4, 4, ".FST") != 0 || velke == "KATALOG.FST") continue;
    framework::TSearchRec rec;
    if (e.is_regular_file() && framework::ReadSearchRec(e.path().string(), rec)) polozky.push_back(rec);
  }
  std::sort(polozky.begin(), polozky.end(), [](const framework::TSearchRec& a, const framework::TSearchRec& b) {
    const std::string va = sys::UpperAscii(a.Name), vb = sys::UpperAscii(b.Name);
    return va != vb ? va < vb : a.Name < b.Name;
  });
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, "KATALOG.FST"));
  if (!k.Vydani.RokKatalogu.empty()) d.WriteLnText(k.Vydani.RokKatalogu);
  d.WriteLnText(",");
  d.WriteLnText(CeleCisloDoStandardu(static_cast<std::int64_t>(polozky.size())));
  for (const framework::TSearchRec& p : polozky) {
    const std::string cas = framework::DateTimeToText(p.Time);   // "d.m.yyyy h:nn:ss": the date part
    d.WriteLnText(p.Name + "," + CeleCisloDoStandardu(p.Size) + "," + cas.substr(0, cas.find(' ')));
  }
  d.Close();
}

// --- the folder

// The working siblings of an export folder are named after the folder, what they hold and their owner:
// "ISHUL.novy-<pid>-<machine>" (the export being filled) and "ISHUL.stary-<pid>-<machine>" (the old
// folder while the new one takes its place). A program that fails or is stopped removes its own; the
// name lets the next export on the same machine remove those of a program that no longer runs.
const char* const kNovy = ".novy-";
const char* const kStary = ".stary-";

// The program's computer name, as a part of a folder name.
std::string TentoPocitac() {
  const std::string jmeno = common::JmenoPocitace();
  if (jmeno.empty()) return "localhost";
  std::string out;
  for (const char c : jmeno) {
    const auto z = static_cast<unsigned char>(c);
    out += (std::isalnum(z) || z == '.' || z == '_') ? c : '_';
  }
  return out;
}

fs::path PracovniSourozenec(const fs::path& cil, const char* druh) {
  return cil.parent_path() / (cil.filename().string() + druh + std::to_string(::getpid()) + "-" + TentoPocitac());
}

// Whether the sibling `jmeno` of the export folder `cil` is a working folder of a program of this machine
// that no longer runs; `stary` tells which kind it is. Names of other machines, of running programs and
// names not of this form are never touched.
bool JeOpusteny(const fs::path& cil, const std::string& jmeno, bool& stary) {
  const std::string zaklad = cil.filename().string();
  std::string zbytek;
  for (const char* druh : {kNovy, kStary}) {
    const std::string predpona = zaklad + druh;
    if (jmeno.size() > predpona.size() && jmeno.compare(0, predpona.size(), predpona) == 0) {
      zbytek = jmeno.substr(predpona.size());
      stary = druh == kStary;
    }
  }
  const std::size_t pomlcka = zbytek.find('-');
  if (pomlcka == 0 || pomlcka == std::string::npos || zbytek.substr(pomlcka + 1) != TentoPocitac()) return false;
  long long pid = 0;
  for (std::size_t i = 0; i < pomlcka; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(zbytek[i])) || pid > 100000000) return false;
    pid = pid * 10 + (zbytek[i] - '0');
  }
  if (pid <= 0 || pid == ::getpid()) return false;
  // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the working folders that programs of this machine left beside the export folder when they
// ended without finishing (killed, power lost). An old folder left while its replacement was not yet in
// place goes back when the export folder is missing.
void UklidOpusteneAdresare(const fs::path& cil) {
  std::error_code ec;
  std::vector<std::pair<fs::path, bool>> opustene;
  for (const fs::directory_entry& e : fs::directory_iterator(cil.parent_path(), ec)) {
    bool stary = false;
    if (e.is_directory(ec) && JeOpusteny(cil, e.path().filename().string(), stary)) opustene.emplace_back(e.path(), stary);
  }
  for (const auto& [cesta, stary] : opustene) {
    if (stary && !fs::exists(cil, ec)) {
      fs::rename(cesta, cil, ec);
      if (!ec) continue;
    }
    fs::remove_all(cesta, ec);
  }
}

// Copies what the folder `odkud` holds into the folder `kam` (made already), folders recursively, each
// file whole with its date: a copy cut short (a full disk) fails as a full disk, naming the copy. What
// is neither a file nor a folder (a pipe, a device) cannot be copied.
void KopirujObsahAdresare(const fs::path& odkud, const fs::path& kam) {
  for (const fs::directory_entry& e : fs::directory_iterator(odkud)) {
    const fs::path cil = kam / e.path().filename();
    const fs::file_status st = e.status();
    if (fs::is_directory(st)) {
      fs::create_directory(cil);
      KopirujObsahAdresare(e.path(), cil);
      continue;
    }
    if (!fs::is_regular_file(st))
      throw fs::filesystem_error("Nelze zkopírovat", e.path(), std::make_error_code(std::errc::not_supported));
    std::error_code ec;
    const fs::path* kde = nullptr;
    sys::CopyFileWhole(e.path(), cil, ec, &kde);
    if (ec) throw fs::filesystem_error("Nelze zkopírovat soubor", *kde, ec);
    fs::last_write_time(cil, fs::last_write_time(e.path()));
  }
}

// A new temporary sibling of the export folder holding a copy of what the folder holds (dates kept).
// When making it fails (the folder changed under the copy, ...), nothing of it is left.
// Exports of one store take turns at its export folder (locked in the store's folder, as a table is):
// one copies the folder while no other replaces it.
fs::path ZalozDocasnyAdresar(const fs::path& cil) {
  const fs::path docasny = PracovniSourozenec(cil, kNovy);
  try {
    fs::remove_all(docasny);
    fs::create_directories(docasny);
    const db::TTableLock zamek(cil, db::TLockMode::Exclusive);
    UklidOpusteneAdresare(cil);
    if (fs::is_directory(cil)) KopirujObsahAdresare(cil, docasny);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(docasny, ec);
    throw;
  }
  return docasny;
}

// The filled sibling takes the export folder's place, called with the folder's exclusive lock held.
// Where the file system can, the two folders swap names in one step, so that a program reading the
// export folder finds the old one or the new one at every moment, never none; the old folder then goes
// under the sibling's name. Elsewhere the old folder is renamed away first and the new one put in its
// place (a moment without the folder); the old folder goes only once the new one is there.
void NahradAdresar(const fs::path& docasny, const fs::path& cil) {
  db::PauseAtLockStep("swap the export in");
  if (sys::ExchangeNames(docasny, cil)) {
    std::error_code ec;
    fs::remove_all(docasny, ec);
    return;
  }
  if (!fs::exists(cil)) {
    fs::rename(docasny, cil);
    return;
  }
  const fs::path stary = PracovniSourozenec(cil, kStary);
  fs::remove_all(stary);
  fs::rename(cil, stary);
  try {
    fs::rename(docasny, cil);
  } catch (...) {
    std::error_code ec;
    fs::rename(stary, cil, ec);
    if (ec) fs::remove_all(stary, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(stary, ec);
}

// The folder an export named by the caller goes into, as an absolute path; empty when it is the data
// folder or a folder above it, which the swap of the export folder would move away with the data.
fs::path OdlisnaSlozkaExportu(const fs::path& slozka, const fs::path& data) {
  std::error_code ec;
  const auto absolutni = [&ec](const fs::path& p) {
    fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec).lexically_normal();
    if (!a.has_filename()) a = a.parent_path();
    return a;
  };
  const fs::path cil = absolutni(slozka), d = absolutni(data);
  const auto [konecCile, konecDat] = std::mismatch(cil.begin(), cil.end(), d.begin(), d.end());
  if (konecCile == cil.end()) return {};
  return cil;
}

void ZapisVse(const TKontext& k) {
  for (const TCiselnikStandardu& c : k.Vydani.Ciselniky) ZapisCiselnik(k, c);
  if (k.Vydani.ZapisLHC) ZapisSouborHlavicky(k);
  db::PauseAtLockStep("write the export's data");
  const bool sMajetky = k.Vydani.PoradiMajetku >= 0 &&
                        static_cast<std::size_t>(k.Vydani.PoradiMajetku) < k.Vydani.Ciselniky.size() &&
                        !k.Seznamy.ExportZUR();
  ZapisDataAMajetky(k, sMajetky);
  ZapisKatalog(k);
}

// A path in the export's working folder as the user knows it: the same place in the export folder.
fs::path MistoProUzivatele(const fs::path& cesta, const fs::path& docasny, const fs::path& cil) {
  if (docasny.empty()) return cesta;
  auto c = cesta.begin();
  for (auto d = docasny.begin(); d != docasny.end(); ++d, ++c)
    if (c == cesta.end() || *c != *d) return cesta;
  fs::path out = cil;
  for (; c != cesta.end(); ++c) out /= *c;
  return out;
}

// The text of an export's failure: a full disk as the write sessions tell it, naming the export folder
// (never the working folder beside it); a refusal of the file system with the place the user knows.
// The library's own words go to the log window.
std::string TextChybyExportu(const std::exception& e, const fs::path& docasny, const fs::path& cil) {
  if (common::JePlnyDisk(e)) {
    std::string podrobnosti = common::PodrobnostiChyby(e);
    ui::Ui().Log("Podrobnosti chyby: " + (podrobnosti.empty() ? std::string(e.what()) : podrobnosti));
    return common::TextPlnehoDisku(cil);
  }
  if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) {
    common::ZapisPodrobnostiChyby(e);
    return common::TextChyby(fs::filesystem_error(f->what(), MistoProUzivatele(f->path1(), docasny, cil),
                                                  MistoProUzivatele(f->path2(), docasny, cil), f->code()));
  }
  return common::ZaznamenejChybu(e);
}

// The item lists the edition needs: every data file's and the list of exported items. Without one a
// file would be written without columns, so the export is refused before anything is written; the text
// names the file and the section. Empty when every list is there with at least one item.
std::string ChybejiciSeznam(const TVydaniStandardu& vydani, const TSeznamyExportu& seznamy) {
  const auto maPolozky = [](const std::string& soubor, const char* sekce) {
    framework::TIniFileTool ini;
    ini.SetFileName(soubor);
    ini.SetSection(sekce);
    const std::unique_ptr<framework::TStringListElement> hodnoty(ini.GetValuesElement());
    return hodnoty && hodnoty->GetCount() > 0;
  };
  const auto chybi = [](const std::string& co, const std::string& soubor, const char* sekce) {
    return "Export nebyl proveden: chybí " + co + ". Soubor \"" + soubor + "\" nemá sekci \"" + sekce +
           "\" nebo je prázdná.";
  };
  const std::string exportni = seznamy.SouborExportnihoSeznamu();
  if (!maPolozky(exportni, kSekceExportnihoSeznamu))
    return chybi("seznam exportovaných položek", exportni, kSekceExportnihoSeznamu);
  std::vector<TDatovySoubor> soubory;
  if (vydani.ZapisLHC) soubory.push_back(TDatovySoubor::LHC);
  for (const TDatovySouborVydani& ds : vydani.DataSoubory) soubory.push_back(ds.Soubor);
  const std::string souborSeznamu = seznamy.SouborSeznamuSouboru();
  for (TDatovySoubor s : soubory) {
    if (!maPolozky(souborSeznamu, SekceSeznamuSouboru(s)))
      return chybi("seznam položek souboru \"" + std::string(JmenoDatovehoSouboru(s)) + "\"", souborSeznamu,
                   SekceSeznamuSouboru(s));
  }
  return {};
}

}  // namespace

TVysledekExportu ExportujDoStandardu(const TVydaniStandardu& vydani, const TParametryExportu& p) {
  if (!p.Zdroj || !p.LHC || !p.Ciselnik) throw std::invalid_argument("ExportujDoStandardu: chybí zdroj, hlavička nebo číselník");
  TVysledekExportu vysledek;
  ui::ClearStopRequest();
  stores::TZdrojDat& zdroj = *p.Zdroj;
  model::TLHC& lhc = *p.LHC;
  const std::string zdrojovy = p.AdresarStandardu.empty() ? zdroj.Umisteni() : p.AdresarStandardu;
  // The store stays as it is for the whole export: a write session of another program commits (and
  // moves the store's subfolders, the export's folder among them) before the export or after it, so
  // the export reads one commit and fills its folder where it stays.
  std::unique_ptr<db::TTableLock> zamekZdroje;
  try {
    fs::path slozka = sys::NativePath(zdrojovy).lexically_normal();
    if (!slozka.has_filename()) slozka = slozka.parent_path();
    zamekZdroje = std::make_unique<db::TTableLock>(slozka, db::TLockMode::Shared);
    zdroj.NactiHlavicku(lhc);
    zdroj.NactiCiselniky(lhc);
  } catch (const std::exception& e) {
    vysledek.Zprava = common::ZaznamenejChybu(e);
    return vysledek;
  }
  TSeznamyExportu seznamy(p.AdrStandardIniFile, vydani.JakBylNacten, p.ZUDNazev);

  // Nothing is created for data without the allowed cut.
  if (lhc.GetPropertyLongIntByName("ETAT_TO") == -1) {
    vysledek.Zprava = "Na datech \"" + zdrojovy + "\" není zadana maximální těžba. Použij program Drumo.";
    return vysledek;
  }
  const fs::path cil = p.AdresarExportu.empty()
                           ? sys::FindNoCase(sys::NativePath(zdrojovy) / (seznamy.ExportZUR() ? "ISHULLCR" : "ISHUL"))
                           : OdlisnaSlozkaExportu(sys::NativePath(p.AdresarExportu), sys::NativePath(zdrojovy));
  if (cil.empty()) {
    vysledek.Zprava = "Do složky \"" + p.AdresarExportu + "\" nelze exportovat: jsou v ní exportovaná data \"" +
                      zdrojovy + "\".";
    return vysledek;
  }
  // A file of that name is not the export's to replace, whoever made it.
  if (std::error_code ec; fs::exists(cil, ec) && !fs::is_directory(cil, ec)) {
    vysledek.Zprava = "\"" + cil.string() + "\" je soubor, ne složka.";
    return vysledek;
  }
  vysledek.Adresar = cil;
  vysledek.Zprava = ChybejiciSeznam(vydani, seznamy);
  if (!vysledek.Zprava.empty()) return vysledek;
  fs::path docasny;
  try {
    docasny = ZalozDocasnyAdresar(cil);
    ZapisVse({vydani, zdroj, lhc, *p.Ciselnik, seznamy, docasny});
    {
      // The folder is replaced while no other export copies or replaces it.
      const db::TTableLock zamekCile(cil, db::TLockMode::Exclusive);
      NahradAdresar(docasny, cil);
    }
    vysledek.Provedeno = true;
  } catch (const std::exception& e) {
    vysledek.Zprava = TextChybyExportu(e, docasny.empty() ? PracovniSourozenec(cil, kNovy) : docasny, cil);
  }
  if (!vysledek.Provedeno) {
    std::error_code ec;
    fs::remove_all(docasny, ec);
  }
  return vysledek;
}

TVysledekExportu UlozDoStandardu98(const TParametryExportu& p) { return ExportujDoStandardu(VydaniStandardu98(), p); }
TVysledekExportu UlozDoStandardu99(const TParametryExportu& p) { return ExportujDoStandardu(VydaniStandardu99(), p); }
TVysledekExportu UlozDoStandarduVUz97doISHUL98(const TParametryExportu& p) {
  return ExportujDoStandardu(VydaniStandarduVuz97doIsHul98(), p);
}
TVysledekExportu UlozDoStandardu(const TParametryExportu& p) { return ExportujDoStandardu(VydaniStandardu97(), p); }

}  // namespace dozizi::forestunit::exchange
