// dbasetable.h — dBase III tables (.DBF) through shapelib's DBF API.
//
// Field kinds: C → Alpha (width), N/F → Long when without decimals and at most 9 digits wide, else
// Number (width, decimals), D → Date, L → Logical. Other kinds (memo pointers and the like) are read as
// Alpha texts and are written back unchanged. Texts are converted with the code page named by the
// file's language-driver byte (LDID); a file without one is read with the caller's default and
// written with the image's code page. Records marked deleted are skipped on load and dropped by the
// next whole save.
#pragma once

#include <optional>

#include "platform/db/tableformat.h"

namespace dozizi::db {

class TDbaseFormat final : public TTableFormat {
 public:
  std::string Name() const override { return "dBase"; }
  TTableImage Load(const std::filesystem::path& file, const TLoadContext& context) override;
  TTableImage LoadPacked(const std::filesystem::path& file, const TLoadContext& context, TRecordList& rows) override;
  void Save(const std::filesystem::path& file, const TTableImage& image) override;
  bool SaveChanges(const std::filesystem::path& file, const TTableImage& image, std::size_t fileRecordCount,
                   const std::vector<TRecordChange>& changes) override;
  bool WritesRecords() const override { return true; }
  void CheckRecord(const std::filesystem::path& file, const std::vector<TFieldDef>& fields, sys::TCodePage codePage,
                   const std::any& extra, const TRecord& record) override;
};

// The code page of a dBase language-driver byte, or nothing for 0, 0x57 (the system's ANSI code page)
// and unknown bytes; and the byte
// written for a code page (0 for UTF-8, which dBase cannot name).
std::optional<sys::TCodePage> CodePageOfLdid(int ldid);
int LdidOfCodePage(sys::TCodePage codePage);

}  // namespace dozizi::db
