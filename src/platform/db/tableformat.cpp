// tableformat.cpp — what all formats share, and the Paradox format over the Paradox reader and writer.
#include "platform/db/tableformat.h"

#include <system_error>

#include "platform/db/dberror.h"
#include "platform/db/paradox.h"
#include "platform/sys/text.h"

namespace dozizi::db {

namespace fs = std::filesystem;

void TTableFormat::Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) {
    TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, file);
    facts.SystemError = ec.value();
    throw EDatabaseError("Table \"" + file.string() + "\" cannot be deleted: " + ec.message(), std::move(facts));
  }
}

TTableImage TTableFormat::LoadPacked(const fs::path& file, const TLoadContext& context, TRecordList& rows) {
  TTableImage image = Load(file, context);
  rows.clear();
  rows.reserve(image.Records.size());
  for (const TRecord& r : image.Records) rows.push_back(r);
  image.Records.clear();
  image.Records.shrink_to_fit();
  return image;
}

void TTableFormat::SavePacked(const fs::path& file, const TTableImage& image, const TRecordList& rows) {
  TTableImage copy = image;
  copy.Records = rows.ToVector();
  Save(file, copy);
}

namespace {

int CodePageNumber(sys::TCodePage cp) {
  switch (cp) {
    case sys::TCodePage::Cp1250: return 1250;
    case sys::TCodePage::Cp852: return 852;
    case sys::TCodePage::Cp437: return 437;
    case sys::TCodePage::Cp850: return 850;
    case sys::TCodePage::Cp1252: return 1252;
    case sys::TCodePage::Utf8: return 1250;
  }
  return 1250;
}

sys::TCodePage CodePageOf(int number) {
  switch (number) {
    case 852: return sys::TCodePage::Cp852;
    case 437: return sys::TCodePage::Cp437;
    case 850: return sys::TCodePage::Cp850;
    case 1252: return sys::TCodePage::Cp1252;
    default: return sys::TCodePage::Cp1250;
  }
}

// The header of a new table.
TParadoxHeader NewHeader(const fs::path& file, sys::TCodePage codePage) {
  TParadoxHeader header;
  header.CodePage = CodePageNumber(codePage);
  header.TableName = file.stem().string();
  return header;
}

TTextOrder TextOrderOf(const TParadoxHeader& header) {
  if (ParadoxCzechSortOrder(header)) return {TTextOrder::TKind::Czech, CodePageOf(header.CodePage)};
  return {TTextOrder::TKind::CodePage, CodePageOf(header.CodePage)};
}

class TParadoxFormat final : public TTableFormat {
 public:
  std::string Name() const override { return "Paradox"; }

  TTableImage Load(const fs::path& file, const TLoadContext& context) override {
    TTableImage image;
    Describe(ReadParadoxTable(file, OptionsOf(context), image.Records), image);
    return image;
  }

  TTableImage LoadPacked(const fs::path& file, const TLoadContext& context, TRecordList& rows) override {
    TTableImage image;
    Describe(ReadParadoxTable(file, OptionsOf(context), rows), image);
    return image;
  }

  void SavePacked(const fs::path& file, const TTableImage& image, const TRecordList& rows) override {
    Write(file, image, [&](const fs::path& f, const TParadoxTable& table) { WriteParadoxTable(f, table, rows); });
  }

  void CheckRecord(const fs::path& file, const std::vector<TFieldDef>& fields, sys::TCodePage codePage,
                   const std::any& extra, const TRecord& record) override {
    const auto* header = std::any_cast<TParadoxHeader>(&extra);
    try {
      // The table's own header is checked against where it stands: a conditional with a new header in
      // its other branch would copy it for every posted row.
      if (header != nullptr) CheckParadoxRecord(file, fields, *header, record);
      else CheckParadoxRecord(file, fields, NewHeader(file, codePage), record);
    } catch (const EParadoxError& e) {
      // A character the code page lacks and a number outside the field's range keep their facts (the
      // value, the character or the range), the row posted being no record of the file.
      TDbErrorFacts facts;
      if (e.Facts().Fault == TDbFault::NotInCodePage || e.Facts().Fault == TDbFault::OutOfRange) {
        facts = e.Facts();
        facts.Record = -1;
      }
      throw EDatabaseError("Table \"" + file.filename().string() + "\", field \"" + e.Where().Field + "\": " +
                               e.Problem(),
                           std::move(facts));
    }
  }

  void Save(const fs::path& file, const TTableImage& image) override {
    Write(file, image,
          [&](const fs::path& f, const TParadoxTable& table) { WriteParadoxTable(f, table, image.Records); });
  }

  // The layout of the image as a Paradox table without rows, handed to `write`.
  template <typename F>
  static void Write(const fs::path& file, const TTableImage& image, F&& write) {
    TParadoxTable table;
    table.Fields = image.Fields;
    table.KeyFieldCount = image.KeyFieldCount;
    const auto* header = std::any_cast<TParadoxHeader>(&image.Extra);
    table.Header = header != nullptr ? *header : NewHeader(file, image.CodePage);
    try {
      write(file, table);
    } catch (const EParadoxKeyViolation& e) {
      throw EKeyViolation(e.what());
    }
  }

  // True for the extension of a table's companion file in any case: .PX, .MB, .Xnn and .Ynn, .XGn and
  // .YGn (n hexadecimal), .VAL, .TV, .FAM.
  static bool IsCompanion(const std::string& extension) {
    std::string e = extension;
    for (char& c : e) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (e == ".px" || e == ".mb" || e == ".val" || e == ".tv" || e == ".fam") return true;
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return e.size() == 4 && e[0] == '.' && (e[1] == 'x' || e[1] == 'y') && (hex(e[2]) || e[2] == 'g') &&
           hex(e[3]);
  }

  // Removes the .DB with its primary index, memo file and secondary indexes.
  void Remove(const fs::path& file) override {
    const std::string stem = file.stem().string();
    std::error_code ec;
    std::vector<fs::path> victims;
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (!sys::SameTextAscii(p.stem().string(), stem)) continue;
      if (p.filename() == file.filename() || IsCompanion(p.extension().string())) victims.push_back(p);
    }
    TTableFormat::Remove(file);
    for (const fs::path& p : victims) {
      fs::remove(p, ec);
      if (ec) {
        TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, p);
        facts.SystemError = ec.value();
        throw EDatabaseError("Table \"" + file.string() + "\": \"" + p.string() + "\" cannot be deleted: " + ec.message(),
                             std::move(facts));
      }
    }
  }
 private:
  static TParadoxOpenOptions OptionsOf(const TLoadContext& context) {
    TParadoxOpenOptions options;
    options.Passwords = context.Passwords;
    return options;
  }

  // What a loaded image says of its table besides the rows.
  static void Describe(TParadoxTable&& table, TTableImage& image) {
    image.Fields = std::move(table.Fields);
    image.KeyFieldCount = table.KeyFieldCount;
    image.CodePage = CodePageOf(table.Header.CodePage);
    image.TextOrder = TextOrderOf(table.Header);
    image.Extra = table.Header;
  }
};

}  // namespace

std::unique_ptr<TTableFormat> MakeParadoxFormat() { return std::make_unique<TParadoxFormat>(); }

}  // namespace dozizi::db
