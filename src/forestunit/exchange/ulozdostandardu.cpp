// ulozdostandardu.cpp — the export of a store to an exchange-standard folder (ulozdostandardu.h).
#include "forestunit/exchange/ulozdostandardu.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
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
#include "platform/db/dataset.h"
#include "platform/db/fileswap.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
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
  fs::path Adresar;                                   // the export folder
  db::TFileSwap& Vymena;                              // the export's files, each written under a temporary name
  std::vector<std::pair<fs::path, fs::path>> Nove;    // each file of the export and its temporary name
};

// The temporary name of an export file in the export folder, written by the caller whole; the file
// replaces one of its name in any letter case.
std::string Cesta(TKontext& k, const std::string& soubor) {
  const fs::path cil = sys::FindNoCase(k.Adresar / soubor);
  k.Nove.emplace_back(cil, k.Vymena.Add(cil));
  return k.Nove.back().second.string();
}

// --- code lists

// cis_018.FST: the unit itself.
void ZapisCiselnikCelku(TKontext& k, const TCiselnikStandardu& c) {
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, c.Soubor));
  d.WriteLnText(c.Jmeno);
  d.WriteLnText(CeleCisloDoStandardu(static_cast<std::int64_t>(c.Sloupce.size())));
  for (const TSloupecCiselniku& s : c.Sloupce) d.WriteLnText(s.Nadpis);
  d.WriteLnText(std::string(1, kOddelovacPropert));
  d.WriteLnText("1");
  std::u32string nahrazene;
  d.WriteLnText(CeleCisloDoStandardu(k.Lhc.GetLHC_KOD()) + kOddelovacPropert +
                TextDoStandardu(k.Lhc.GetLHC_NAZ(), &nahrazene));
  TNahrazeneZnaky().Ohlas(c.Soubor, c.Sloupce.size() > 1 ? c.Sloupce[1].Nadpis : std::string(), 1, nahrazene);
  d.Close();
}

void ZapisCiselnik(TKontext& k, const TCiselnikStandardu& c) {
  if (!c.Trida) return ZapisCiselnikCelku(k, c);
  TExportStandardCis_FST w;
  w.JmenoCiselniku = c.Jmeno;
  w.JmenoSouboru = c.Soubor;
  if (c.KodCelku) w.ExpLHC_KOD = CeleCisloDoStandardu(k.Lhc.GetLHC_KOD());
  for (const TSloupecCiselniku& s : c.Sloupce) w.GetExportovanePolozky()->AddNameString(s.Pole, s.Nadpis);
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, c.Soubor));
  common::TDatabaseClass* trida = c.Trida(k.Ciselnik);
  // A list whose table is there but cannot be read is no list without rows: the holder stops the export
  // with the data layer's reason instead of writing it empty or without its headings. A table that is
  // not there gives a list without rows.
  if (trida != nullptr && !trida->PrepareDataSet() && trida->PrepareFailure()) {
    try {
      std::rethrow_exception(trida->PrepareFailure());
    } catch (const db::EDatabaseError& e) {
      if (e.Facts().Fault != db::TDbFault::MissingTable && e.Facts().Fault != db::TDbFault::MissingFolder) throw;
    }
  }
  // The list's columns are its table's: a table of other columns is named with the column it lacks,
  // never written as a list of blank headings and empty rows. (The soil-improving species' class makes
  // its columns of several.)
  if (trida != nullptr && trida->DSData() != nullptr && dynamic_cast<common::TDatabaseMel_DrevClass*>(trida) == nullptr)
    for (const TSloupecCiselniku& s : c.Sloupce) trida->DSData()->FieldByName(s.Pole);
  {
    framework::TDeviceBinding vazba(w, &d);
    if (trida != nullptr) {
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
  // A table of owners that is there but cannot be read, or lacks these columns, stops the export.
  const std::string jmeno = common::HodnotaZTabulky(ciselnik.tb_Majetky(), "MAJ_KOD", kod, "MAJ_NAZ", false);
  if (jmeno == "*zz1*" + kod || jmeno == "*zz2*" + kod || jmeno.find("*zz3*") != std::string::npos) {
    chybi.push_back(kod);
    return {};
  }
  return jmeno;
}

void ZapisMajetky(TKontext& k, const TKatastryPodleMajitelu& katastry) {
  framework::TTextFileDevice d;
  d.SetFileName(Cesta(k, "MAJ.FST"));
  ZapisHlavickuDat(d,
                   {"LHC_KOD", "MAJ_KOD", "KU_KOD", "MAJ_NAZ", "MAJ_DRUH", "LV", "PARCIS", "PARPOD", "PARDIL",
                    "PARVYM", "DRUH_POZ", "PUPFL"},
                   PocetRadkuVMajFstProOsnovy(katastry));
  const std::string lhcKod = CeleCisloDoStandardu(k.Lhc.GetLHC_KOD());
  const std::string at(1, kOddelovacPropert);
  std::vector<std::string> chybi;
  TNahrazeneZnaky znaky;
  std::int32_t radek = 0;
  for (const auto& majitel : katastry.Majitele) {
    for (const auto& druh : majitel.Druhy) {
      if (druh.Jmeno == kBezHodnoty) continue;
      std::string jmeno;
      bool hledano = false;
      for (const std::string& ku : druh.Katastry) {
        if (ku == kBezHodnoty) continue;
        ++radek;
        // Each value with the characters it wrote in their plain form, named by its column.
        const auto hodnota = [&](const char* sloupec, std::string (*zapis)(std::string_view, std::u32string*),
                                 const std::string& v) {
          std::u32string nahrazene;
          std::string out = zapis(v, &nahrazene);
          znaky.Ohlas("MAJ.FST", sloupec, radek, nahrazene);
          return out;
        };
        if (!hledano) {
          // The owner's name with its letters only: an "&" of the name stays.
          jmeno = hodnota("MAJ_NAZ", PismenaDoStandardu, JmenoMajitele(k.Ciselnik, majitel.Jmeno, chybi));
          hledano = true;
        }
        d.WriteLnText(lhcKod + at + hodnota("MAJ_KOD", TextBezOddelovacu, majitel.Jmeno) + at +
                      hodnota("KU_KOD", TextBezOddelovacu, ku) + at + jmeno + at +
                      hodnota("MAJ_DRUH", TextBezOddelovacu, druh.Jmeno) + at + "0" + at + at + at + at + at + at);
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
      : Popis(ds), Jmeno(JmenoDatovehoSouboru(ds.Soubor)), Telo(db::UniqueTempSibling(k.Adresar / Jmeno, ".radky")),
        W(Zapisovac(ds.Soubor)) {
    W->PripravSoubor(k.Seznamy.SeznamStandard(ds.Soubor), k.Seznamy.SeznamExportStandard());
    Radky.SetFileName(Telo.string());
    Vazba = std::make_unique<framework::TDeviceBinding>(*W, &Radky);
  }
  ~TDatovyZapis() {
    std::error_code ec;
    fs::remove(Telo, ec);
  }
  TDatovyZapis(const TDatovyZapis&) = delete;
  TDatovyZapis& operator=(const TDatovyZapis&) = delete;

  // The header with the rows counted, then the rows.
  void Dokonci(TKontext& k) {
    W->SetInput(nullptr);
    Radky.Close();
    Vazba.reset();
    framework::TTextFileDevice d;
    d.SetFileName(Cesta(k, Jmeno));
    ZapisHlavickuDat(d, W->Sloupce(), W->PocetRadku());
    PripojTelo(d, Telo);
    d.Close();
  }
};

// LHC.FST: the header alone, no walk.
void ZapisSouborHlavicky(TKontext& k) {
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
void ZapisDataAMajetky(TKontext& k, bool sMajetky) {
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

// The catalogue of the folder as the export leaves it: the other FST files the folder holds, those the
// export replaces as the export writes them. Written under the folder's lock, so that the files of
// another export are those it put in whole.
void ZapisKatalog(TKontext& k) {
  std::vector<framework::TSearchRec> polozky;
  const auto katalogovat = [](const std::string& jmeno) {
    const std::string velke = sys::UpperAscii(jmeno);
    return velke.size() >= 4 && velke.compare(velke.size() - 4, 4, ".FST") == 0 && velke != "KATALOG.FST";
  };
  std::error_code ec;
  for (fs::directory_iterator it(k.Adresar, ec), konec; !ec && it != konec; it.increment(ec)) {
    const std::string jmeno = it->path().filename().string();
    if (!katalogovat(jmeno)) continue;
    if (std::any_of(k.Nove.begin(), k.Nove.end(), [&](const auto& n) { return n.first.filename() == jmeno; })) continue;
    std::error_code ecSouboru;   // a link to nothing, a loop of links, a pipe: no file of the catalogue
    framework::TSearchRec rec;
    if (it->is_regular_file(ecSouboru) && framework::ReadSearchRec(it->path().string(), rec)) polozky.push_back(rec);
  }
  if (ec) throw fs::filesystem_error("Nelze číst složku", k.Adresar, ec);
  for (const auto& [cil, docasny] : k.Nove) {
    framework::TSearchRec rec;
    if (!katalogovat(cil.filename().string()) || !framework::ReadSearchRec(docasny.string(), rec)) continue;
    rec.Name = cil.filename().string();
    polozky.push_back(rec);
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

// The catalogue stands for the export's files at the folder's lock: the lock file is in the export
// folder itself, and a swap of the export's files that a killed program left is finished or undone
// by whoever takes the lock next (fileswap.h).
constexpr const char* kKatalog = "KATALOG.FST";

// The name of a temporary file, without the suffix a text file's own write adds (".~<n>").
std::string BezPriponyZapisu(std::string jmeno) {
  const std::size_t pripona = jmeno.rfind(".~");
  if (pripona != std::string::npos && pripona + 2 < jmeno.size() &&
      jmeno.find_first_not_of("0123456789", pripona + 2) == std::string::npos)
    jmeno.resize(pripona);
  return jmeno;
}

// Removes the temporary files of the export's files (FST files) that programs which no longer run
// left in the folder, those of the text files' own writes (a ".~<n>" after the name) among them.
// Called with the folder's lock held.
void UklidPozustatky(const fs::path& cil) {
  std::error_code ec;
  std::vector<fs::path> opustene;
  for (fs::directory_iterator it(cil, ec), konec; !ec && it != konec; it.increment(ec)) {
    const std::string jmeno = it->path().filename().string();
    if (jmeno.empty() || jmeno[0] != '~') continue;
    const std::optional<db::TTempName> t = db::ReadTempName(cil / BezPriponyZapisu(jmeno));
    const std::string cilovy = t ? sys::UpperAscii(t->Target) : std::string();
    if (t && t->OwnerEnded && cilovy.size() >= 4 && cilovy.compare(cilovy.size() - 4, 4, ".FST") == 0)
      opustene.push_back(it->path());
  }
  for (const fs::path& p : opustene) fs::remove(p, ec);
}

// The folder an export named by the caller goes into, as an absolute path; empty when it is the data
// folder or a folder above it: the store's own folders are no export folders.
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

void ZapisVse(TKontext& k) {
  // Every code list the export may name values from is read whole before anything is written.
  k.Ciselnik.OtevriSeznamySlozky();
  for (const TCiselnikStandardu& c : k.Vydani.Ciselniky) ZapisCiselnik(k, c);
  if (k.Vydani.ZapisLHC) ZapisSouborHlavicky(k);
  db::PauseAtLockStep("write the export's data");
  const bool sMajetky = k.Vydani.PoradiMajetku >= 0 &&
                        static_cast<std::size_t>(k.Vydani.PoradiMajetku) < k.Vydani.Ciselniky.size() &&
                        !k.Seznamy.ExportZUR();
  ZapisDataAMajetky(k, sMajetky);
}

// A temporary file of the export as the user knows it: the export's file it stands for.
fs::path MistoProUzivatele(const fs::path& cesta) {
  const std::optional<db::TTempName> t =
      cesta.has_filename() ? db::ReadTempName(cesta.parent_path() / BezPriponyZapisu(cesta.filename().string()))
                           : std::nullopt;
  return t ? cesta.parent_path() / t->Target : cesta;
}

// A text naming temporary files of the export ("…/~PP.FST.~…"), with the export's files they stand for.
std::string TextProUzivatele(std::string text) {
  for (std::size_t od = text.find("/~"); od != std::string::npos; od = text.find("/~", od + 1)) {
    const std::size_t konec = std::min(text.find_first_of("\"' \n", od), text.size());
    const fs::path soubor = fs::path(text.substr(0, konec)).filename();
    const fs::path misto = MistoProUzivatele(fs::path("x") / soubor);
    if (misto.filename() != soubor) text.replace(od + 1, konec - od - 1, misto.filename().string());
  }
  return text;
}

// The text of an export's failure: a full disk as the write sessions tell it, naming the export folder
// (never a temporary file in it); a refusal of the file system with the place the user knows.
// The library's own words go to the log window.
std::string TextChybyExportu(const std::exception& e, const fs::path& cil) {
  if (common::JePlnyDisk(e)) {
    std::string podrobnosti = common::PodrobnostiChyby(e);
    ui::Ui().Log("Podrobnosti chyby: " + (podrobnosti.empty() ? std::string(e.what()) : podrobnosti));
    return common::TextPlnehoDisku(cil);
  }
  if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) {
    common::ZapisPodrobnostiChyby(e);
    return common::TextChyby(fs::filesystem_error(f->what(), MistoProUzivatele(f->path1()),
                                                  MistoProUzivatele(f->path2()), f->code()));
  }
  return TextProUzivatele(common::ZaznamenejChybu(e));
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
  // A stop asked before the export began (the command's signal, a click) ends it before anything is
  // made; the command clears the request at its own start, never the export.
  if (ui::StopRequested()) {
    vysledek.Zprava = kExportPrerusen;
    vysledek.Ohlaseno = true;
    return vysledek;
  }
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
  } catch (const ui::EPrikazPrerusen& e) {
    vysledek.Zprava = e.what();
    vysledek.Ohlaseno = true;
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
  // Folders the export makes for its folder go again when it ends without its result, while they hold
  // nothing of anybody else's.
  struct TUklidSlozek {
    sys::TMadeFolders Nove;
    bool Hotovo = false;
    void Uklid() {
      if (!std::exchange(Hotovo, true)) Nove.RemoveHighestOwn();
    }
    ~TUklidSlozek() { Uklid(); }
  } uklid{sys::TMadeFolders(cil)};
  try {
    KontrolujZastaveni();
    // Folders the export makes are shared as the folder they are made in is (its group, its rights).
    sys::CreateSharedFolders(cil);
    {
      // What a killed export left: its swap settled as the lock is taken, its temporary files removed.
      const db::TTableLock zamek(cil / kKatalog, db::TLockMode::Exclusive);
      UklidPozustatky(cil);
    }
    db::TFileSwap vymena(cil / kKatalog);
    TKontext k{vydani, zdroj, lhc, *p.Ciselnik, seznamy, cil, vymena, {}};
    ZapisVse(k);
    {
      // The catalogue and the swap while no other export replaces the folder's files.
      const db::TTableLock zamek(cil / kKatalog, db::TLockMode::Exclusive);
      db::PauseAtLockStep("swap the export in");
      ZapisKatalog(k);
      // The last moment a stop leaves the folder as it was (a click still waiting in the window runs
      // first): from the swap on it comes too late, and the end box tells it.
      if (ui::StopBeforeFinishing()) throw EExportPrerusen();
      const ui::TFinishingPhase dokonceni(kExportSeDokoncuje, kZastaveniPozdeExportu);
      vymena.Commit();
    }
    vysledek.Provedeno = uklid.Hotovo = true;
  } catch (const std::exception& e) {
    uklid.Uklid();   // the text names the folder that is left
    vysledek.Zprava = TextChybyExportu(e, cil);
  } catch (const ui::EPrikazPrerusen& e) {
    uklid.Uklid();
    vysledek.Zprava = e.what();
    vysledek.Ohlaseno = true;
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
