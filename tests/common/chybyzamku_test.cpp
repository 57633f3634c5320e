// The refusals of the data layer's locks and of the file system reach the user in Czech, naming the
// table or folder and what the user can do; the library's own words go to the log window.
#include "common/textychyb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::common::chybyzamku_test {

namespace fs = std::filesystem;

// A file another user's process can write its result into.
fs::path ProVysledek(const fs::path& p) {
  std::ofstream{p};
  fs::permissions(p, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  return p;
}

std::string Precti(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A Paradox table of one row in the folder.
void ZalozTabulku(const fs::path& slozka, const std::string& jmeno) {
  db::TSession s;
  db::TTable t(s);
  t.SetDatabaseName(slozka.string());
  t.SetTableName(jmeno);
  t.FieldDefs = {{"ODD", db::TFieldType::Long, 0, 0}};
  t.CreateTable();
  t.Open();
  t.Insert();
  t.FieldByName("ODD").SetAsInteger(1);
  t.Post();
  t.Close();
}

// Opens POROST.DB of the folder and posts `odd` into its first row (nothing written yet).
void UpravRadek(db::TTable& t, const fs::path& slozka, int odd) {
  t.SetDatabaseName(slozka.string());
  t.SetTableName("POROST.DB");
  t.Open();
  t.Edit();
  t.FieldByName("ODD").SetAsInteger(odd);
  t.Post();
}

// The text and the details a failure gives the user, as a command reports it (OhlasChybu).
struct TOhlas {
  std::string Text, Podrobnosti;
};

TOhlas Ohlas(const std::exception& e) {
  test::TScriptedUi ui;
  TOhlas o;
  o.Text = OhlasChybu(e);
  for (const std::string& radek : ui.Logs())
    if (radek.rfind("Podrobnosti chyby: ", 0) == 0) o.Podrobnosti = radek;
  return o;
}

class ChybyZamku : public ::testing::Test {
 protected:
  ~ChybyZamku() override {
    std::error_code ec;
    fs::permissions(Data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec, ec);
  }
  test::TTestFolder Slozka;
  fs::path Data = [this] {
    fs::create_directories(Slozka / "data");
    return Slozka / "data";
  }();
};

// A table another program rewrote after this program read it: the write is refused; the user reads
// which table, that nothing was written and what to do, the log the library's words.
TEST_F(ChybyZamku, TabulkaZmenenaJinymProgramem) {
  ZalozTabulku(Data, "POROST.DB");
  db::TSession s;
  db::TTable t(s);
  UpravRadek(t, Data, 2);
  const fs::path data = Data;
  ASSERT_EQ(test::RunInProcesses(1, [&](int) {
              db::TSession jina;
              db::TTable u(jina);
              UpravRadek(u, data, 3);
              u.Close();
              return 0;
            }),
            std::vector<int>{0});
  try {
    t.Flush();
    FAIL() << "the write went through";
  } catch (const db::EDatabaseError& e) {
    const TOhlas o = Ohlas(e);
    EXPECT_EQ(o.Text, "Tabulku \"POROST.DB\" (soubor \"" + (Data / "POROST.DB").string() +
                          "\") mezitím změnil nebo nahradil jiný program; změny proto do ní nebyly zapsány, aby se "
                          "neztratily řádky jiného programu. Spusťte příkaz znovu: tabulku načte tak, jak je nyní.");
    EXPECT_NE(o.Podrobnosti.find("was changed or replaced by another program"), std::string::npos) << o.Podrobnosti;
  }
}

// A user who may not write the folder (another program of another user made its lock file, or the
// folder is read-only for this user) cannot lock a table to write it: the text names the table, the
// lock file and the folder and says what to check.
TEST_F(ChybyZamku, ZamekKteryNelzeZapsat) {
  ZalozTabulku(Data, "POROST.DB");
  fs::permissions(Data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const fs::path vysledek = ProVysledek(Slozka / "vysledek.txt");
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({Data}); !proc.empty()) GTEST_SKIP() << proc;
  struct TPripad {
    const char* Nazev;
    bool ZamekDrziJiny;   // the lock file is there, made by a program of another user
  } pripady[] = {{"adresář jen pro čtení", false}, {"soubor zámků jiného uživatele", true}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    ProVysledek(vysledek);
    test::TProcessBarrier drzi(2), hotovo(2);
    const fs::path data = Data;
    const std::vector<int> kody = test::RunInProcesses(2, [&](int i) {
      if (i == 0) {
        if (c.ZamekDrziJiny) {
          const db::TTableLock zamek(data / "ODDELENI.DB", db::TLockMode::Shared);
          drzi.Wait();
          hotovo.Wait();
        } else {
          drzi.Wait();
          hotovo.Wait();
        }
        return 0;
      }
      drzi.Wait();
      int kod = 0;
      if (!test::ActAsUnprivilegedUser()) {
        kod = 2;
      } else {
        try {
          db::TSession s;
          db::TTable t(s);
          UpravRadek(t, data, 5);   // read without writing the folder
          t.Close();
          kod = 3;
        } catch (const db::EDatabaseError& e) {
          const TOhlas o = Ohlas(e);
          std::ofstream(vysledek) << o.Text << "\n" << o.Podrobnosti;
        }
      }
      hotovo.Wait();
      return kod;
    });
    ASSERT_EQ(kody, (std::vector<int>{0, 0}));
    const std::string text = Precti(vysledek);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Tabulku \"POROST.DB\" (soubor \"" + (Data / "POROST.DB").string() + "\") nelze zamknout: soubor zámků \"" +
                  (Data / "dozizi.lck").string() + "\" nelze založit ani do něj zapsat. Ověřte, že do adresáře \"" +
                  Data.string() + "\" smíte zapisovat a že je na disku místo, a příkaz spusťte znovu.");
    EXPECT_NE(text.find("\nPodrobnosti chyby: Table"), std::string::npos) << text;
    fs::remove(vysledek);
  }
}

// Something other than a plain file in the place of the lock file (a link planted in a shared
// folder): the text names the folder and says what to remove.
TEST_F(ChybyZamku, OdkazMistoZamku) {
  ZalozTabulku(Data, "POROST.DB");
  fs::create_symlink(Slozka / "jinde.txt", Data / "dozizi.lck");
  db::TSession s;
  db::TTable t(s);
  t.SetDatabaseName(Data.string());
  t.SetTableName("POROST.DB");
  try {
    t.Open();
    FAIL() << "the table was read through a lock file that is a link";
  } catch (const db::EDatabaseError& e) {
    const TOhlas o = Ohlas(e);
    EXPECT_EQ(o.Text, "Tabulku \"POROST.DB\" (soubor \"" + (Data / "POROST.DB").string() +
                          "\") nelze zamknout: v adresáři \"" + Data.string() +
                          "\" je na místě souboru zámků \"dozizi.lck\" odkaz, adresář nebo jiný než obyčejný soubor, "
                          "který program nepoužije. Odstraňte ho; soubor zámků si program založí sám.");
    EXPECT_FALSE(o.Podrobnosti.empty());
  }
  EXPECT_FALSE(fs::exists(Slozka / "jinde.txt"));
}

// A failure of the file system (a folder that cannot be made where the user may not write) is told
// in Czech with the path; the log keeps the library's words.
TEST_F(ChybyZamku, ChybaSouboroveSoustavy) {
  fs::permissions(Data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const fs::path vysledek = ProVysledek(Slozka / "vysledek.txt");
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({Data}); !proc.empty()) GTEST_SKIP() << proc;
  const fs::path data = Data;
  ASSERT_EQ(test::RunInProcesses(1, [&](int) {
              if (!test::ActAsUnprivilegedUser()) return 2;
              try {
                fs::create_directories(data / "ISHUL");
                return 3;
              } catch (const fs::filesystem_error& e) {
                const TOhlas o = Ohlas(e);
                std::ofstream(vysledek) << o.Text << "\n" << o.Podrobnosti;
              }
              return 0;
            }),
            std::vector<int>{0});
  const std::string text = Precti(vysledek);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Se souborem nebo adresářem \"" + (Data / "ISHUL").string() +
                "\" nelze pracovat: chybí k tomu oprávnění. Ověřte, že do adresáře \"" + Data.string() +
                "\" smíte zapisovat, nebo zvolte jiný adresář, a příkaz spusťte znovu.");
  EXPECT_NE(text.find("\nPodrobnosti chyby: filesystem error"), std::string::npos) << text;
}

}  // namespace dozizi::common::chybyzamku_test
