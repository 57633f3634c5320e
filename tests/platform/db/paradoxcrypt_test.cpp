// paradoxcrypt_test.cpp — the scrambling step and the password checksum against known answers.
#include "platform/db/paradox_private.h"

#include <gtest/gtest.h>

#include <array>

namespace dozizi::db::paradox {
namespace {

// Checks the password checksum and the chunk scrambling against fixed expected values, each
// through its own parameterized suite. The scrambling test also decrypts its result, so both
// directions are covered. Hex turns the leading bytes into spaced lowercase pairs, the form in
// which the expected bytes are written.
std::string Hex(const uint8_t* p, std::size_t n) {
  std::string s;
  char buf[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", p[i]);
    s += (i ? " " : "") + std::string(buf);
  }
  return s;
}

struct TChecksumCase {
  const char* Name;
  const char* Password;
  uint32_t Expected;
};
// Each suite has its own fixture class because the class fixes the parameter type.
class ParadoxPasswordChecksumTest : public ::testing::TestWithParam<TChecksumCase> {};

TEST_P(ParadoxPasswordChecksumTest, MatchesKnownValue) {
  EXPECT_EQ(ParadoxPasswordChecksum(GetParam().Password), GetParam().Expected);
}

// The empty password is expected to give 0. The last argument names each case after its Name
// field, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxPasswordChecksumTest,
                         ::testing::Values(TChecksumCase{"Digits", "123", 0x0A25E09Au},
                                           TChecksumCase{"Test", "test", 0x20E26198u},
                                           TChecksumCase{"Password", "password", 0x73BC0DF9u},
                                           TChecksumCase{"Empty", "", 0u}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TChunkCase {
  const char* Name;
  uint8_t P3, P4;
  const char* First16;
};
class ParadoxEncryptChunkTest : public ::testing::TestWithParam<TChunkCase> {};

TEST_P(ParadoxEncryptChunkTest, ZerosScrambleToKnownBytesAndBack) {
  // The expected bytes hold for an all-zero chunk only, so the braces that clear the array matter.
  std::array<uint8_t, 256> chunk{};
  EncryptChunk(chunk.data(), 0x9A, 0xE0, GetParam().P3, GetParam().P4);
  EXPECT_EQ(Hex(chunk.data(), 16), GetParam().First16);
  // Decryption works in place on the scrambled chunk with the same four parameters. The comparison
  // then covers all 256 bytes, where the known answer covers just the first 16.
  DecryptChunk(chunk.data(), 0x9A, 0xE0, GetParam().P3, GetParam().P4);
  EXPECT_EQ(chunk, (std::array<uint8_t, 256>{}));
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxEncryptChunkTest,
                         ::testing::Values(TChunkCase{"Chunk0Block1", 0, 1, "48 0d 53 72 2b 8d 7c da 2b e2 e7 74 03 2a f3 74"},
                                           TChunkCase{"Chunk3Block7", 3, 7, "c5 53 44 99 d4 ad d5 4d 7a 41 63 0a d3 f1 13 2c"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace dozizi::db::paradox
