// duvodsystemu.h — the system's reasons (errno) in the words the program tells them: every reason a
// box, the status line or an end text gives for a refused system call goes through here; the
// system's own words (strerror, std::error_code::message) go only to the log as "Podrobnosti chyby".
//
// The launcher (spoustec.cpp), linked statically against the C library alone, uses DuvodSystemuC; the
// rest of the program the C++ forms, which add the number of a reason this list does not know.
#pragma once

#include <errno.h>

#include <string>
#include <system_error>

namespace dozizi::sys {

// The Czech reason of a system error number, beginning with a small letter and without a full stop;
// nullptr for a number the list does not know.
inline const char* DuvodSystemuC(int chyba) {
  switch (chyba) {
    case EPERM: return "operace není povolena";
    case EACCES: return "přístup odepřen";
    case ENOENT: return "soubor nebo adresář neexistuje";
    case ESRCH: return "proces neexistuje";
    case EINTR: return "operace byla přerušena";
    case EIO: return "chyba při čtení nebo zápisu na disk";
    case ENXIO:
    case ENODEV: return "zařízení není dostupné";
    case E2BIG: return "příliš dlouhý seznam argumentů";
    case ENOEXEC: return "soubor není spustitelný program";
    case EBADF: return "soubor není otevřen";
    case EAGAIN: return "prostředek je dočasně nedostupný";
    case ENOMEM: return "nedostatek paměti";
    case EFAULT: return "chybná adresa";
    case EBUSY: return "soubor nebo adresář právě používá jiný program";
    case EEXIST: return "soubor nebo adresář už existuje";
    case EXDEV: return "soubor nelze přesunout na jiný disk";
    case ENOTDIR: return "část cesty není adresář";
    case EISDIR: return "na místě souboru je adresář";
    case EINVAL: return "neplatný argument";
    case ENFILE:
    case EMFILE: return "je otevřeno příliš mnoho souborů";
    case ETXTBSY: return "soubor je právě spuštěn jako program";
    case EFBIG: return "soubor je příliš velký";
    case ENOSPC: return "na disku není volné místo";
    case ESPIPE: return "v souboru nelze přejít na jiné místo";
    case EROFS: return "disk je jen pro čtení";
    case EMLINK: return "příliš mnoho odkazů";
    case EPIPE: return "výstup byl uzavřen";
    case ENAMETOOLONG: return "název je příliš dlouhý";
    case ENOSYS:
    case EOPNOTSUPP: return "operace není podporována";
    case ENOTEMPTY: return "adresář není prázdný";
    case ELOOP: return "příliš mnoho symbolických odkazů za sebou";
    case EDQUOT: return "byla překročena kvóta disku";
    case ESTALE: return "soubor na síťovém disku už není dostupný";
    case ETIMEDOUT: return "vypršel čas spojení";
    case ECONNREFUSED: return "spojení bylo odmítnuto";
    case EHOSTUNREACH:
    case ENETUNREACH: return "síť nebo počítač není dostupný";
    case ENOLCK: return "nelze získat zámek souboru";
    case EOVERFLOW: return "hodnota je pro tento údaj příliš velká";
    case EILSEQ: return "neplatný znak";
    default: return nullptr;
  }
}

// The Czech reason of a system error number; one the list does not know is told by its number.
inline std::string DuvodSystemu(int chyba) {
  if (const char* duvod = DuvodSystemuC(chyba)) return duvod;
  return "systémová chyba č. " + std::to_string(chyba);
}

// The same for an error code: the system's numbers (the generic and the system category) by the list,
// any other code (a library's own) as a failure the system reported.
inline std::string DuvodSystemu(const std::error_code& kod) {
  if (kod.category() == std::generic_category() || kod.category() == std::system_category())
    return DuvodSystemu(kod.value());
  return "systém operaci odmítl";
}

}  // namespace dozizi::sys
