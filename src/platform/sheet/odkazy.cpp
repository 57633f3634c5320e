// odkazy.cpp — cell references inside formula and name texts: R1C1 to A1, and moving A1 references
// when rows are inserted, deleted or copied.
#include "platform/sheet/odkazy.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/sheet/sesit.h"
#include "platform/sys/text.h"

namespace dozizi::sheet {

namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 letter in a name never ends it. The cast
// to unsigned char is needed because isalnum is undefined for negative values. '$' is included so
// that "$B$12" is skipped or refused as one run.
bool znakJmena(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// One A1 reference starting at f[i]: "$B$12", "b7". Length 0 when there is none.
std::size_t ctiA1(const std::string& f, std::size_t i, TOdkazA1& odkaz) {
  // On a zero return `odkaz` may already hold a '$' flag, so callers must look at the length
  // before they use it.
  std::size_t p = i;
  odkaz = {};
  if (p < f.size() && f[p] == '$') {
    odkaz.SloupecAbs = true;
    ++p;
  }
  long sloupec = 0;
  std::size_t pismen = 0;
  // The loop takes up to four letters although three are the limit, so that a longer word is
  // noticed and refused below. "AB" gives 1, then 1 * 26 + 2 = 28.
  while (p < f.size() && std::isalpha(static_cast<unsigned char>(f[p])) != 0 && pismen < 4) {
    sloupec = sloupec * 26 + (std::toupper(static_cast<unsigned char>(f[p])) - 'A' + 1);
    ++p;
    ++pismen;
  }
  if (pismen == 0 || pismen > 3) return 0;
  if (p < f.size() && f[p] == '$') {
    odkaz.RadekAbs = true;
    ++p;
  }
  long radek = 0;
  std::size_t cislic = 0;
  // Eight digits at most keep the number far from overflow. A ninth digit is still a name
  // character, so the check after the loop refuses the whole text.
  while (p < f.size() && std::isdigit(static_cast<unsigned char>(f[p])) != 0 && cislic < 8) {
    radek = radek * 10 + (f[p] - '0');
    ++p;
    ++cislic;
  }
  if (cislic == 0 || radek == 0) return 0;
  // What follows must end the reference: "LOG10(" is a function call and "A1_x" a name, though
  // both begin like a cell.
  if (p < f.size() && (znakJmena(f[p]) || f[p] == '(')) return 0;
  odkaz.Radek = radek;
  odkaz.Sloupec = sloupec;
  return p - i;
}

// A reference's A1 text appended to `out` (references are rewritten at every row a report inserts).
void pripojA1(std::string& out, const TOdkazA1& o) {
  if (o.SloupecAbs) out += '$';
  out += PismenaSloupce(o.Sloupec);
  if (o.RadekAbs) out += '$';
  char cislo[24];
  // to_chars writes no terminating zero, so its end pointer gives the length. 24 characters hold
  // any 64-bit number with its sign.
  out.append(cislo, std::to_chars(cislo, cislo + sizeof cislo, o.Radek).ptr);
}

// The sheet name written before the "!" that ends at f[konec - 1]; empty when none.
std::string kvalifikace(const std::string& f, std::size_t zacatek) {
  // Called with the start of a reference; the name is read backwards from there in the input text.
  if (zacatek == 0 || f[zacatek - 1] != '!') return {};
  std::size_t k = zacatek - 1;
  if (k > 0 && f[k - 1] == '\'') {
    std::size_t z = k - 1;
    std::string jmeno;
    while (z > 0) {
      --z;
      // Inside a quoted name an apostrophe is written twice, so a pair gives one and reading goes
      // on, while a single one is the opening quote. 'It''s'! gives It's.
      if (f[z] == '\'') {
        if (z > 0 && f[z - 1] == '\'') {
          jmeno.insert(jmeno.begin(), '\'');
          --z;
          continue;
        }
        return jmeno;
      }
      jmeno.insert(jmeno.begin(), f[z]);
    }
    return jmeno;
  }
  std::size_t z = k;
  while (z > 0 && (std::isalnum(static_cast<unsigned char>(f[z - 1])) != 0 || f[z - 1] == '_' ||
                   f[z - 1] == '.' || static_cast<unsigned char>(f[z - 1]) >= 0x80))
    --z;
  return f.substr(z, k - z);
}

}  // namespace

// Letters are digits from 1 to 26 with no zero, hence the minus one in both steps. For 28, 27 % 26
// = 1 gives B and 27 / 26 = 1 leaves A: "AB". Zero or a negative column gives an empty text.
std::string PismenaSloupce(long sloupec) {
  // Written from the last letter back into one buffer: the layer names a cell at every cell it adds or
  // moves.
  char pismena[16];
  char* const konec = pismena + sizeof pismena;
  char* p = konec;
  while (sloupec > 0 && p != pismena) {
    *--p = static_cast<char>('A' + (sloupec - 1) % 26);
    sloupec = (sloupec - 1) / 26;
  }
  return std::string(p, konec);
}

std::string AdresaA1(long radek, long sloupec) {
  std::string adresa = PismenaSloupce(sloupec);
  char cislo[24];
  adresa.append(cislo, std::to_chars(cislo, cislo + sizeof cislo, radek).ptr);
  return adresa;
}

// The whole text must be one reference: "B12:C3" is refused because only three characters are
// used. '$' signs are accepted and dropped. On false the outputs keep their values.
bool CtiAdresuA1(const std::string& adresa, long& radek, long& sloupec) {
  TOdkazA1 o;
  const std::size_t n = ctiA1(adresa, 0, o);
  if (n == 0 || n != adresa.size()) return false;
  radek = o.Radek;
  sloupec = o.Sloupec;
  return true;
}

std::string PrepisOdkazy(const std::string& f, const std::string& list, bool bezListuJeList,
                         const TPrepisOdkazu& prepis) {
  std::string out;
  out.reserve(f.size() + 8);
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '"') {   // a text constant: copied as it is
      std::size_t k = i + 1;
      while (k < f.size()) {
        if (f[k] == '"') {
          // A doubled quote stands for one quote inside the constant, so both are stepped over. A
          // constant that is never closed runs to the end of the text.
          if (k + 1 < f.size() && f[k + 1] == '"') {
            k += 2;
            continue;
          }
          break;
        }
        ++k;
      }
      const std::size_t konec = k < f.size() ? k + 1 : k;
      out.append(f, i, konec - i);
      i = konec;
      continue;
    }
    // The name is copied whole so that a sheet called 'A1 B2' is not rewritten. The "!" and the
    // reference after it are handled in later turns, where kvalifikace reads the name back from
    // the input.
    if (c == '\'') {   // a quoted sheet name
      std::size_t k = i + 1;
      while (k < f.size()) {
        if (f[k] == '\'') {
          if (k + 1 < f.size() && f[k + 1] == '\'') {
            k += 2;
            continue;
          }
          break;
        }
        ++k;
      }
      const std::size_t konec = k < f.size() ? k + 1 : k;
      out.append(f, i, konec - i);
      i = konec;
      continue;
    }
    const bool hranice = i == 0 || !znakJmena(f[i - 1]);
    TOdkazA1 prvni;
    const std::size_t n = hranice ? ctiA1(f, i, prvni) : 0;
    if (n == 0) {
      // Skip the rest of a name or number so that its tail is not read as a reference.
      if (znakJmena(c)) {
        std::size_t k = i;
        while (k < f.size() && znakJmena(f[k])) ++k;
        out.append(f, i, k - i);
        i = k;
      } else {
        out.push_back(c);
        ++i;
      }
      continue;
    }
    const std::string kval = kvalifikace(f, i);
    // A written sheet name decides by itself; `bezListuJeList` matters only for a reference
    // without one.
    const bool naListu = kval.empty() ? bezListuJeList : sys::SameText(kval, list);
    TOdkazA1 druhy;
    std::size_t n2 = 0;
    if (i + n < f.size() && f[i + n] == ':') n2 = ctiA1(f, i + n + 1, druhy);
    // A range on another sheet is copied with both corners at once. Otherwise the second corner of
    // "Jiny!A1:B5" would be met next as an unqualified reference and could be moved.
    if (!naListu) {
      const std::size_t delka = n2 > 0 ? n + 1 + n2 : n;
      out.append(f, i, delka);
      i += delka;
      continue;
    }
    if (n2 > 0) {
      // Both corners go in one call, since whether a range survives a deletion depends on the two
      // together.
      std::optional<std::pair<TOdkazA1, TOdkazA1>> nova = prepis(prvni, &druhy);
      if (!nova) {
        out += "#REF!";
      } else {
        pripojA1(out, nova->first);
        out += ':';
        pripojA1(out, nova->second);
      }
      i += n + 1 + n2;
    } else {
      std::optional<std::pair<TOdkazA1, TOdkazA1>> nova = prepis(prvni, nullptr);
      if (!nova)
        out += "#REF!";
      else
        pripojA1(out, nova->first);
      i += n;
    }
  }
  return out;
}

// The '$' flags are not consulted, as an insertion moves absolute references too. With two rows
// inserted at 5, A5 becomes A7, A4 stays, and A4:A5 grows to A4:A7.
TPrepisOdkazu PrepisVlozeni(long radek, long pocet) {
  return [radek, pocet](const TOdkazA1& a, const TOdkazA1* b) -> std::optional<std::pair<TOdkazA1, TOdkazA1>> {
    TOdkazA1 x = a;
    if (x.Radek >= radek) x.Radek += pocet;
    TOdkazA1 y = b != nullptr ? *b : x;
    if (b != nullptr && y.Radek >= radek) y.Radek += pocet;
    return std::make_pair(x, y);
  };
}

TPrepisOdkazu PrepisSmazani(long prvni, long posledni) {
  const long n = posledni - prvni + 1;
  // The limits are captured by value because the returned function outlives this call.
  return [prvni, posledni, n](const TOdkazA1& a, const TOdkazA1* b) -> std::optional<std::pair<TOdkazA1, TOdkazA1>> {
    if (b == nullptr) {
      if (a.Radek >= prvni && a.Radek <= posledni) return std::nullopt;
      TOdkazA1 x = a;
      if (x.Radek > posledni) x.Radek -= n;
      return std::make_pair(x, x);
    }
    TOdkazA1 x = a;
    TOdkazA1 y = *b;
    // The references name the upper and lower corner whichever way the range was written, while x
    // and y keep the written order for the result.
    const bool obracene = x.Radek > y.Radek;
    TOdkazA1& horni = obracene ? y : x;
    TOdkazA1& dolni = obracene ? x : y;
    if (horni.Radek > posledni)
      horni.Radek -= n;
    else if (horni.Radek >= prvni)
      horni.Radek = prvni;
    if (dolni.Radek > posledni)
      dolni.Radek -= n;
    else if (dolni.Radek >= prvni)
      dolni.Radek = prvni - 1;
    // With rows 3 to 5 deleted, A4:A8 becomes A3:A5 and A2:A4 shrinks to A2:A2. For A3:A5 the
    // upper corner stays at 3 and the lower goes to 2, so nothing is left.
    if (dolni.Radek < horni.Radek) return std::nullopt;
    return std::make_pair(x, y);
  };
}

TPrepisOdkazu PrepisPosunu(long oRadku, long oSloupcu) {
  return [oRadku, oSloupcu](const TOdkazA1& a, const TOdkazA1* b) -> std::optional<std::pair<TOdkazA1, TOdkazA1>> {
    auto posun = [&](TOdkazA1 o) -> std::optional<TOdkazA1> {
      if (!o.RadekAbs) o.Radek += oRadku;
      if (!o.SloupecAbs) o.Sloupec += oSloupcu;
      if (o.Radek < 1 || o.Sloupec < 1) return std::nullopt;
      return o;
    };
    std::optional<TOdkazA1> x = posun(a);
    // A single reference is shifted twice with the same result, so the pair is filled in both
    // cases.
    std::optional<TOdkazA1> y = posun(b != nullptr ? *b : a);
    if (!x || !y) return std::nullopt;
    return std::make_pair(*x, *y);
  };
}

// `radek` and `sloupec` are the cell the formula stands in. For row 5, column 2, "R[-1]C3" becomes
// "$C4" and "RC" becomes "B5".
std::string R1C1naA1(const std::string& vzorec, long radek, long sloupec) {
  std::string out;
  std::size_t i = 0;
  const std::string& f = vzorec;
  // Reads what follows R or C: a bracketed offset counts from `zaklad`, a bare number is absolute,
  // and nothing at all means `zaklad` itself. A malformed bracket gives false and leaves `p` where
  // it was.
  auto cast = [&](std::size_t& p, long zaklad, long& hodnota, bool& abs) -> bool {
    if (p < f.size() && f[p] == '[') {
      std::size_t k = p + 1;
      bool minus = false;
      if (k < f.size() && (f[k] == '-' || f[k] == '+')) {
        minus = f[k] == '-';
        ++k;
      }
      long v = 0;
      std::size_t cislic = 0;
      while (k < f.size() && std::isdigit(static_cast<unsigned char>(f[k])) != 0) {
        v = v * 10 + (f[k] - '0');
        ++k;
        ++cislic;
      }
      if (cislic == 0 || k >= f.size() || f[k] != ']') return false;
      hodnota = zaklad + (minus ? -v : v);
      abs = false;
      p = k + 1;
      return true;
    }
    long v = 0;
    std::size_t cislic = 0;
    while (p < f.size() && std::isdigit(static_cast<unsigned char>(f[p])) != 0) {
      v = v * 10 + (f[p] - '0');
      ++p;
      ++cislic;
    }
    if (cislic > 0) {
      hodnota = v;
      abs = true;
    } else {
      hodnota = zaklad;
      abs = false;
    }
    return true;
  };
  while (i < f.size()) {
    const char c = f[i];
    // Texts and quoted sheet names follow the same doubling rule, so one loop serves both with `c`
    // as the closing quote.
    if (c == '"' || c == '\'') {
      std::size_t k = i + 1;
      while (k < f.size()) {
        if (f[k] == c) {
          if (k + 1 < f.size() && f[k + 1] == c) {
            k += 2;
            continue;
          }
          break;
        }
        ++k;
      }
      const std::size_t konec = k < f.size() ? k + 1 : k;
      out.append(f, i, konec - i);
      i = konec;
      continue;
    }
    const bool hranice = i == 0 || !znakJmena(f[i - 1]);
    // Only `p` advances during the attempt. A word such as "ROUND" finds no C after its R, falls
    // through with `i` unchanged and is copied whole below.
    if (hranice && (c == 'R' || c == 'r')) {
      std::size_t p = i + 1;
      TOdkazA1 o;
      bool ok = cast(p, radek, o.Radek, o.RadekAbs);
      if (ok && p < f.size() && (f[p] == 'C' || f[p] == 'c')) {
        ++p;
        ok = cast(p, sloupec, o.Sloupec, o.SloupecAbs);
        if (ok && (p >= f.size() || (!znakJmena(f[p]) && f[p] != '(' && f[p] != '[')) && o.Radek >= 1 &&
            o.Sloupec >= 1) {
          pripojA1(out, o);
          i = p;
          continue;
        }
      }
    }
    if (znakJmena(c)) {
      std::size_t k = i;
      while (k < f.size() && znakJmena(f[k])) ++k;
      out.append(f, i, k - i);
      i = k;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace dozizi::sheet
