// textychyb.cpp — Czech texts of failures.
#include "common/textychyb.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include "framework/output/textfiledevice.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace fs = std::filesystem;

// The wording's helpers, in a namespace of their own so that they meet no other file's helpers.
namespace textychyb {
namespace {

// Adds the quotes only; quotes already inside the text are not escaped.
std::string Uvozeno(const std::string& s) { return "\"" + s + "\""; }

// The table as the text names it: its name, else its file's name.
std::string JmenoTabulky(const db::TDbErrorFacts& f) {
  if (!f.Table.empty()) return f.Table;
  return f.File.filename().string();
}

// " (soubor "…")" when the file is known and says more than the table's name.
std::string Soubor(const db::TDbErrorFacts& f) {
  if (f.File.empty() || f.File.string() == JmenoTabulky(f)) return {};
  return " (soubor " + Uvozeno(f.File.string()) + ")";
}

// Where within the table: the record and the column, when known.
std::string MistoVTabulce(const db::TDbErrorFacts& f) {
  std::string t;
  // Record counts from 0 and is shown from 1; a negative number means that the record is not
  // known.
  if (f.Record >= 0) t += ", záznam " + std::to_string(f.Record + 1);
  if (!f.Field.empty()) t += ", sloupec " + Uvozeno(f.Field);
  return t;
}

// The database named by its file or data source and, when that differs, its name or alias.
std::string Databaze(const db::TDbErrorFacts& f) {
  // With File "/d/a.db" and Database "sklad" the text is: Databáze "/d/a.db" (sklad). Without a
  // file the database name stands in the quotes alone.
  const std::string soubor = f.File.empty() ? f.Database : f.File.string();
  std::string t = "Databáze " + Uvozeno(soubor);
  if (!f.File.empty() && !f.Database.empty() && f.Database != soubor) t += " (" + f.Database + ")";
  return t;
}

// Goes from the outermost cause inwards: a folder that cannot be read, a folder that is missing,
// then a file missing from an existing folder. When the facts hold no folder, only the table's
// name can be told.
std::string TextChybejiciTabulky(const db::TDbErrorFacts& f) {
  const std::string tabulka = JmenoTabulky(f);
  const fs::path slozka = f.File.parent_path();
  // A table in a folder the user may not read is there, only hidden from the user.
  if (const fs::path necitelny = slozka.empty() ? fs::path() : NecitelnyAdresar(slozka); !necitelny.empty())
    return "Tabulku " + Uvozeno(tabulka) + " nelze otevřít. " + TextNecitelnehoAdresare(necitelny);
  // The overload with an error code does not throw, which matters while another failure is being
  // put into words. A failed query counts as a missing folder; lack of permission was already
  // dealt with above.
  std::error_code ec;
  if (!slozka.empty() && !fs::is_directory(slozka, ec))
    return "Tabulka " + Uvozeno(tabulka) + " neexistuje: adresář " + Uvozeno(slozka.string()) + " chybí.";
  if (!slozka.empty())
    return "Tabulka " + Uvozeno(tabulka) + " neexistuje: v adresáři " + Uvozeno(slozka.string()) +
           " není soubor " + Uvozeno(f.File.filename().string()) + ".";
  return "Tabulka " + Uvozeno(tabulka) + " neexistuje.";
}

// Reached from TextDat for databases without a table file, so Databaze names them by Database. The
// table may be unknown: most sentences then leave it out, and those that cannot do without a name
// show "?".
std::string TextDatabaze(const db::TDbErrorFacts& f) {
  const std::string tabulka = f.Table.empty() ? std::string() : Uvozeno(f.Table);
  switch (f.Fault) {
    case db::TDbFault::Damaged:
      return Databaze(f) + " je poškozená" + (tabulka.empty() ? "." : ", tabulku " + tabulka + " nelze číst.");
    case db::TDbFault::CannotConnect:
      return "K databázi " + Uvozeno(f.Database) + " se nelze připojit.";
    case db::TDbFault::MissingTable:
      return Databaze(f) + " nemá tabulku " + (tabulka.empty() ? Uvozeno("?") : tabulka) + ".";
    case db::TDbFault::MissingField:
      return Databaze(f) + ": v tabulce " + (tabulka.empty() ? Uvozeno("?") : tabulka) + " chybí sloupec " +
             Uvozeno(f.Field) + ".";
    case db::TDbFault::KeyViolation:
      return Databaze(f) + ": do tabulky " + (tabulka.empty() ? "" : tabulka + " ") +
             "nelze zapsat řádek, řádek se stejným klíčem" + (f.Field.empty() ? "" : " (" + f.Field + ")") +
             " už v ní je.";
    // A known column means that it was left empty against the rules of the table; without one only
    // the general kinds of rule can be named.
    case db::TDbFault::Refused:
      return Databaze(f) + " odmítla příkaz" + (tabulka.empty() ? "" : " nad tabulkou " + tabulka) +
             (f.Field.empty() ? ": brání mu pravidlo databáze (spoušť, kontrola nebo cizí klíč)."
                              : ": sloupec " + Uvozeno(f.Field) + " nesmí zůstat prázdný.");
    case db::TDbFault::Busy:
      return "Databázi " + Uvozeno(f.File.empty() ? f.Database : f.File.string()) +
             " drží zamčenou jiný program (který, to databáze neřekne)" +
             (tabulka.empty() ? "." : ", příkaz nad tabulkou " + tabulka + " neproběhl.");
    case db::TDbFault::CannotWrite:
      return Databaze(f) + ": " + (tabulka.empty() ? "do databáze" : "do tabulky " + tabulka) +
             " nelze zapsat, disk s databází je plný (nebo databáze dosáhla největší povolené velikosti). "
             "Uvolněte na disku místo a příkaz spusťte znovu.";
    default:
      return Databaze(f) + (tabulka.empty() ? " odmítla příkaz." : " odmítla příkaz nad tabulkou " + tabulka + ".");
  }
}

// What cannot be locked: the table, or the folder that stands for a store (locked while it is saved).
std::string CoNelzeZamknout(const db::TDbErrorFacts& f) {
  // A path that cannot be queried is taken for a table, again without throwing.
  std::error_code ec;
  if (fs::is_directory(f.File, ec)) return "Adresář " + Uvozeno(f.File.string());
  return "Tabulku " + Uvozeno(JmenoTabulky(f)) + Soubor(f);
}

// Serves CannotLock and ForeignLock. The facts name the table or folder, while the user has to act
// on the lock file, so its path is derived here. With ForeignLock something unusable stands in its
// place and must be removed; otherwise the lock file could not be made or written, and the advice
// is to check permission and space.
std::string TextZamku(const db::TDbErrorFacts& f) {
  const fs::path zamky = db::TTableLock::LockFileOf(f.File);
  const std::string slozka = Uvozeno(zamky.parent_path().string());
  if (f.Fault == db::TDbFault::ForeignLock)
    return CoNelzeZamknout(f) + " nelze zamknout: v adresáři " + slozka + " je na místě souboru zámků " +
           Uvozeno(zamky.filename().string()) +
           " odkaz, adresář nebo jiný než obyčejný soubor, který program nepoužije. Odstraňte ho; soubor "
           "zámků si program založí sám.";
  return CoNelzeZamknout(f) + " nelze zamknout: soubor zámků " + Uvozeno(zamky.string()) +
         " nelze založit ani do něj zapsat. Ověřte, že do adresáře " + slozka +
         " smíte zapisovat a že je na disku místo, a příkaz spusťte znovu.";
}

// "Hodnotu … nelze zapsat do sloupce … tabulky … (soubor …), řádek …" of a value a table refused.
std::string OdmitnutaHodnota(const db::TDbErrorFacts& f, const std::string& tabulka) {
  // The file may be known by the temporary name it is written under, so the path passes through
  // CestaProUzivatele. The table's name must come already quoted, as TextDat passes it.
  return "Hodnotu " + Uvozeno(f.Value) + " nelze zapsat do sloupce " + Uvozeno(f.Field) + " tabulky " + tabulka +
         (f.File.empty() ? std::string() : " (soubor " + Uvozeno(CestaProUzivatele(f.File).string()) + ")") +
         (f.Row.empty() ? std::string() : ", řádek " + f.Row);
}

// The order of the tests matters: a full disk, then a missing folder, then a database without a
// table file, and last the faults of a table. The first that fits decides the text, so a new case
// placed too low may be hidden by an earlier one.
std::string TextDat(const db::EDatabaseError& e) {
  const db::TDbErrorFacts& f = e.Facts();
  // Tested before the kind of fault, since a full disk can be behind several of them and freeing
  // space is what helps the user.
  if (JePlnyDisk(f.SystemError) && !f.File.empty()) return TextPlnehoDisku(f.File);
  if (f.Fault == db::TDbFault::MissingFolder) {
    // For this fault File holds the folder itself. A folder that the user may not reach looks
    // missing, so permission is checked before the text claims that it does not exist.
    if (const fs::path necitelny = NecitelnyAdresar(f.File); !necitelny.empty()) return TextNecitelnehoAdresare(necitelny);
    return "Adresář " + Uvozeno(f.File.string()) + " databáze " + Uvozeno(f.Database) + " neexistuje.";
  }
  // An SQL database names no table file.
  if (!f.Database.empty() && f.File.empty()) return TextDatabaze(f);
  const std::string tabulka = Uvozeno(JmenoTabulky(f));
  switch (f.Fault) {
    case db::TDbFault::MissingTable:
      return TextChybejiciTabulky(f);
    case db::TDbFault::MissingField:
      return "V tabulce " + tabulka + Soubor(f) + " chybí sloupec " + Uvozeno(f.Field) + ".";
    case db::TDbFault::MissingIndex:
      return "V tabulce " + tabulka + Soubor(f) + " chybí index " + Uvozeno(f.Field) + ".";
    case db::TDbFault::Damaged:
      return "Tabulka " + tabulka + Soubor(f) + " je poškozená" + MistoVTabulce(f) + ".";
    case db::TDbFault::Password:
      return "Tabulka " + tabulka + Soubor(f) + " je chráněna heslem, které program nezná.";
    case db::TDbFault::KeyViolation:
      return "Do tabulky " + tabulka + Soubor(f) + " nelze zapsat řádek: řádek se stejným klíčem" +
             (f.Field.empty() ? std::string() : " (" + f.Field + ")") + " už v ní je.";
    case db::TDbFault::Busy:
      return "Tabulka " + tabulka + Soubor(f) + " je právě otevřena jinde, nyní ji nelze použít.";
    case db::TDbFault::ReadOnly:
      return "Do tabulky " + tabulka + Soubor(f) + " nelze zapisovat, je jen pro čtení.";
    case db::TDbFault::CannotWrite:
      // Without a system error number the cause is not known, and the text below names both likely
      // ones.
      if (f.SystemError != 0)
        return "Soubor " + Uvozeno(CestaProUzivatele(f.File).string()) + " nelze zapsat: " +
               sys::DuvodSystemu(f.SystemError) + ".";
      return "Soubor " + Uvozeno(f.File.string()) + " nelze zapsat: disk je plný, nebo do adresáře nelze zapisovat.";
    case db::TDbFault::Changed:
      return "Tabulku " + tabulka + Soubor(f) +
             " mezitím změnil nebo nahradil jiný program; změny proto do ní nebyly zapsány, aby se neztratily "
             "řádky jiného programu. Spusťte příkaz znovu: tabulku načte tak, jak je nyní.";
    case db::TDbFault::CannotLock:
    case db::TDbFault::ForeignLock:
      return TextZamku(f);
    case db::TDbFault::TooLong:
      // A width of 0 or less marks a column of whole numbers, which has no width to tell.
      // Otherwise the noun follows Czech counting: 1 znak, 2 to 4 znaky, 5 and more znaků.
      return OdmitnutaHodnota(f, tabulka) +
             (f.Width <= 0 ? std::string(": sloupec drží jen celá čísla")
                           : ": sloupec má šířku " + std::to_string(f.Width) +
                                 (f.Width == 1 ? " znak" : f.Width < 5 ? " znaky" : " znaků")) +
             " a hodnota by se v něm změnila na jinou. Řádek nebyl zapsán a příkaz nezapsal nic.";
    case db::TDbFault::NotInCodePage:
      return OdmitnutaHodnota(f, tabulka) + ": kódová stránka tabulky nemá znak " + Uvozeno(f.Character) +
             ". Řádek nebyl zapsán a příkaz nezapsal nic.";
    // Here Width is the largest absolute value and not a number of characters: 127 is told as the
    // range from -127 to 127.
    case db::TDbFault::OutOfRange:
      return OdmitnutaHodnota(f, tabulka) + ": sloupec drží celá čísla od -" + std::to_string(f.Width) + " do " +
             std::to_string(f.Width) + ". Řádek nebyl zapsán a příkaz nezapsal nic.";
    // File is here the record of the interrupted write, not the table. That is why its name is
    // given as the file to delete and its parent as the folder where the copies lie.
    case db::TDbFault::SwapInDoubt:
      return "Zápis tabulky " + tabulka + " v adresáři " + Uvozeno(f.File.parent_path().string()) +
             " byl přerušen a jeho záznam " + Uvozeno(f.File.filename().string()) +
             " je poškozený: nelze poznat, zda platí staré, nebo nové soubory tabulky. Všechny soubory zůstaly, "
             "jak byly: staré kopie mají jména \"~….old\", nové \"~….tmp\". Ponechte platné soubory (nebo adresář "
             "obnovte ze zálohy) a záznam " + Uvozeno(f.File.filename().string()) +
             " smažte; do té doby do tabulky nelze zapisovat.";
    // Listed by name with no default, so that a compiler can warn when a new fault has no text.
    // MissingFolder has already returned above; the others get the general sentence below.
    case db::TDbFault::MissingFolder:
    case db::TDbFault::CannotConnect:
    case db::TDbFault::Refused:
    case db::TDbFault::Other:
      break;
  }
  return "S tabulkou " + tabulka + Soubor(f) + " nelze pracovat" + MistoVTabulce(f) + ".";
}

// A failure of the file system (a folder that cannot be made, a file that cannot be copied or
// renamed): the path it names and the reason, in words the user can act on.
std::string TextSouboroveChyby(const fs::filesystem_error& e) {
  // Only the first path of the error is used; an operation on two paths, such as a copy, does not
  // name the second. An empty path leaves a general subject.
  const fs::path& cesta = e.path1();
  const std::string co = cesta.empty() ? "Se souborem nebo adresářem" : "Se souborem nebo adresářem " + Uvozeno(cesta.string());
  // Fills the words "do adresáře …" below, so without a parent folder the plain word "cíle"
  // completes the sentence.
  const std::string slozka = cesta.has_parent_path() ? Uvozeno(cesta.parent_path().string()) : std::string("cíle");
  const std::error_code& k = e.code();
  if (k == std::errc::permission_denied || k == std::errc::operation_not_permitted)
    return co + " nelze pracovat: chybí k tomu oprávnění. Ověřte, že do adresáře " + slozka +
           " smíte zapisovat, nebo zvolte jiný adresář, a příkaz spusťte znovu.";
  if (k == std::errc::read_only_file_system)
    return co + " nelze pracovat: disk je jen pro čtení. Zvolte adresář na jiném disku a příkaz spusťte znovu.";
  // JePlnyDisk knows errno numbers, which have that meaning only in these two categories. This
  // also catches an exhausted quota, which the comparison with no_space_on_device below would
  // miss. TextPlnehoDisku needs a path, so an error without one goes on to the later tests.
  if ((k.category() == std::system_category() || k.category() == std::generic_category()) && JePlnyDisk(k.value()) &&
      !cesta.empty())
    return TextPlnehoDisku(cesta);
  if (k == std::errc::no_space_on_device)
    return co + " nelze pracovat: disk je plný. Uvolněte na něm místo a příkaz spusťte znovu.";
  if (k == std::errc::no_such_file_or_directory)
    return co + " nelze pracovat: neexistuje (mezitím ho mohl odstranit jiný program).";
  return co + " nelze pracovat: " + sys::DuvodSystemu(k) + ".";
}

// Facts are missing when the fault is Other and no file, table or database is named. A sentence
// made from them would say nothing, so TextChyby then passes on to its later steps and in the end
// to the exception's own words.
bool MaFakta(const db::EDatabaseError& e) {
  const db::TDbErrorFacts& f = e.Facts();
  return f.Fault != db::TDbFault::Other || !f.File.empty() || !f.Table.empty() || !f.Database.empty();
}

}  // namespace
}  // namespace textychyb

// Chooses the wording by the type of the exception, from the most telling to the least. It neither
// logs nor shows anything; ZaznamenejChybu and OhlasChybu add that.
std::string TextChyby(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&e); d != nullptr && textychyb::MaFakta(*d))
    return textychyb::TextDat(*d);
  // Must come before the test for std::system_error, from which filesystem_error is derived; the
  // other way round the path would be lost from the text.
  if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) return textychyb::TextSouboroveChyby(*f);
  // Any other failure of a system call: the system's reason in Czech, its own words in the log.
  if (const auto* s = dynamic_cast<const std::system_error*>(&e))
    return "Systém operaci odmítl: " + sys::DuvodSystemu(s->code()) + ".";
  // The type offers nothing to build a Czech sentence from, so its own words are shown as they
  // are.
  return e.what();
}

// Replaces every part of the path that is a temporary name by the name it stands for, folders as
// well as the file. Other parts are kept, so an ordinary path comes back with the same parts.
fs::path CestaProUzivatele(const fs::path& cesta) {
  fs::path out;
  for (const fs::path& cast : cesta) {
    const std::optional<db::TTempName> docasne = db::ReadTempName(cast);
    out /= docasne ? fs::path(docasne->Target) : cast;
  }
  return out;
}

// An exhausted quota (EDQUOT) counts as a full disk, since the user meets the same obstacle and
// has to free space either way.
bool JePlnyDisk(int chyba) { return chyba == ENOSPC || chyba == EDQUOT; }

// Each of these exception types carries its error in its own way, so they are asked one by one. A
// database error has a bare number and is answered at once; the rest leave a code for the common
// test below. An unlisted type leaves the code empty and gives false.
bool JePlnyDisk(const std::exception& e) {
  std::error_code kod;
  if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) kod = f->code();
  else if (const auto* t = dynamic_cast<const framework::ETextFileError*>(&e)) kod = t->Code();
  else if (const auto* w = dynamic_cast<const sys::EFileWriteError*>(&e)) kod = w->Code();
  else if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&e)) return JePlnyDisk(d->Facts().SystemError);
  // The category has to be checked first, because the same number in another category means
  // something else.
  return kod && (kod.category() == std::generic_category() || kod.category() == std::system_category()) &&
         JePlnyDisk(kod.value());
}

// The text names a folder, so for a file or a path that does not exist the parent is taken:
// "/data/a.db" is told as "/data". Temporary names are replaced first, so the user sees only names
// they know.
std::string TextPlnehoDisku(const fs::path& cesta) {
  fs::path slozka = CestaProUzivatele(cesta);
  std::error_code ec;
  if (!fs::is_directory(slozka, ec) && slozka.has_parent_path()) slozka = slozka.parent_path();
  return "Disk, na kterém je adresář " + textychyb::Uvozeno(slozka.string()) +
         ", je plný. Uvolněte na něm místo a příkaz spusťte znovu.";
}

// Returns what the log should hold beyond the text of TextChyby, or an empty text when there is
// nothing to add. The words of a nested cause come first, since they tell what lies behind the
// outer error.
std::string PodrobnostiChyby(const std::exception& e) {
  // An exception thrown by std::throw_with_nested also derives from nested_exception, which this
  // cast finds. The pointer is null when nothing was being handled at the time, and rethrowing a
  // null pointer is undefined.
  if (const auto* vnorena = dynamic_cast<const std::nested_exception*>(&e); vnorena && vnorena->nested_ptr()) {
    try {
      // Rethrowing is the way to reach the type behind an exception_ptr. One level is unwrapped; a
      // cause not derived from std::exception has no text, and the code below then judges the
      // outer exception.
      std::rethrow_exception(vnorena->nested_ptr());
    } catch (const std::exception& pricina) {
      return pricina.what();
    } catch (...) {
    }
  }
  // A value a table refused (too long for its column, a character its code page lacks) is told whole
  // in Czech: the table, the column, the row, the value and why; the data layer's words add nothing.
  if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&e);
      d != nullptr && (d->Facts().Fault == db::TDbFault::NotInCodePage || d->Facts().Fault == db::TDbFault::TooLong) &&
      textychyb::MaFakta(*d))
    return {};
  // Equal texts mean that TextChyby fell back on the exception's own words, and the log would only
  // repeat the message.
  const std::string text = TextChyby(e);
  return text == e.what() ? std::string() : std::string(e.what());
}

// Writes nothing when there are no details, so the log gets no empty entries.
void ZapisPodrobnostiChyby(const std::exception& e) {
  if (const std::string podrobnosti = PodrobnostiChyby(e); !podrobnosti.empty())
    ui::Ui().Log("Podrobnosti chyby: " + podrobnosti);
}

// For callers who show the text themselves: the details go to the log, the user's wording is
// returned and no box appears.
std::string ZaznamenejChybu(const std::exception& e) {
  ZapisPodrobnostiChyby(e);
  return TextChyby(e);
}

// The log is written before the box opens, so the details are already there while the user reads
// it. The introduction is joined without any separator and must bring its own space or
// punctuation. The returned text is the one shown.
std::string OhlasChybu(const std::exception& e, const std::string& uvod) {
  const std::string text = uvod + ZaznamenejChybu(e);
  ui::Ui().ShowMessage(text, ui::TMessageKind::Error);
  return text;
}

// Chosen by the declared type of the argument: an interruption caught as plain std::exception goes
// to the overload above and does open an error box. Handlers therefore need to catch this type
// separately, ahead of the general one.
std::string OhlasChybu(const ui::EPrikazPrerusen& e, const std::string& uvod) {
  // A command stopped on the user's word (Stop, "ukončit", "Ukončit příkaz") or after its own box
  // said why: the command's end text says it in the status line.
  return uvod + e.what();
}

// --- what cannot be written or read, and why

namespace {
// Systems report a lack of permission by either of these two codes, so they are treated as one
// here and in the folder tests below.
bool BezOpravneni(const std::error_code& kod) {
  return kod == std::errc::permission_denied || kod == std::errc::operation_not_permitted;
}
}  // namespace

// Gives a clause in lower case without a full stop, for the caller to set into a sentence of its
// own. Codes without wording here pass to the system's reason.
std::string TextDuvoduZapisu(const std::error_code& kod, const fs::path& slozka) {
  const std::string kde = "\"" + slozka.string() + "\"";
  if (BezOpravneni(kod))
    return "do adresáře " + kde + " nelze zapisovat, chybí k tomu oprávnění";
  if (kod == std::errc::read_only_file_system) return "disk adresáře " + kde + " je jen pro čtení";
  if (kod == std::errc::no_space_on_device) return "disk adresáře " + kde + " je plný";
  if (kod == std::errc::no_such_file_or_directory) return "adresář " + kde + " neexistuje";
  return "systém zápis do adresáře " + kde + " odmítl: " + sys::DuvodSystemu(kod);
}

// Looks first at what holds the file itself, because the code alone often says just that
// permission is missing, and advice about the folder would then mislead. When nothing holds the
// file, the code is explained for its folder.
std::string TextDuvoduZapisuSouboru(const std::error_code& kod, const fs::path& soubor) {
  switch (sys::WhatHoldsFile(sys::FindNoCase(soubor))) {
    case sys::TFileHold::Immutable:
      return "soubor má atribut „neměnný“ (i), který nedovolí ho přepsat; atribut zruší správce systému (chattr -i)";
    case sys::TFileHold::AppendOnly:
      return "soubor má atribut „jen připojovat“ (a), který nedovolí ho přepsat; atribut zruší správce systému "
             "(chattr -a)";
    case sys::TFileHold::MountPoint:
      return "soubor je na své místo připojen samostatně (přípojný bod), a tak ho nelze nahradit";
    case sys::TFileHold::OtherOwner:
      return "soubor patří jinému uživateli a adresář \"" + soubor.parent_path().string() +
             "\" dovoluje měnit soubory jen jejich vlastníkům";
    case sys::TFileHold::Folder:
      return "na místě souboru je adresář";
    case sys::TFileHold::None:
      break;
  }
  return TextDuvoduZapisu(kod, soubor.parent_path());
}

// Warns once per file for as long as the program runs. The path alone decides, so a later
// different text for the same file is not shown.
void OhlasNeulozeniJednou(const fs::path& soubor, const std::string& text) {
  static std::mutex zamek;
  static std::set<std::string> ohlasene;
  {
    // The lock covers only the set and is released before the box opens; otherwise a second thread
    // would wait until the user closed it. As the path is entered under the lock, of two threads
    // with the same file only one shows the box.
    const std::lock_guard<std::mutex> drzi(zamek);
    // The path is normalised so that "a/./b" and "a/b" count as one file. This works on the text
    // alone and does not follow links.
    if (!ohlasene.insert(soubor.lexically_normal().string()).second) return;
  }
  ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
}

// True only for a lack of permission. A missing folder, a path that is no folder and other errors
// give false, so callers can word those differently.
bool NelzeCistAdresar(const fs::path& slozka) {
  std::error_code ec;
  const fs::file_status st = fs::status(slozka, ec);
  if (ec) return BezOpravneni(ec);
  if (!fs::is_directory(st)) return false;
  // The status of a folder can be read without the right to list it, so only opening it shows
  // whether its contents are readable.
  fs::directory_iterator it(slozka, ec);
  return ec && BezOpravneni(ec);
}

// Walks from the start of the path down and returns the folder that blocks the way, or an empty
// path when lack of permission is not the cause. If the status of "/data/x/y" is refused, the
// answer is "/data/x".
fs::path NecitelnyAdresar(const fs::path& cesta) {
  fs::path cast;
  for (const fs::path& kus : cesta) {
    cast /= kus;
    std::error_code ec;
    const fs::file_status st = fs::status(cast, ec);
    if (ec) {
      // A part that is missing or fails in another way is not a matter of permission, so the
      // caller goes on to its own text.
      if (!BezOpravneni(ec)) return {};
      // The folder before this one may not be entered.
      return cast.has_parent_path() ? cast.parent_path() : cast;
    }
    if (!fs::is_directory(st)) return {};
  }
  // Every part could be reached, so only the listing of the last folder can still be refused.
  return NelzeCistAdresar(cesta) ? cesta : fs::path();
}

// Expects the folder found by NecitelnyAdresar, so that the user asks for permission to the one
// that really blocks the way.
std::string TextNecitelnehoAdresare(const fs::path& slozka) {
  return "Adresář \"" + slozka.string() +
         "\" nelze číst: chybí k tomu oprávnění. Požádejte o oprávnění ke čtení, nebo zvolte jiný adresář.";
}

}  // namespace dozizi::common
