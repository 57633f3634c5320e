// paradox_pxlib.h — pxlib as an independent reader of the tables our writer produces (tests only).
//
// pxlib decodes most fields itself. Where it is known to be wrong (NULL long/date/time/autoincrement,
// BCD text, sub-allocated graphics), the value is decoded here from the raw record or blob pxlib returns. Its .MB reader aborts on a
// file whose size is a multiple of 4 KB, which every correct .MB is, so the .MB is handed over through
// a stream that reports one byte more at its end.
#pragma once

extern "C" {
#include <paradox.h>
}

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/paradox.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/text.h"

namespace dozizi::test::paradox {

struct TPxlibResult {
  std::vector<db::TFieldDef> Fields;   // names and types as pxlib sees them
  std::vector<db::TRecord> Records;
};

namespace detail {
struct TCookie {
  FILE* File;
  long Size;
  long Pos = 0;   // a virtual position: SEEK_END lands one byte past the real end
};
inline ssize_t CookieRead(void* c, char* buf, size_t n) {
  auto* k = static_cast<TCookie*>(c);
  if (k->Pos >= k->Size || std::fseek(k->File, k->Pos, SEEK_SET) != 0) return 0;
  const size_t got = std::fread(buf, 1, std::min<size_t>(n, k->Size - k->Pos), k->File);
  k->Pos += static_cast<long>(got);
  return static_cast<ssize_t>(got);
}
inline int CookieSeek(void* c, off64_t* pos, int whence) {
  auto* k = static_cast<TCookie*>(c);
  const long base = whence == SEEK_END ? k->Size + 1 : whence == SEEK_CUR ? k->Pos : 0;
  if (base + *pos < 0) return -1;
  k->Pos = static_cast<long>(base + *pos);
  *pos = k->Pos;
  return 0;
}
inline int CookieClose(void* c) {
  auto* k = static_cast<TCookie*>(c);
  fclose(k->File);
  delete k;
  return 0;
}

inline int64_t RawInt(const unsigned char* p, int size) {
  uint32_t u = 0;
  for (int i = 0; i < size; ++i) u = (u << 8) | p[i];
  if (size == 2) return static_cast<int16_t>(static_cast<uint16_t>(u ^ 0x8000));
  return static_cast<int32_t>(u ^ 0x80000000u);
}
inline db::TDate DateOfDay(int64_t day) {   // day 1 = 0001-01-01
  using namespace std::chrono;
  const year_month_day ymd{sys_days{days{day - 719163}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}
inline std::string RawBcd(const unsigned char* p) {
  const bool pos = (p[0] & 0x80) != 0;
  const int d = p[0] & 0x3F;
  std::string digits;
  for (int i = 0; i < 32; ++i) {
    unsigned b = pos ? p[1 + i / 2] : static_cast<unsigned char>(~p[1 + i / 2]);
    digits.push_back(static_cast<char>('0' + (i % 2 ? b & 15 : b >> 4)));
  }
  std::string ip = digits.substr(0, 32 - d), fp = digits.substr(32 - d);
  ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size() - 1));
  while (!fp.empty() && fp.back() == '0') fp.pop_back();
  std::string s = ip + (fp.empty() ? "" : "." + fp);
  return !pos && s != "0" ? "-" + s : s;
}
}  // namespace detail

// Reads a table with pxlib. Throws std::runtime_error when pxlib refuses it. `cp` decodes texts.
inline TPxlibResult ReadWithPxlib(const std::filesystem::path& db, sys::TCodePage cp, bool readBlobs) {
  using namespace detail;
  TPxlibResult out;
  pxdoc_t* doc = PX_new();
  FILE* fp = std::fopen(db.c_str(), "rb");
  if (!fp || PX_open_fp(doc, fp) != 0) {
    if (fp) std::fclose(fp);
    PX_delete(doc);
    throw std::runtime_error("pxlib cannot open " + db.string());
  }
  FILE* mb = nullptr;
  if (readBlobs) {
    std::filesystem::path m = db;
    m.replace_extension(db.extension() == ".db" ? ".mb" : ".MB");
    if (std::filesystem::exists(m)) {
      auto* cookie = new TCookie{std::fopen(m.c_str(), "rb"), static_cast<long>(std::filesystem::file_size(m))};
      mb = fopencookie(cookie, "rb", cookie_io_functions_t{CookieRead, nullptr, CookieSeek, CookieClose});
      if (PX_set_blob_fp(doc, mb) != 0) throw std::runtime_error("pxlib refuses the .MB of " + db.string());
    }
  }
  const int nf = PX_get_num_fields(doc), nr = PX_get_num_records(doc);
  pxfield_t* fields = PX_get_fields(doc);
  std::vector<char> rec(PX_get_recordsize(doc));
  for (int f = 0; f < nf; ++f)
    out.Fields.push_back({sys::ToUtf8(fields[f].px_fname, cp), static_cast<db::TFieldType>(0), fields[f].px_flen,
                          fields[f].px_fdc});
  for (int r = 0; r < nr; ++r) {
    if (!PX_get_record(doc, r, rec.data())) throw std::runtime_error("pxlib cannot read record " + std::to_string(r));
    db::TRecord values;
    int off = 0;
    for (int f = 0; f < nf; ++f) {
      char* p = rec.data() + off;
      const auto* u = reinterpret_cast<const unsigned char*>(p);
      const int len = fields[f].px_flen;
      off += len;
      bool zero = true;
      for (int i = 0; i < len; ++i) zero &= u[i] == 0;
      db::TValue v;
      switch (fields[f].px_ftype) {
        case pxfAlpha: {
          char* s = nullptr;
          if (PX_get_data_alpha(doc, p, len, &s) > 0 && s) {
            v = sys::ToUtf8(s, cp);
            doc->free(doc, s);
          }
          break;
        }
        case pxfShort: {
          short i = 0;
          if (PX_get_data_short(doc, p, len, &i) > 0) v = int64_t{i};
          break;
        }
        case pxfLong:
        case pxfAutoInc:
          if (!zero) v = RawInt(u, 4);
          break;
        case pxfDate:
          if (!zero) v = DateOfDay(RawInt(u, 4));
          break;
        case pxfTime:
          if (!zero) v = db::TTime{static_cast<int32_t>(RawInt(u, 4))};
          break;
        case pxfCurrency:
        case pxfNumber: {
          double d = 0;
          if (PX_get_data_double(doc, p, len, &d) > 0) v = d;
          break;
        }
        case pxfTimestamp: {
          double d = 0;
          if (PX_get_data_double(doc, p, len, &d) > 0) {
            const auto ms = static_cast<int64_t>(d);
            v = db::TTimestamp{DateOfDay(ms / 86400000), db::TTime{static_cast<int32_t>(ms % 86400000)}};
          }
          break;
        }
        case pxfLogical: {
          char b = 0;
          if (PX_get_data_byte(doc, p, len, &b) > 0) v = b != 0;
          break;
        }
        case pxfBCD:
          if (u[0] != 0) v = db::TBcd{RawBcd(u)};
          break;
        case pxfBytes:
          if (!zero) v = db::TBytes{std::string(p, len)};
          break;
        case pxfMemoBLOb:
        case pxfBLOb:
        case pxfFmtMemoBLOb:
        case pxfOLE:
        case pxfGraphic: {
          if (!readBlobs || zero) break;
          int mod = 0, size = 0;
          char* b = nullptr;
          // PX_get_data_graphic mistakes sub-allocated graphics; the plain blob read gives the stored
          // bytes, whose 8-byte graphic prefix is taken off below.
          const int ok = PX_get_data_blob(doc, p, len, &mod, &size, &b);
          if (ok > 0 && b) {
            std::string data(b, size);
            doc->free(doc, b);
            if (fields[f].px_ftype == pxfMemoBLOb) {
              v = sys::ToUtf8(data, cp);
            } else if (fields[f].px_ftype == pxfGraphic) {
              if (data.size() < 8 || data.compare(0, 4, "\x01\x00\x00\x01", 4) != 0)
                throw std::runtime_error("graphic without its prefix in record " + std::to_string(r));
              v = db::TBytes{data.substr(8)};
            } else {
              v = db::TBytes{std::move(data)};
            }
          } else if (ok < 0) {
            throw std::runtime_error("pxlib cannot read the blob of record " + std::to_string(r));
          }
          break;
        }
        default:
          throw std::runtime_error("pxlib field type " + std::to_string(fields[f].px_ftype));
      }
      values.push_back(std::move(v));
    }
    out.Records.push_back(std::move(values));
  }
  if (pxblob_t* b = doc->px_blob) {   // PX_delete leaves the .MB's stream and header behind
    if (b->mb_stream) doc->free(doc, b->mb_stream);
    if (b->mb_head) doc->free(doc, b->mb_head);
    b->mb_stream = nullptr;
    b->mb_head = nullptr;
  }
  PX_close(doc);
  PX_delete(doc);
  std::fclose(fp);
  if (mb) std::fclose(mb);
  return out;
}

// The records of a table as pxlib reads them (without memo contents), as text to compare one file with
// another: a line per record, each value (a whole number, a number, a text; NULL and others empty)
// followed by "|". What a table holds apart from the write time its header carries.
// The rows of a table as pxlib reads them (code page 1250), each value as text by its column's
// upper-case name.
inline std::vector<std::map<std::string, std::string>> RowsByName(const std::filesystem::path& db) {
  const TPxlibResult t = ReadWithPxlib(db, sys::TCodePage::Cp1250, false);
  std::vector<std::map<std::string, std::string>> out;
  for (const db::TRecord& r : t.Records) {
    std::map<std::string, std::string> radek;
    for (std::size_t i = 0; i < t.Fields.size(); ++i) radek[sys::UpperAscii(t.Fields[i].Name)] = db::TSqlResult::AsString(r[i]);
    out.push_back(std::move(radek));
  }
  return out;
}

inline std::string RecordsAsText(const std::filesystem::path& db) {
  std::string out;
  for (const db::TRecord& r : ReadWithPxlib(db, sys::TCodePage::Cp1250, false).Records) {
    for (const db::TValue& v : r) {
      if (const auto* i = std::get_if<std::int64_t>(&v)) out += std::to_string(*i);
      else if (const auto* d = std::get_if<double>(&v)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *d);
        out += text;
      } else if (const auto* t = std::get_if<std::string>(&v)) out += *t;
      out += '|';
    }
    out += '\n';
  }
  return out;
}

// The records of a table with every value exact, to compare what two runs left: a number with all its
// digits (17 significant ones), a memo's text and every other value as its text; a line per record, each
// value followed by "|".
inline std::string RecordsAsExactText(const std::filesystem::path& db) {
  std::string out;
  for (const db::TRecord& r : ReadWithPxlib(db, sys::TCodePage::Cp1250, true).Records) {
    for (const db::TValue& v : r) {
      if (const auto* d = std::get_if<double>(&v)) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", *d);
        out += text;
      } else {
        out += db::TSqlResult::AsString(v);
      }
      out += '|';
    }
    out += '\n';
  }
  return out;
}

}  // namespace dozizi::test::paradox
