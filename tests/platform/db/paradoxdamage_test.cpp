// paradoxdamage_test.cpp — damaged and truncated tables give an EParadoxError, never a crash or a hang.
//
// Small tables written by our writer (keyed with memos in sub-allocated and own blocks, the same
// encrypted, and a Paradox 3.0 one) are cut at many points and have bytes flipped all over the
// header, the data blocks and the memo file; every read must end with a table or an EParadoxError.
#include "platform/db/paradox.h"

#include "platform/db/paradox_private.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/testfolder.h"

namespace dozizi::db {
namespace {
namespace fs = std::filesystem;

std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces a file by a new one (not truncated in place, which makes ext4 flush it on close).
void PutFile(const fs::path& p, std::string_view bytes) {
  fs::remove(p);
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct TDamageCase {
  const char* Name;
  int Version;
  const char* Password;
  bool Memo;
};

TParadoxTable DamageTable(const TDamageCase& c) {
  TParadoxTable t;
  t.Header.Version = c.Version;
  t.Header.CodePage = c.Version >= 5 ? 852 : 437;
  t.Header.BlockSize = 1024;
  t.KeyFieldCount = 1;
  t.Fields = {{"Kod", TFieldType::Short}, {"Nazev", TFieldType::Alpha, 12}, {"Datum", TFieldType::Date},
              {"Cislo", TFieldType::Number}};
  if (c.Memo) t.Fields.push_back({"Pozn", TFieldType::Memo, 8});
  for (int i = 0; i < 40; ++i) {
    TRecord r{int64_t{i}, std::string("radek ") + std::to_string(i), TDate{2000, 1 + i % 12, 1 + i % 28}, i * 1.5};
    if (c.Memo) r.push_back(std::string(static_cast<std::size_t>(i % 4 == 0 ? 3000 : i * 13), 'a' + i % 26));
    t.Records.push_back(std::move(r));
  }
  return t;
}

const TDamageCase kDamageCases[] = {
    {"KeyedWithMemos", 12, nullptr, true},
    {"EncryptedWithMemos", 9, "heslo", true},
    {"Paradox30", 3, nullptr, false},
};

class ParadoxDamage : public ::testing::TestWithParam<TDamageCase> {
 protected:
  void SetUp() override {
    const auto& c = GetParam();
    WriteParadoxTable(Db(), DamageTable(c), {.Password = c.Password ? std::optional<std::string>(c.Password) : std::nullopt});
    FDb = FileBytes(Db());
    if (c.Memo) FMb = FileBytes(Mb());
    if (c.Password) FOptions.Passwords = {c.Password};
  }
  fs::path Db() const { return FFolder / "DAMAGE.DB"; }
  fs::path Mb() const { return FFolder / "DAMAGE.MB"; }

  // Reads the table as it is on disk now: a result or an EParadoxError are both fine.
  void ReadSurvives(const std::string& what) {
    try {
      (void)ReadParadoxTable(Db(), FOptions);
    } catch (const EParadoxError& e) {
      EXPECT_NE(std::string(e.what()).find("DAMAGE"), std::string::npos) << what << ": " << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": unexpected " << typeid(e).name() << ": " << e.what();
    }
  }

  test::TTestFolder FFolder;
  std::string FDb, FMb;
  TParadoxOpenOptions FOptions;
};

TEST_P(ParadoxDamage, TruncatedFilesGiveAnError) {
  const std::size_t step = FDb.size() / 150 + 1;
  for (std::size_t cut = 0; cut < FDb.size(); cut += cut < 0x100 ? 7 : step) {
    PutFile(Db(), std::string_view(FDb).substr(0, cut));
    ReadSurvives("DB cut at " + std::to_string(cut));
  }
  PutFile(Db(), FDb);
  if (FMb.empty()) return;
  for (std::size_t cut = 0; cut < FMb.size(); cut += FMb.size() / 60 + 1) {
    PutFile(Mb(), std::string_view(FMb).substr(0, cut));
    ReadSurvives("MB cut at " + std::to_string(cut));
  }
  fs::remove(Mb());
  ReadSurvives("MB missing");
}

// A table cut anywhere is refused as damaged, naming the file, or read whole: never in part. Only the
// unused tail of the last block may be missing (genuine tables lack it at times); a cut memo file gives
// every blob whole or is refused.
TEST_P(ParadoxDamage, CutFilesAreRefusedOrReadWhole) {
  const std::vector<TRecord> whole = ReadParadoxTable(Db(), FOptions).Records.ToVector();
  auto readWholeOrRefused = [&](const std::string& what) {
    try {
      const std::vector<TRecord> read = ReadParadoxTable(Db(), FOptions).Records.ToVector();
      std::size_t same = 0;
      while (same < read.size() && same < whole.size() && read[same] == whole[same]) ++same;
      EXPECT_TRUE(read.size() == whole.size() && same == whole.size())
          << what << " read in part: " << read.size() << " records of " << whole.size() << ", the first "
          << same << " as written";
    } catch (const EParadoxCorrupt& e) {
      EXPECT_NE(std::string(e.what()).find("DAMAGE."), std::string::npos) << what << ": " << e.what();
    }
  };
  for (std::size_t cut = 0; cut < FDb.size(); ++cut) {
    PutFile(Db(), std::string_view(FDb).substr(0, cut));
    readWholeOrRefused("DB cut at " + std::to_string(cut));
  }
  PutFile(Db(), FDb);
  for (std::size_t cut = 0; cut < FMb.size(); cut += 17) {
    PutFile(Mb(), std::string_view(FMb).substr(0, cut));
    readWholeOrRefused("MB cut at " + std::to_string(cut));
  }
}

// The header's record count and count of blocks in use are the chain's: a header that counts one more
// or one fewer of either (a table whose last write did not reach its header) is damaged.
TEST_P(ParadoxDamage, HeaderCountsOtherThanTheChainsAreRefused) {
  for (const std::size_t at : {std::size_t{6}, std::size_t{0x0A}}) {
    for (const int delta : {1, -1}) {
      std::string bad = FDb;
      auto* count = reinterpret_cast<uint8_t*>(bad.data() + at);
      paradox::Put16(count, static_cast<uint32_t>(paradox::Get16(count) + delta));
      PutFile(Db(), bad);
      EXPECT_THROW(ReadParadoxTable(Db(), FOptions), EParadoxCorrupt) << "offset " << at << ", " << delta;
    }
  }
}

TEST_P(ParadoxDamage, FlippedBytesGiveAnErrorOrATable) {
  const std::size_t headerSize = static_cast<uint8_t>(FDb[2]) | (static_cast<uint8_t>(FDb[3]) << 8);
  // Every byte of the fixed header, both ways; sampled bytes of the rest.
  for (std::size_t pos = 0; pos < FDb.size(); pos += pos < 0x80 ? 1 : pos < headerSize ? 23 : 61) {
    for (uint8_t mask : {uint8_t{0xFF}, uint8_t{0x80}}) {
      if (mask == 0x80 && pos >= 0x80) continue;
      std::string bad = FDb;
      bad[pos] = static_cast<char>(bad[pos] ^ mask);
      PutFile(Db(), bad);
      ReadSurvives("DB byte " + std::to_string(pos) + " flipped");
    }
  }
  PutFile(Db(), FDb);
  for (std::size_t pos = 0; pos < FMb.size(); pos += pos < 0x400 ? 7 : 211) {
    std::string bad = FMb;
    bad[pos] = static_cast<char>(bad[pos] ^ 0xFF);
    PutFile(Mb(), bad);
    ReadSurvives("MB byte " + std::to_string(pos) + " flipped");
  }
}

TEST_P(ParadoxDamage, LoopingBlockChainEndsWithAnError) {
  const std::size_t headerSize = static_cast<uint8_t>(FDb[2]) | (static_cast<uint8_t>(FDb[3]) << 8);
  std::string bad = FDb;
  auto* block2 = reinterpret_cast<uint8_t*>(bad.data() + headerSize + 1024);
  const uint32_t key = GetParam().Password ? ParadoxPasswordChecksum(GetParam().Password) : 0;
  if (key) paradox::DecryptBlock(block2, 1024, 2, key);
  block2[0] = 1;   // block 2 points back to block 1
  block2[1] = 0;
  if (key) paradox::EncryptBlock(block2, 1024, 2, key);
  PutFile(Db(), bad);
  EXPECT_THROW(ReadParadoxTable(Db(), FOptions), EParadoxCorrupt);
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ParadoxDamage, NonParadoxFilesAreRefused) {
  test::TTestFolder folder;
  for (const std::string& bytes : {std::string(), std::string("hello"), std::string(3000, '\0'), std::string(3000, '\xFF')}) {
    PutFile(folder / "X.DB", bytes);
    EXPECT_THROW(ReadParadoxTable(folder / "X.DB"), EParadoxCorrupt) << bytes.size() << " bytes";
    EXPECT_EQ(ProbeParadoxFile(folder / "X.DB").Kind, TParadoxFileKind::NotParadox);
  }
  EXPECT_THROW(ReadParadoxTable(folder / "MISSING.DB"), EParadoxError);
}

}  // namespace
}  // namespace dozizi::db
