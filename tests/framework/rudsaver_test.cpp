// rudsaver_test.cpp — the model-file writer: the exact bytes of known files, refusals, safe replace.
#include "framework/rudsaver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "classes_fixture.h"
#include "framework/entity.h"
#include "framework/rudloader.h"
#include "support/testfolder.h"
#include "framework/framework_testutil.h"

namespace dozizi::framework {
namespace {

using testutil::Hex;

// Values come as int so that bytes such as 0xFF can be listed without a narrowing error. Zero
// bytes are kept, where a plain string literal would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 349-byte file of an unnamed-children TOwnerEntity "M", byte by byte.
std::string ExampleOfM() {
  std::string s = "RUD0";
  s += Bytes({0x06, 0x08}) + "DOZIZI99";
  s += Bytes({0x06, 0x08}) + "2000.01 ";
  s += Bytes({0x06, 0x0A}) + "No comment";
  s += Bytes({0x01, 0x02, 0xFF, 0x06, 0x0C}) + "TOwnerEntity" + Bytes({0x02, 0x00, 0x01});
  // One property entry: tag 06, a one-byte length, the name, then the kind as 02 and one byte.
  // prop("ID", 1) gives 06 02 49 44 02 01. The single length byte limits a name to 255 characters.
  const auto prop = [](const std::string& name, int kind) {
    return Bytes({0x06, static_cast<int>(name.size())}) + name + Bytes({0x02, kind});
  };
  const std::string elementProps = prop("ID", 1) + prop("Name", 10) + prop("OwnersCount", 1) + prop("Size", 1) +
                                   prop("WholeSize", 1) + prop("_ClassName", 10);
  s += elementProps + prop("NextElement", 7) + prop("ElementToFree", 7) + prop("ElementToRemove", 7) +
       prop("AddAllFrom", 7) + prop("AddAllFromRev", 7) + prop("WholeCount", 1) + prop("Count", 1) +
       prop("LastIndex", 1);
  s += Bytes({0x00});
  // The record of M itself, 13 bytes. After it the string is 252 bytes long: 36 of header, 203 for
  // the class TOwnerEntity and these 13.
  s += Bytes({0x02, 0x00, 0x02, 0x00, 0x01, 0x02, 0x01, 0x06, 0x01, 'M', 0x00, 0x02, 0x00});
  s += Bytes({0x02, 0xFF, 0x06, 0x10}) + "TYouShallNotPass" + Bytes({0x02, 0x01, 0x01});
  s += elementProps + Bytes({0x00});
  s += Bytes({0x02, 0x01, 0x02, 0x01, 0x01, 0x00, 0x02, 0x00, 0x00});
  return s;
}

class Saver : public test::TRegisteredClasses {
 protected:
  dozizi::test::TTestFolder folder;
};

TEST_F(Saver, WritesTheExampleOfAnEmptyOwnerEntityByteForByte) {
  const std::string expected = ExampleOfM();
  // Checks the hand-built bytes first: a slip in ExampleOfM stops the test here and is not taken
  // for an error of the writer.
  ASSERT_EQ(expected.size(), 349u);
  TOwnerEntity m;
  m.SetName("M");
  TSave saver;
  saver.SetFileName((folder / "m.rud").string());
  saver.SetInput(&m);
  saver.DoIt();
  EXPECT_EQ(Hex(ReadFile(folder / "m.rud")), Hex(expected));
  EXPECT_TRUE(saver.Warnings().empty());
  EXPECT_EQ(m.GetID(), 0);   // the save index stays as ID until the next walk
}

TEST_F(Saver, WithoutTheEndElementTheFileEndsAfterTheRoot) {
  TOwnerEntity m;
  m.SetName("M");
  TSave saver;
  saver.SetInput(&m);
  saver.SetNoGandalf(true);
  const std::string bytes = saver.WriteToBuffer();
  // The first 252 bytes end with the record of M, where the block of TYouShallNotPass would start.
  // One zero byte takes its place, hence 253.
  std::string expected = ExampleOfM().substr(0, 252);
  expected += '\0';
  EXPECT_EQ(Hex(bytes), Hex(expected));
  EXPECT_EQ(bytes.size(), 253u);
}

TEST_F(Saver, TheCommentReplacesNoComment) {
  TOwnerEntity m;
  TSave saver;
  saver.SetInput(&m);
  saver.SetComment("Číselníky");
  const std::string bytes = saver.WriteToBuffer();
  // Offset 24 is the 4 bytes of RUD0 plus two strings of 10. The comment has 9 letters, 3 of them
  // two bytes long in UTF-8, so its length is 12 (0C); 12 is less than 2 * 9, which selects tag
  // 14.
  EXPECT_EQ(bytes.substr(24, 5), Bytes({0x14, 0x0C, 0x00, 0x00, 0x00}));
}

TEST_F(Saver, WithoutInputRefusesAndLeavesTheFileUntouched) {
  const auto path = folder / "ZdrojeAdr.RUD";
  { std::ofstream(path, std::ios::binary) << "old contents"; }
  TSave saver;
  saver.SetFileName(path.string());
  // The file name is set and only the input is not, so the refusal has to come before the target
  // is opened with truncation.
  EXPECT_THROW(saver.DoIt(), EBadStream);
  EXPECT_EQ(ReadFile(path), "old contents");
}

TEST_F(Saver, AnEmptyFileNameIsRefused) {
  TOwnerEntity m;
  TSave saver;
  saver.SetInput(&m);
  try {
    saver.DoIt();
    FAIL() << "no exception";
  } catch (const EBadStreamName& e) {
    EXPECT_STREQ(e.what(), "Chybné jméno souboru :  !");
  }
}

TEST_F(Saver, AFailedWriteKeepsTheOldFile) {
  // The target is a folder the rename cannot replace: the write fails after the temporary file
  // was complete, and nothing of the old state changes.
  const auto path = folder / "codes.rud";
  std::filesystem::create_directory(path);
  // A file inside keeps a plain remove of the folder from succeeding, and shows afterwards that
  // the contents survived.
  std::ofstream(path / "inside.txt") << "kept";
  TOwnerEntity m;
  TSave saver;
  saver.SetFileName(path.string());
  saver.SetInput(&m);
  EXPECT_THROW(saver.DoIt(), EBadStream);
  EXPECT_EQ(ReadFile(path / "inside.txt"), "kept");
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename(), "codes.rud") << "temporary file left behind";
}

TEST_F(Saver, ReplacesAnExistingFileOfOtherLetterCase) {
  std::ofstream(folder / "Seznam.RUD") << "old";
  TOwnerEntity m;
  m.SetName("M");
  TSave saver;
  saver.SetFileName((folder / "SEZNAM.rud").string());
  saver.SetInput(&m);
  saver.DoIt();
  EXPECT_EQ(ReadFile(folder / "Seznam.RUD").size(), 349u);
  // The new contents went in under the old spelling. The check needs a file system that tells
  // letter case apart; elsewhere both names reach the same file.
  EXPECT_FALSE(std::filesystem::exists(folder / "SEZNAM.rud"));
}

TEST_F(Saver, AnElementHeldTwiceHasOneRecordAndTheRootComesLast) {
  TOwnerEntity root;
  auto* a = new TOwnerEntity();
  auto* b = new TOwnerEntity();
  auto* shared = new TOwnerEntity();
  root.AddElement(a);
  root.AddElement(b);
  a->AddElement(shared);
  b->AddElement(shared);
  TSave saver;
  saver.SetInput(&root);
  saver.SetNoGandalf(true);
  saver.WriteToBuffer();
  // Numbers are given after the children: shared gets 0 below a, a gets 1, b finds shared already
  // numbered and gets 2, root gets 3.
  EXPECT_EQ(shared->GetID(), 0);
  EXPECT_EQ(a->GetID(), 1);
  EXPECT_EQ(b->GetID(), 2);
  EXPECT_EQ(root.GetID(), 3);
}

TEST_F(Saver, AnEntityInsideItsOwnSubtreeIsWrittenOnceAndTheWalkEnds) {
  // Plain entities keep no owners, so nothing stops a list cycle; the walk must still end.
  TEntity a, b;
  a.AddElement(&b);
  b.AddElement(&a);
  TSave saver;
  saver.SetInput(&a);
  saver.SetNoGandalf(true);
  const std::string bytes = saver.WriteToBuffer();
  // The walk goes from a to b, finds a already entered and turns back, so b is numbered first.
  EXPECT_EQ(b.GetID(), 0);
  EXPECT_EQ(a.GetID(), 1);
  EXPECT_EQ(saver.Warnings().size(), 1u);   // b lists a before a has a record
  // Each list still points at the other stack object; both are emptied before the destructors run.
  a.Clear();
  b.Clear();
  TLoad loader;
  loader.LoadRud(bytes, "cycle.rud");
  std::unique_ptr<TElement> read(loader.GetOutput());
  auto* readA = dynamic_cast<TEntity*>(read.get());
  ASSERT_TRUE(readA && readA->GetCount() == 1);
  EXPECT_EQ(static_cast<TEntity*>(readA->Get(0))->GetCount(), 0);   // the back link is not made
}

TEST_F(Saver, AnUnregisteredClassIsRegisteredWithOneWarningPerFile) {
  FreeRegisteredClasses();
  RegisterElementClass(TElement::ClassInfo());   // TOwnerEntity and TYouShallNotPass unknown
  TOwnerEntity root;
  root.AddElement(new TOwnerEntity());
  TSave saver;
  saver.SetInput(&root);
  saver.WriteToBuffer();
  // Two elements of TOwnerEntity give one warning. The second line comes from the end element,
  // which is written here because SetNoGandalf is not called.
  EXPECT_EQ(saver.Warnings(), (std::vector<std::string>{"TOwnerEntity - Unknown class !",
                                                         "TYouShallNotPass - Unknown class !"}));
  EXPECT_EQ(GetRegisteredClass("TOwnerEntity"), &TOwnerEntity::ClassInfo());
}

}  // namespace
}  // namespace dozizi::framework
