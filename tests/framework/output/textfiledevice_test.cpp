// textfiledevice_test.cpp — the bytes the text-file device writes, and files that are committed only
// when their writing ended well.
#include "framework/output/textfiledevice.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "framework/rovezclasses.h"
#include "platform/sys/text.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"
#include "support/testfolder.h"

namespace dozizi::framework::textfiledevice_test {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Names of the files in a folder, so leftovers of temporary files show.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- bytes ----------------------------------------------------------------------------------------

struct AnsiCase {
  const char* name;
  std::string text;    // UTF-8
  std::string bytes;   // as stored
};

class TextFileDeviceBytes : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(TextFileDeviceBytes, LineIsStoredInWindows1250WithCrLf) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "out.txt").string());
  device.WriteLnText(GetParam().text);
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "out.txt"), GetParam().bytes + "\r\n");
}

const AnsiCase kAnsiCases[] = {
    {"Ascii", "LHC_KOD@ODD@1.50", "LHC_KOD@ODD@1.50"},
    {"CzechLetters", "Žluťoučký kůň", "\x8Elu\x9Do" "u\xE8k\xFD k\xF9\xF2"},
    {"CzechCapitals", "ĎÁBELSKÉ ÓDY ŘÍŠE", "\xCF\xC1" "BELSK\xC9 \xD3" "DY \xD8\xCD\x8A" "E"},
    // The Latin-2 column of the exchange standard: Š as the character of byte E6, É as U+0090.
    {"ExchangeLatin2Column", "\u0107\u0090", "\xE6\x90"},
    {"OtherUnassignedBytesKeepTheirValue", "\u0081\u0083\u0088\u0098", "\x81\x83\x88\x98"},
    {"EuroSign", "10 €", "10 \x80"},
    {"CharactersOutsideTheCodePage", "Жx→", "?x?"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(TextFileDevice, TextFileDeviceBytes, ::testing::ValuesIn(kAnsiCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileDevice, WritesWithoutLineEndJoinIntoOneLine) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "abc.txt").string());
  device.WriteText("a");
  device.WriteText("b");
  device.WriteLnText("c");
  device.WriteLnText("");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "abc.txt"), "abc\r\n\r\n");
}

// How the exchange-standard writers use the device: values go through WinNaLatin2Rozs, which puts
// letters into their code page 852 form and turns the separators "@" and "&" inside a value into
// blanks; the record's own separators are written as they are.
TEST(TextFileDevice, ExchangeRecordComesOutInCodePage852) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "LHC.FST").string());
  device.WriteLnText("@");
  device.WriteLnText("&");
  device.WriteLnText("12@" + common::WinNaLatin2Rozs("Šťastný@Žluťák&É") + "@1.5");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "LHC.FST"),
            "@\r\n&\r\n12@\xE6\x9C" "astn\xEC \xA6lu\x9C\xA0k \x90@1.5\r\n");
}

// The device formats no numbers and the writers format theirs with a point whatever the user's
// decimal separator: the numbers go through the program's own number-to-text routine.
class TextFileDeviceSeparator : public ::testing::TestWithParam<char> {};

TEST_P(TextFileDeviceSeparator, BytesDoNotDependOnTheDecimalSeparator) {
  test::TSeparatorScope separator(GetParam());
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "n.txt").string());
  device.WriteLnText(common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, 1.25) + "@" +
                     common::RealNaTextSTeckou(common::TFloatFormat::ffGeneral, 15, 0, -3.5) + "@" +
                     FloatToStrWP(0, 1, 2.5) + "@Ř");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "n.txt"), std::string("1.25@-3.5@2") + GetParam() + "5@\xD8\r\n");
}

INSTANTIATE_TEST_SUITE_P(TextFileDevice, TextFileDeviceSeparator, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? std::string("Comma") : std::string("Point"); });

// ---- states ---------------------------------------------------------------------------------------

TEST(TextFileDevice, WithoutFileNameNothingIsWrittenAndCloseFails) {
  test::TTestFolder folder;
  auto device = std::make_unique<TTextFileDevice>();
  device->WriteLnText("lost");
  device->WriteText("lost");
  EXPECT_EQ(device->GetFileName(), "");
  EXPECT_EQ(device->GetMode(), TTextFileDevice::TMode::Closed);
  EXPECT_THROW(device->Close(), ETextFileError);
  EXPECT_THROW(device->Reset(), ETextFileError);
  EXPECT_NO_THROW(device.reset());
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(TextFileDevice, FileNameReadsTheTargetOnlyWhileWriting) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "a.txt").string());
  EXPECT_EQ(device.GetFileName(), (folder / "a.txt").string());
  device.Close();
  EXPECT_EQ(device.GetFileName(), "");
}

// Nothing of a file being written is visible under its name until it is closed; the text lives in a
// sibling temporary file that the commit renames into place.
TEST(TextFileDevice, FileAppearsOnlyWhenClosed) {
  test::TTestFolder folder;
  WriteBytes(folder / "PP.FST", "old\r\n");
  TTextFileDevice device;
  device.SetFileName((folder / "PP.FST").string());
  device.WriteLnText("new");
  EXPECT_EQ(ReadBytes(folder / "PP.FST"), "old\r\n");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "PP.FST"), "new\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"PP.FST"});
}

// A device freed without Close keeps its file: the interpreters' calling order frees the device and
// never closes it.
TEST(TextFileDevice, FreedWithoutCloseCommitsTheFile) {
  test::TTestFolder folder;
  WriteBytes(folder / "JP.FST", "old\r\n");
  {
    TTextFileDevice device;
    device.SetFileName((folder / "JP.FST").string());
    device.WriteLnText("new");
    EXPECT_EQ(ReadBytes(folder / "JP.FST"), "old\r\n");
  }
  EXPECT_EQ(ReadBytes(folder / "JP.FST"), "new\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"JP.FST"});
}

// A device freed while an exception unwinds the stack is an export that did not finish: the old file
// stays, no half-written one takes its place, and no temporary file is left behind.
TEST(TextFileDevice, FreedByAFailureLeavesTheOldFileAndNoLeftovers) {
  test::TTestFolder folder;
  WriteBytes(folder / "JP.FST", "complete\r\n");
  auto halfway = [&folder](const char* name) {
    TTextFileDevice device;
    device.SetFileName((folder / name).string());
    device.WriteLnText("half");
    throw std::runtime_error("the export failed");
  };
  EXPECT_THROW(halfway("JP.FST"), std::runtime_error);
  EXPECT_EQ(ReadBytes(folder / "JP.FST"), "complete\r\n");
  EXPECT_THROW(halfway("BZL.FST"), std::runtime_error);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"JP.FST"});
}

// A commit that fails when the device is freed cannot throw: the user is told.
TEST(TextFileDevice, FailedCommitWhenFreedIsShown) {
  test::TTestFolder folder;
  test::TScriptedUi ui;
  {
    TTextFileDevice device;
    device.SetFileName((folder / "busy").string());
    device.WriteLnText("text");
    std::filesystem::create_directory(folder / "busy");
    std::ofstream(folder / "busy" / "inside") << "x";
  }
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("busy"), std::string::npos) << ui.Messages()[0];
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"busy"});
}

TEST(TextFileDevice, SecondFileNameClosesTheFirstFileComplete) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "first.txt").string());
  device.WriteLnText("one");
  device.SetFileName((folder / "second.txt").string());
  EXPECT_EQ(ReadBytes(folder / "first.txt"), "one\r\n");
  device.Close();
  EXPECT_TRUE(std::filesystem::exists(folder / "second.txt"));
  EXPECT_EQ(ReadBytes(folder / "second.txt"), "");

  // An empty name closes the file without starting another.
  device.SetFileName((folder / "third.txt").string());
  device.WriteLnText("three");
  device.SetFileName("");
  device.WriteLnText("ignored");
  EXPECT_EQ(ReadBytes(folder / "third.txt"), "three\r\n");
  EXPECT_EQ(device.GetMode(), TTextFileDevice::TMode::Closed);
}

TEST(TextFileDevice, ResetCommitsAndIgnoresLaterWrites) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "r.txt").string());
  device.WriteLnText("kept");
  device.Reset();
  EXPECT_EQ(device.GetMode(), TTextFileDevice::TMode::Reading);
  device.WriteLnText("ignored");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "r.txt"), "kept\r\n");
}

TEST(TextFileDevice, ExistingFileIsReplacedWhateverTheLetterCaseOfItsName) {
  test::TTestFolder folder;
  WriteBytes(folder / "lhc.fst", "old\r\n");
  TTextFileDevice device;
  device.SetFileName((folder / "LHC.FST").string());
  device.WriteLnText("new");
  device.Close();
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"lhc.fst"});
  EXPECT_EQ(ReadBytes(folder / "lhc.fst"), "new\r\n");
}

TEST(TextFileDevice, WindowsPathTextReachesTheFile) {
  test::TTestFolder folder;
  std::filesystem::create_directory(folder / "export");
  TTextFileDevice device;
  device.SetFileName(folder.Path().string() + "\\export\\KATALOG.FST");
  device.WriteLnText("x");
  device.Close();
  EXPECT_EQ(ReadBytes(folder / "export" / "KATALOG.FST"), "x\r\n");
}

TEST(TextFileDevice, FileThatCannotBeCreatedThrowsAndLeavesNoFileOpen) {
  test::TTestFolder folder;
  TTextFileDevice device;
  EXPECT_THROW(device.SetFileName((folder / "missing" / "x.txt").string()), ETextFileError);
  EXPECT_EQ(device.GetMode(), TTextFileDevice::TMode::Closed);
  device.WriteLnText("ignored");
  EXPECT_THROW(device.Close(), ETextFileError);
}

// A commit that cannot put the file in place is reported, and neither the obstacle nor a temporary
// file is touched or left.
TEST(TextFileDevice, FailedCommitThrowsAndCleansUp) {
  test::TTestFolder folder;
  TTextFileDevice device;
  device.SetFileName((folder / "busy").string());
  device.WriteLnText("text");
  std::filesystem::create_directory(folder / "busy");
  std::ofstream(folder / "busy" / "inside") << "x";
  EXPECT_THROW(device.Close(), ETextFileError);
  EXPECT_EQ(device.GetMode(), TTextFileDevice::TMode::Closed);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"busy"});
  EXPECT_TRUE(std::filesystem::exists(folder / "busy" / "inside"));
}

// A disk that fills up: the process may write files of at most 4,096 bytes (and is not killed for
// trying to write more).
class TextFileDeviceDiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    ::getrlimit(RLIMIT_FSIZE, &FSaved);
    FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = FSaved;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FSavedHandler);
  }
  rlimit FSaved{};
  void (*FSavedHandler)(int) = nullptr;
  test::TTestFolder folder;
};

TEST_F(TextFileDeviceDiskFull, FailedWriteDiscardsTheFile) {
  WriteBytes(folder / "PP.FST", "old\r\n");
  TTextFileDevice device;
  device.SetFileName((folder / "PP.FST").string());
  const std::string record(1000, 'x');
  EXPECT_THROW(
      for (int i = 0; i < 200; ++i) device.WriteLnText(record), ETextFileError);
  EXPECT_EQ(device.GetMode(), TTextFileDevice::TMode::Closed);
  device.WriteLnText("ignored");
  EXPECT_THROW(device.Close(), ETextFileError);   // nothing to commit: the export is not done
  EXPECT_EQ(ReadBytes(folder / "PP.FST"), "old\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"PP.FST"});
}

TEST_F(TextFileDeviceDiskFull, TextThatCannotBeFlushedIsNotCommitted) {
  TTextFileDevice device;
  device.SetFileName((folder / "JP.FST").string());
  device.WriteLnText(std::string(6000, 'x'));   // stays in the buffer until Close
  EXPECT_THROW(device.Close(), ETextFileError);
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(TextFileDevice, CreatedByNameAndDrivenThroughProperties) {
  test::TTestFolder folder;
  TRovezClasses reg;
  RegisterTextFileDeviceClasses(reg);
  const TMetaClass* cls = reg.GetClass("ttextfiledevice");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TPersistent> object(cls->Create());
  auto* device = dynamic_cast<TTextFileDevice*>(object.get());
  ASSERT_NE(device, nullptr);
  device->SetPropertyStringByName("FileName", (folder / "s.txt").string());
  EXPECT_EQ(device->GetPropertyStringByName("FileName"), (folder / "s.txt").string());
  device->WriteLnText("script");
  device->SetAction("CLOSE");
  EXPECT_EQ(ReadBytes(folder / "s.txt"), "script\r\n");
}

}  // namespace
}  // namespace dozizi::framework::textfiledevice_test
