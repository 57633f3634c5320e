// The Czech text of each kind of data-layer failure names what the failure carries: the file, the
// table, the column, the database; other failures keep the program's own text.
#include "common/textychyb.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/paradox.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::common::textychyb_test {

namespace fs = std::filesystem;
using db::TDbErrorFacts;
using db::TDbFault;

TDbErrorFacts Fakta(TDbFault druh, const fs::path& soubor, std::string tabulka, std::string pole = {},
                    std::string databaze = {}) {
  TDbErrorFacts f;
  f.Fault = druh;
  f.File = soubor;
  f.Table = std::move(tabulka);
  f.Field = std::move(pole);
  f.Database = std::move(databaze);
  return f;
}

TEST(TextChyby, EveryKindOfDataFailureSaysWhatAndWhereInCzech) {
  test::TTestFolder slozka;
  const fs::path data = slozka / "data";
  fs::create_directories(data);
  const fs::path etaz = data / "ETAZ.DB";
  struct TPripad {
    TDbErrorFacts Fakta;
    std::string Text;
  };
  const std::vector<TPripad> pripady = {
      {Fakta(TDbFault::MissingField, etaz, "ETAZ.DB", "ZAKM"),
       "V tabulce \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") chybí sloupec \"ZAKM\"."},
      {Fakta(TDbFault::MissingIndex, etaz, "ETAZ.DB", "ODD"),
       "V tabulce \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") chybí index \"ODD\"."},
      // The folder is there and lacks the file; the folder itself is missing.
      {Fakta(TDbFault::MissingTable, data / "PS.DB", "PS.DB"),
       "Tabulka \"PS.DB\" neexistuje: v adresáři \"" + data.string() + "\" není soubor \"PS.DB\"."},
      {Fakta(TDbFault::MissingTable, slozka / "ZUD" / "MAJETKY.DB", "MAJETKY.DB"),
       "Tabulka \"MAJETKY.DB\" neexistuje: adresář \"" + (slozka / "ZUD").string() + "\" chybí."},
      {Fakta(TDbFault::Damaged, etaz, "ETAZ.DB"),
       "Tabulka \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") je poškozená."},
      {Fakta(TDbFault::Password, etaz, "ETAZ.DB"),
       "Tabulka \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") je chráněna heslem, které program nezná."},
      {Fakta(TDbFault::KeyViolation, etaz, "ETAZ.DB", "ODD"),
       "Do tabulky \"ETAZ.DB\" (soubor \"" + etaz.string() +
           "\") nelze zapsat řádek: řádek se stejným klíčem (ODD) už v ní je."},
      {Fakta(TDbFault::Busy, etaz, "ETAZ.DB"),
       "Tabulka \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") je právě otevřena jinde, nyní ji nelze použít."},
      {Fakta(TDbFault::ReadOnly, etaz, "ETAZ.DB"),
       "Do tabulky \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") nelze zapisovat, je jen pro čtení."},
      {Fakta(TDbFault::Other, etaz, "ETAZ.DB"), "S tabulkou \"ETAZ.DB\" (soubor \"" + etaz.string() + "\") nelze pracovat."},
      {Fakta(TDbFault::CannotWrite, data / ".PS.DB.novy", ".PS.DB.novy"),
       "Soubor \"" + (data / ".PS.DB.novy").string() + "\" nelze zapsat: disk je plný, nebo do adresáře nelze zapisovat."},
      {Fakta(TDbFault::CannotConnect, {}, "", "", "DSN=LHP"), "K databázi \"DSN=LHP\" se nelze připojit."},
      {Fakta(TDbFault::MissingFolder, data / "neni", "", "", "Bp_txP"),
       "Adresář \"" + (data / "neni").string() + "\" databáze \"Bp_txP\" neexistuje."},
      // SQL databases: the file (or data source) and the statement's table.
      {Fakta(TDbFault::Damaged, {}, "LHC", "", "/x/idc.sqlite"),
       "Databáze \"/x/idc.sqlite\" je poškozená, tabulku \"LHC\" nelze číst."},
      {Fakta(TDbFault::MissingTable, {}, "SKODY", "", "/x/idc.sqlite"),
       "Databáze \"/x/idc.sqlite\" nemá tabulku \"SKODY\"."},
      {Fakta(TDbFault::MissingField, {}, "ETAZ", "ZAKM", "/x/idc.sqlite"),
       "Databáze \"/x/idc.sqlite\": v tabulce \"ETAZ\" chybí sloupec \"ZAKM\"."},
      {Fakta(TDbFault::Other, {}, "LHC", "", "/x/idc.sqlite"),
       "Databáze \"/x/idc.sqlite\" odmítla příkaz nad tabulkou \"LHC\"."},
  };
  for (const TPripad& p : pripady) {
    const db::EDatabaseError e("library wording", p.Fakta);
    EXPECT_EQ(TextChyby(e), p.Text);
    EXPECT_EQ(PodrobnostiChyby(e), "library wording");
  }
}

TEST(TextChyby, AParadoxErrorNamesItsRecordAndFieldAndOtherFailuresKeepTheirText) {
  const db::EParadoxCorrupt poskozena({fs::path("/d/PS.DB"), 3, 41, "PSK_P"}, "date day number out of range");
  EXPECT_EQ(TextChyby(poskozena), "Tabulka \"PS.DB\" (soubor \"/d/PS.DB\") je poškozená, záznam 42, sloupec \"PSK_P\".");
  const std::runtime_error vlastni("Adresář ISHÚL \"x\" neexistuje.");
  EXPECT_EQ(TextChyby(vlastni), vlastni.what());
  EXPECT_EQ(PodrobnostiChyby(vlastni), "");
  // A data error that carries nothing keeps its text too.
  const db::EDatabaseError holy("Databáze není připojena");
  EXPECT_EQ(TextChyby(holy), "Databáze není připojena");
}

TEST(TextChyby, AReportedFailureShowsTheCzechTextAndLogsTheLibrarysWording) {
  test::TScriptedUi ui;
  const db::EDatabaseError e("table \"ETAZ.DB\": field \"ZAKM\" not found",
                             Fakta(TDbFault::MissingField, {}, "ETAZ.DB", "ZAKM"));
  EXPECT_EQ(OhlasChybu(e), "V tabulce \"ETAZ.DB\" chybí sloupec \"ZAKM\".");
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"V tabulce \"ETAZ.DB\" chybí sloupec \"ZAKM\"."});
  bool zalogovano = false;
  for (const std::string& radek : ui.Logs()) zalogovano = zalogovano || radek.find("field \"ZAKM\" not found") != std::string::npos;
  EXPECT_TRUE(zalogovano);
}

// A lack of room is told as a full disk, naming the folder the user knows: a temporary file, or a
// working folder beside a store, stands for the file or folder it is made for. A failure told in the
// program's words over its cause keeps the cause's words as details.
TEST(TextChyby, AFullDiskIsToldAsAFullDiskNamingTheFolderTheUserKnows) {
  test::TTestFolder slozka;
  const fs::path les = slozka / "LES";
  fs::create_directories(les / "B");
  const fs::path pracovni = les / "~B.~stroj.4242.17.ab.3f9";
  const fs::path docasny = pracovni / "~DREVINA.DB.~stroj.4242.17.ab.455.tmp";
  const std::string plny =
      "Disk, na kterém je adresář \"" + (les / "B").string() + "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu.";
  for (const int chyba : {ENOSPC, EDQUOT}) {
    TDbErrorFacts f = Fakta(TDbFault::Other, docasny, docasny.filename().string());
    f.SystemError = chyba;
    EXPECT_EQ(TextChyby(db::EDatabaseError("File cannot be written: No space left on device", f)), plny);
    EXPECT_EQ(TextChyby(fs::filesystem_error("copy", pracovni / "PS.PX", std::error_code(chyba, std::system_category()))),
              plny);
  }
  EXPECT_EQ(TextChyby(fs::filesystem_error("mkdir", pracovni, std::make_error_code(std::errc::no_space_on_device))), plny);
  // The words of the write a program's own text was thrown over.
  try {
    try {
      throw std::runtime_error("File \"x\" cannot be written: No space left on device");
    } catch (...) {
      std::throw_with_nested(std::runtime_error(plny));
    }
  } catch (const std::exception& e) {
    EXPECT_EQ(TextChyby(e), plny);
    EXPECT_EQ(PodrobnostiChyby(e), "File \"x\" cannot be written: No space left on device");
  }
}

// A reason the system gives is told in Czech, whatever carries it: a failure of the file system, a table
// file that cannot be written or replaced, any other system call; the system's own words only in the log.
TEST(TextChyby, ASystemsReasonIsToldInCzechWhateverCarriesIt) {
  test::TTestFolder slozka;
  const fs::path pp = slozka / "vymena" / "PP.FST";
  struct TPripad {
    int Chyba;
    const char* Duvod;
  };
  for (const TPripad& c : {TPripad{EPERM, "operace není povolena"}, TPripad{EACCES, "přístup odepřen"},
                           TPripad{EXDEV, "soubor nelze přesunout na jiný disk"},
                           TPripad{EBUSY, "soubor nebo adresář právě používá jiný program"},
                           TPripad{EIO, "chyba při čtení nebo zápisu na disk"}, TPripad{EROFS, "disk je jen pro čtení"},
                           TPripad{ENOENT, "soubor nebo adresář neexistuje"}}) {
    const std::string anglicky = std::error_code(c.Chyba, std::generic_category()).message();
    SCOPED_TRACE(anglicky);
    TDbErrorFacts f = Fakta(TDbFault::CannotWrite, pp, "PP.FST");
    f.SystemError = c.Chyba;
    const db::EDatabaseError tabulka("Table \"KATALOG.FST\": cannot replace \"PP.FST\": " + anglicky, f);
    EXPECT_EQ(TextChyby(tabulka), "Soubor \"" + pp.string() + "\" nelze zapsat: " + c.Duvod + ".");
    EXPECT_EQ(PodrobnostiChyby(tabulka), tabulka.what());
    const std::system_error volani(std::error_code(c.Chyba, std::generic_category()), "rename");
    EXPECT_EQ(TextChyby(volani), std::string("Systém operaci odmítl: ") + c.Duvod + ".");
    const fs::filesystem_error souborova("rename", pp, std::error_code(c.Chyba, std::generic_category()));
    for (const std::string& text : {TextChyby(tabulka), TextChyby(volani), TextChyby(souborova)})
      EXPECT_EQ(text.find(anglicky), std::string::npos) << text;
  }
}

}  // namespace dozizi::common::textychyb_test
