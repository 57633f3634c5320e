// systemhelpers.cpp — status text, ini one-liners, lock files, version texts, stopwatch.
#include "common/systemhelpers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "framework/fileversion.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {
namespace {

// Set while the program's statics are initialised, so ZobrazCasomir gives a meaningful time even
// when StartCasomiru was not called before it.
std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();
std::string gCasomir;

// A Windows folder text with "/" read as "\" too, so folders of either form split alike.
std::string Backslashed(std::string_view path) {
  std::string s(path);
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

// Deletes a lock file only when no running program holds it: a lock that is in use belongs to a
// session of another user (or of ours) and stays; only a lock left behind by a session that ended goes.
void DeleteStaleLock(const std::string& windowsPath) {
  const std::filesystem::path file = sys::FindNoCase(sys::NativePath(windowsPath));
  // Opened without O_CREAT, so a missing lock file ends the work here instead of being created by
  // the test.
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  // F_GETLK sets no lock: it overwrites probe with a conflicting lock, or sets l_type to F_UNLCK
  // when there is none. The zeroed start and length make the question cover the whole file.
  const bool heldByRecordLock = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  // LOCK_NB makes the call return at once instead of waiting for the holder; a refusal for
  // whatever cause counts as held, so the file stays. A lock gained here lasts until the
  // descriptor is closed, after the removal.
  const bool heldByFileLock = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!heldByRecordLock && !heldByFileLock) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  ::close(fd);
}

}  // namespace

void ZobrazStav(const std::string& text) { ui::Ui().ShowStatus(text); }

void ZobrazStav(const std::string&, std::nullptr_t) { ui::Ui().ProcessEvents(); }

void Pipni32() {}

void ZpravaSPipnutim(const std::string& text) {
  Pipni32();
  ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
}

void ZapisDoIni(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value) {
  sys::TIniFile ini(sys::NativePath(file));
  ini.WriteString(section, key, value);
  ini.Save();
}

bool UlozNastaveni(sys::TIniFile& ini) {
  try {
    ini.Save();
    return true;
  } catch (const sys::EIniFileError& e) {
    const std::filesystem::path soubor = ini.FileName();
    std::string duvod;
    // A nonzero Missing() is the character the code page cannot hold, and the message shows it as
    // UTF-8. Code() is consulted only when no such character is reported.
    if (e.Missing() != 0) {
      std::string znak;
      sys::Utf8Append(znak, e.Missing());
      duvod = "znak \"" + znak + "\" soubor ve znakové sadě Windows-1250 neuchová a jiný název, než jaký byl "
              "zvolen, program neuloží";
    } else {
      duvod = TextDuvoduZapisuSouboru(e.Code(), soubor);
    }
    OhlasNeulozeniJednou(soubor, "Nastavení nelze uložit do souboru \"" + soubor.string() + "\": " + duvod +
                                     ". Volba pro tento příkaz platí, program si ji však příště nezapamatuje.");
    return false;
  }
}

namespace {

// The values kept for this run (ZapamatujVNastaveni): per file, section and key (as written), the
// value the file held and the value chosen.
struct TDrzenaHodnota {
  std::string VSouboru;
  std::string Zvolena;
};
// Guards gDrzene. ZapamatujVNastaveni takes it only after UlozNastaveni has returned, so neither
// the disk write nor the report to the user runs under this non-recursive mutex.
std::mutex gDrzeneZamek;
std::map<std::string, TDrzenaHodnota> gDrzene;

// The line breaks keep the parts apart: section "AB" with key "C" must not meet section "A" with
// key "BC". Section and key ignore case, while the path is only normalised as text, so "a/./b.ini"
// equals "a/b.ini" but links are not resolved.
std::string KlicDrzene(const sys::TIniFile& ini, const std::string& section, const std::string& key) {
  return ini.FileName().lexically_normal().string() + '\n' + sys::Upper(section) + '\n' + sys::Upper(key);
}

}  // namespace

bool ZapamatujVNastaveni(sys::TIniFile& ini, const std::string& section, const std::string& key,
                         const std::string& value) {
  // Must be read before WriteString: afterwards ini would answer the new value, and CtiNastaveni
  // could no longer recognise the unchanged file.
  const std::string vSouboru = ini.ReadString(section, key);
  ini.WriteString(section, key, value);
  const bool ulozeno = UlozNastaveni(ini);
  const std::lock_guard<std::mutex> drzi(gDrzeneZamek);
  // A successful save drops the value held from an earlier failure, since the file is again the
  // right source.
  if (ulozeno) gDrzene.erase(KlicDrzene(ini, section, key));
  else gDrzene[KlicDrzene(ini, section, key)] = {vSouboru, value};
  return ulozeno;
}

std::string CtiNastaveni(const sys::TIniFile& ini, const std::string& section, const std::string& key,
                         const std::string& def) {
  {
    const std::lock_guard<std::mutex> drzi(gDrzeneZamek);
    const auto it = gDrzene.find(KlicDrzene(ini, section, key));
    // With "A" in the file and "B" chosen when the save failed, a file still holding "A" answers
    // "B"; once it holds "C", the comparison fails and "C" is read below.
    if (it != gDrzene.end() && ini.ReadString(section, key) == it->second.VSouboru) return it->second.Zvolena;
  }
  return ini.ReadString(section, key, def);
}

// Reads the file alone: a value held in gDrzene after a failed save is seen only through
// CtiNastaveni.
std::string CtiZIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def) {
  try {
    const sys::TIniFile ini(sys::NativePath(file));
    return ini.ReadString(section, key, def);
  } catch (const sys::EIniFileError&) {
    return def;   // an unreadable file reads as an absent one
  }
}

void SmazParadoxZamky(const std::string& folder) {
  const std::string f = Backslashed(folder);
  // "C:\data\PS" gives "C:\data\ZUD". With a closing backslash the last separator is the final
  // one, and the result is "C:\data\PS\ZUD".
  const std::string folders[] = {f, PredPoslednimZnakem(f, U'\\') + "\\ZUD",
                                 Backslashed(sys::ProgramFolder().string()) + "\\ciselnik"};
  for (const std::string& d : folders) {
    DeleteStaleLock(d + "\\Pdoxusrs.lck");
    DeleteStaleLock(d + "\\Paradox.lck");
  }
}

bool LzeZapisovat(const std::string& folder) {
  // The test file goes into the folder: the name is joined to it as a path.
  const std::filesystem::path file = sys::NativePath(folder) / "testZapi.pok";
  try {
    {
      sys::TIniFile ini(file);
      ini.WriteString("Test", "Zapis", "OK");
      ini.Save();
    }
    std::error_code ec;
    // The answer rests on the write alone: a test file that cannot be deleted does not turn it
    // into false.
    if (std::filesystem::exists(file, ec)) std::filesystem::remove(file, ec);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string JmenoPocitace() {
  // DOZIZI_COMPUTERNAME stands in for the system's name (tests of shared files run two "computers").
  if (const char* jine = std::getenv("DOZIZI_COMPUTERNAME"); jine && *jine) return jine;
  // Zero-filled and passed one byte short, so the name stays terminated even when gethostname cuts
  // it off.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string VerzeProgramu() {
  framework::TFileVersion v;
  v.SetFileName(framework::ProgramFileName());
  return v.GetFileVersion();
}

std::string PopisVerze(std::string_view version) {
  struct TRelease {
    std::string_view Version;
    const char* Description;
  };
  static constexpr TRelease kReleases[] = {
      {"9.0.1.0", "Betaverze duben"},
      {"9.0.3.0", "Úplná betaverze září"},
      {"9.0.4.0", "Ostrá verze listopad"},
      {"9.0.5.0", "Ostrá verze 1.prosince"},
      {"9.0.6.0", "Zaprac. připomínky 9.února"},
      {"9.0.7.0", "STK - Lštění 26.března"},
      {"9.0.13.0", "2010 - konečná verze"},
      {"11.0.1.0", "Zakm-ETAZ_PS 27.květen"},
      {"11.0.2.0", "Zakm-ETAZ_PS 21.říjen"},
      {"11.0.3.0", "Zakm-PS připom. 15.leden"},
      {"11.0.4.0", "MZD pro DUZ 7.únor"},
      {"11.0.5.0", "Oprava 10.únor"},
      {"11.0.6.0", "Možno i data 2010"},
      {"12.0.1.0", "27.prosinec 2011"},
      {"13.0.1.0", "Květen 2012"},
      {"14.0.1.0", "Květen 2013"},
  };
  for (const TRelease& r : kReleases) {
    if (r.Version == version) return r.Description;
  }
  return "pracovni nepojmenovaná";
}

std::string PopisVerze() { return PopisVerze(VerzeProgramu()); }

std::string CisloVerzeDvemaZnaky(std::string_view version) {
  return DoplnZleva(PredZnakem(version, U'.'), 2, U'0');
}

std::string CisloVerzeDvemaZnaky() { return CisloVerzeDvemaZnaky(VerzeProgramu()); }

void StartCasomiru() { gStart = std::chrono::steady_clock::now(); }

std::string CasomirTextZ(long long ms) {
  if (ms < 0) ms = 0;
  char buf[64];
  // Hours are not wrapped at a day. 3723045 ms gives 1, 62 % 60 = 2, 3723 % 60 = 3 and 45, thus
  // "1:02:03,045"; 90000000 ms gives "25:00:00,000".
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                ms % 1000);
  return buf;
}

std::string ZobrazCasomir() {
  // The steady clock keeps the measured time independent of changes to the system's time of day.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gStart);
  gCasomir = CasomirTextZ(elapsed.count());
  return gCasomir;
}

// Refers to the stored text itself, so the next ZobrazCasomir changes what the caller sees; it is
// empty before the first one.
const std::string& CasomirText() { return gCasomir; }

}  // namespace dozizi::common
