// fileelement_test.cpp — file, folder and drive elements: name texts, listing, renames, times,
// attributes and the failures they report.
#include "framework/fileelement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/text.h"
#include "support/testfolder.h"

namespace dozizi::framework::fileelement_test {
namespace {

namespace fs = std::filesystem;

// Creates the file or empties an existing one, then writes the text. The stream is a temporary, so
// the file is closed, and its contents written out, when the statement ends. A file that cannot be
// opened is not reported; the test that needs it fails later.
void Touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p) << text; }

// Keeps the order of the children, so the comparisons in the tests fix the listing order as well
// as the names.
std::vector<std::string> ChildNames(TEntity& e) {
  std::vector<std::string> names;
  for (int i = 0; i < e.GetCount(); ++i) names.push_back(e.Get(i)->GetName());
  return names;
}

// ---- name texts ----

struct NameCase {
  const char* name;
  std::string fileName;
  // Ends with its separator, and is a single backslash when the file name has no folder.
  std::string filePath;
  std::string fileExt;
  std::string elementName;
};

class FileNameTexts : public ::testing::TestWithParam<NameCase> {};

// SetFileName alone must be enough for these three texts. The files named in the table need not
// exist on the disk.
TEST_P(FileNameTexts, SplitFileName) {
  TFileElement f;
  f.SetFileName(GetParam().fileName);
  EXPECT_EQ(f.GetFilePath(), GetParam().filePath);
  EXPECT_EQ(f.GetFileExt(), GetParam().fileExt);
  EXPECT_EQ(f.GetName(), GetParam().elementName);
}

// Both kinds of slash separate folders, and the separator found is kept in the path. The extension
// comes without its dot and in its original letter case; "a." and "a" both give an empty one,
// while the element's name keeps the trailing dot.
const NameCase kNameCases[] = {
    {"WindowsPath", "C:\\data\\LHC.DB", "C:\\data\\", "DB", "LHC.DB"},
    {"NoFolder", "LHC.DB", "\\", "DB", "LHC.DB"},
    {"PosixPath", "/srv/lhc/PP.FST", "/srv/lhc/", "FST", "PP.FST"},
    {"TextExtension", "a.txt", "\\", "txt", "a.txt"},
    {"TrailingDot", "a.", "\\", "", "a."},
    {"NoExtension", "a", "\\", "", "a"},
};

INSTANTIATE_TEST_SUITE_P(FileElement, FileNameTexts, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TFileElement, SetFileExtWithOrWithoutDot) {
  TFileElement f;
  f.SetFileName("a");
  f.SetFileExt("db");
  EXPECT_EQ(f.GetFileName(), "a.db");
  f.SetFileName("a.txt");
  f.SetFileExt(".db");
  EXPECT_EQ(f.GetFileName(), "a.db");
  // The dot in the folder name must not be taken for the start of an extension, or the result
  // would be "/x.db" instead of "/x.y/a.db".
  f.SetFileName("/x.y/a");
  f.SetFileExt("db");
  EXPECT_EQ(f.GetFileName(), "/x.y/a.db");
}

TEST(TFileElement, UpperNameAndExtFoldCzechLetters) {
  TFileElement f;
  f.SetFileName("/d/lesní_čísla.fst");
  // The accented letters take two bytes each in UTF-8, so upper-casing byte by byte as ASCII would
  // leave them in lower case.
  EXPECT_EQ(f.GetUpperName(), "LESNÍ_ČÍSLA.FST");
  EXPECT_EQ(f.GetUpperExt(), "FST");
}

// ---- disk operations ----

TEST(TFileElement, ReadInfoFillsSizeTimeAndAttributes) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "LHC.DB", "12345");
  TFileElement f;
  f.SetFileName((dir / "LHC.DB").string());
  EXPECT_TRUE(f.GetExists());
  EXPECT_EQ(f.GetFileSize(), 0);   // the record as last filled
  // Setting this property to true is what reads the record from the disk. Setting it to true again
  // reads it afresh, which later tests use.
  f.SetReadInfo(true);
  EXPECT_EQ(f.GetFileSize(), 5);
  EXPECT_TRUE(f.GetAttrArchive());
  EXPECT_FALSE(f.GetAttrDirectory());
  EXPECT_FALSE(f.GetAttrReadOnly());
  EXPECT_GT(f.GetFileTime(), 40000.0);   // after 2009
}

TEST(TFileElement, RenameMovesFileWithinItsFolder) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "old.db");
  TFileElement f;
  f.SetFileName((dir / "old.db").string());
  // Once the element has a file name, SetName renames the file on the disk. It takes a bare name
  // and the folder stays the same.
  f.SetName("new.db");
  EXPECT_EQ(f.GetName(), "new.db");
  EXPECT_TRUE(fs::exists(dir / "new.db"));
  EXPECT_FALSE(fs::exists(dir / "old.db"));
}

TEST(TFileElement, FailedRenameIsReportedAndChangesNothing) {
  dozizi::test::TTestFolder dir;
  TFileElement f;
  f.SetFileName((dir / "missing.db").string());
  EXPECT_THROW(f.SetName("other.db"), EFileElementError);
  // The element keeps its old name after the failure, so it does not point to a file that was not
  // created.
  EXPECT_EQ(f.GetName(), "missing.db");
  Touch(dir / "a.db");
  f.SetFileName((dir / "a.db").string());
  // A name that contains a folder fails as well, and the file stays where it was.
  EXPECT_THROW(f.SetName("sub/b.db"), EFileElementError);
  EXPECT_TRUE(fs::exists(dir / "a.db"));
}

TEST(TFileElement, RenameOntoAnExistingNameIsRefusedAndBothFilesStay) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "a.db", "first");
  Touch(dir / "b.db", "second");
  fs::create_directory(dir / "c.db");
  TFileElement f;
  f.SetFileName((dir / "a.db").string());
  // A POSIX rename silently replaces an existing file, so the refusal has to come from the element
  // itself before the rename takes effect.
  EXPECT_THROW(f.SetName("b.db"), EFileElementError);
  EXPECT_THROW(f.SetName("c.db"), EFileElementError);   // an existing folder as well
  EXPECT_EQ(f.GetName(), "a.db");
  // Reading back the contents shows that neither file was overwritten; checking that both names
  // exist would not show it.
  std::string first, second;
  std::ifstream(dir / "a.db") >> first;
  std::ifstream(dir / "b.db") >> second;
  EXPECT_EQ(first, "first");
  EXPECT_EQ(second, "second");
  EXPECT_TRUE(fs::is_directory(dir / "c.db"));
}

TEST(TFileElement, ElementMadeByClassNameHasNoFileToRename) {
  // As TEntity::CreateElement does it: create through the class, then name.
  std::unique_ptr<TPersistent> made(TFileElement::ClassInfo().Create());
  auto* f = dynamic_cast<TFileElement*>(made.get());
  ASSERT_NE(f, nullptr);
  // With no file name set there is nothing on the disk to rename, so SetName must accept the name
  // without an error and leave the file name empty.
  EXPECT_NO_THROW(f->SetName("LHC.DB"));
  EXPECT_EQ(f->GetFileName(), "");
}

TEST(TFileElement, FileTimeIsWrittenToDiskAndReadBack) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "t.db");
  TFileElement f;
  f.SetFileName((dir / "t.db").string());
  double when = 0;
  ASSERT_TRUE(TextToDateTime("24.12.2020 18:30:15", when));
  f.SetFileTime(when);
  // A second element reads the time from the disk, so the check does not rest on what the first
  // one holds in memory.
  TFileElement again;
  again.SetFileName(f.GetFileName());
  again.SetReadInfo(true);
  EXPECT_EQ(again.GetFileTimeString(), "24.12.2020 18:30:15");
  f.SetFileTimeString("1.2.2003 4:05:06");
  again.SetReadInfo(true);
  EXPECT_EQ(again.GetFileTimeString(), "1.2.2003 4:05:06");
  f.SetFileTimeString("no date");   // ignored
  again.SetReadInfo(true);
  EXPECT_EQ(again.GetFileTimeString(), "1.2.2003 4:05:06");
}

TEST(TFileElement, FileTimeOfMissingFileIsReported) {
  dozizi::test::TTestFolder dir;
  TFileElement f;
  f.SetFileName((dir / "none.db").string());
  // 44000.5 is noon on 18.6.2020, a time that any file could keep, so the error comes from the
  // missing file and not from the value.
  EXPECT_THROW(f.SetFileTime(44000.5), EFileElementError);
}

// The local time zone for the life of the object (a POSIX rule: no zone files needed).
class TZonaCasu {
 public:
  // The old value is copied into a string before setenv, because the pointer from getenv may
  // become invalid once the environment changes. The tzset call makes the C library take up the
  // new zone.
  explicit TZonaCasu(const char* zona) {
    if (const char* byla = std::getenv("TZ")) FByla = byla;
    ::setenv("TZ", zona, 1);
    ::tzset();
  }
  // Puts the old zone back, or removes TZ if it was not set before. Objects of this class must be
  // destroyed in the reverse order of their creation, as nested scopes do, or the wrong zone is
  // restored.
  ~TZonaCasu() {
    if (FByla) ::setenv("TZ", FByla->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, which differs from a TZ set to an empty text.
  std::optional<std::string> FByla;
};

// The date-time of a second since 1.1.1970 UTC in the local time zone.
double LocalDateTimeOf(time_t t) {
  // The text goes through TextToDateTime, so the result is built by the same parser that the tests
  // use. tm_mon counts from 0 and tm_year from 1900, hence the + 1 and + 1900 below. If the parse
  // fails, the expectation records it and the function returns what dt then holds.
  std::tm tm{};
  localtime_r(&t, &tm);
  double dt = 0;
  const std::string text = std::to_string(tm.tm_mday) + "." + std::to_string(tm.tm_mon + 1) + "." +
                           std::to_string(tm.tm_year + 1900) + " " + std::to_string(tm.tm_hour) + ":" +
                           std::to_string(tm.tm_min) + ":" + std::to_string(tm.tm_sec);
  EXPECT_TRUE(TextToDateTime(text, dt)) << text;
  return dt;
}

// A time the file gets is the time the element shows: a valid second is taken (mktime's -1 among
// them), a time the file system cannot keep (it clamps ext4's to 1901..2446) or a local time that
// does not exist is refused, and the file and the element keep their old time.
TEST(TFileElement, FileTimeIsTakenOnlyWhenTheFileCanKeepIt) {
  dozizi::test::TTestFolder dir;
  // In UTC the texts match the seconds directly: 31.12.1969 23:59:59 is second -1.
  TZonaCasu utc("UTC0");
  struct TCas {
    std::string Text;
    bool VzdyPrijat;   // every file system keeps it
  };
  // For the rows marked false either outcome passes, since it depends on the file system. What is
  // checked then is that the file and the element agree with that outcome.
  const TCas kCasy[] = {
      {"31.12.1969 23:59:59", true},   // the second mktime answers with -1
      {"1.1.1970 0:00:00", true},
      {"13.12.1901 20:45:52", true},   // the first second of 32-bit times
      {"1.1.2038 0:00:00", true},
      {"1.1.1000 0:00:00", false},
      {"1.1.1 0:00:00", false},
      {"31.12.9999 23:59:59", false},
  };
  for (const TCas& c : kCasy) {
    SCOPED_TRACE(c.Text);
    // Writes the file again, so its time is the present one and not the time that the previous row
    // set.
    Touch(dir / "t.db");
    TFileElement f;
    f.SetFileName((dir / "t.db").string());
    // Fills the element from the disk first, so that there is a known time for it to keep if the
    // new one is refused.
    f.SetReadInfo(true);
    struct stat pred {};
    ASSERT_EQ(::stat(f.GetFileName().c_str(), &pred), 0);
    const std::string puvodni = f.GetFileTimeString();
    double cas = 0;
    ASSERT_TRUE(TextToDateTime(c.Text, cas));
    bool prijat = true;
    try {
      f.SetFileTime(cas);
    } catch (const EFileElementError&) {
      prijat = false;
    }
    struct stat po {};
    ASSERT_EQ(::stat(f.GetFileName().c_str(), &po), 0);
    TFileElement naDisku;
    naDisku.SetFileName(f.GetFileName());
    naDisku.SetReadInfo(true);
    if (c.VzdyPrijat) {
      EXPECT_TRUE(prijat);
    }
    // An accepted time must show the same text in the element and in a fresh read from the disk.
    // After a refusal the element keeps its old text and the file its old time to the nanosecond,
    // so an attempt that was clamped has to be undone.
    if (prijat) {
      EXPECT_EQ(f.GetFileTimeString(), c.Text);
      EXPECT_EQ(naDisku.GetFileTimeString(), c.Text);
    } else {
      EXPECT_EQ(f.GetFileTimeString(), puvodni);
      EXPECT_EQ(po.st_mtim.tv_sec, pred.st_mtim.tv_sec);
      EXPECT_EQ(po.st_mtim.tv_nsec, pred.st_mtim.tv_nsec);
    }
  }
  // The same second in another zone: the local date-time of -1 is taken there too.
  {
    // In a POSIX rule the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday in March to the last Sunday in October. At the end of the block the UTC zone
    // set above comes back.
    TZonaCasu praha("CET-1CEST,M3.5.0,M10.5.0/3");
    Touch(dir / "z.db");
    TFileElement f;
    f.SetFileName((dir / "z.db").string());
    f.SetFileTime(LocalDateTimeOf(-1));
    // Second -1 is 23:59:59 UTC on 31.12.1969, and one hour more gives 0:59:59 on 1.1.1970.
    EXPECT_EQ(f.GetFileTimeString(), "1.1.1970 0:59:59");
    struct stat st {};
    ASSERT_EQ(::stat(f.GetFileName().c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, -1);
    // 2:30 on the morning the clocks go from 2:00 to 3:00 is no local time.
    f.SetReadInfo(true);
    double mezera = 0;
    ASSERT_TRUE(TextToDateTime("29.3.2020 2:30:00", mezera));
    // 29.3.2020 was the last Sunday in March. The C library would shift such a time to a
    // neighbouring hour, so the element has to notice the difference and refuse it.
    EXPECT_THROW(f.SetFileTime(mezera), EFileElementError);
    EXPECT_EQ(f.GetFileTimeString(), "1.1.1970 0:59:59");
    ASSERT_EQ(::stat(f.GetFileName().c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, -1);
  }
}

TEST(TFileElement, ReadOnlyAttributeChangesWritePermission) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "r.db");
  TFileElement f;
  f.SetFileName((dir / "r.db").string());
  // Reads the present attributes first, so that changing one of them starts from the file's real
  // state.
  f.SetReadInfo(true);
  f.SetAttrReadOnly(true);
  struct stat st {};
  ASSERT_EQ(::stat(f.GetFileName().c_str(), &st), 0);
  // Read-only takes the write permission from the owner, the group and the others alike: 0222
  // covers all three bits.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  TFileElement again;
  again.SetFileName(f.GetFileName());
  again.SetReadInfo(true);
  EXPECT_TRUE(again.GetAttrReadOnly());
  f.SetAttrReadOnly(false);
  ASSERT_EQ(::stat(f.GetFileName().c_str(), &st), 0);
  // Only the owner's write bit is required to come back; the test leaves the other two open.
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

TEST(TFileElement, AttributesOfMissingFileAreReported) {
  dozizi::test::TTestFolder dir;
  TFileElement f;
  f.SetFileName((dir / "none.db").string());
  EXPECT_THROW(f.SetAttributes(faReadOnly), EFileElementError);
  // A failed write must not be recorded in the element, so the attributes stay at their initial 0.
  EXPECT_EQ(f.GetAttributes(), 0);
}

TEST(TFileElement, DateTimeTexts) {
  double t = 0;
  EXPECT_TRUE(TextToDateTime("31.12.1899", t));
  // Whole days count from 30.12.1899 as day 0, so 31.12.1899 is day 1. The fraction is the time of
  // day, so noon on 1.1.2000 is 36526.5.
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_TRUE(TextToDateTime("1.1.2000 12:00", t));
  EXPECT_DOUBLE_EQ(t, 36526.5);
  // A day that the month does not have is refused and not carried over into March.
  EXPECT_FALSE(TextToDateTime("31.2.2000", t));
  EXPECT_FALSE(TextToDateTime("2000-01-01", t));
  // The text always has seconds, even where the input left them out, and the day and the month
  // have no leading zero.
  EXPECT_EQ(DateTimeToText(36526.5), "1.1.2000 12:00:00");
}

// A date-time from a damaged file: outside the years 1 to 9999 it has no text, at the edges it has.
TEST(TFileElement, DateTimesOutsideTheShownYearsHaveNoText) {
  // Day -693593 is 1.1.1 and day 2958465 is 31.12.9999; adding 86399/86400 gives the last second
  // of that day. The value 9.3e18 lies just above the largest signed 64-bit integer, about
  // 9.22e18. Converting such a number, an infinity or a NaN to an integer is undefined in C++, so
  // the range must be checked before any conversion.
  const std::pair<double, const char*> kPripady[] = {
      {-693593.0, "1.1.1 0:00:00"},
      {2958465.0 + 86399.0 / 86400.0, "31.12.9999 23:59:59"},
      {2958465.0 + 86399.9 / 86400.0, ""},   // rounds into the year 10000
      {2958466.0, ""},
      {-693593.5, ""},
      {6.76759e+53, ""},
      {-6.76759e+53, ""},
      {9.3e18, ""},
      {std::numeric_limits<double>::infinity(), ""},
      {-std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const auto& [cas, text] : kPripady) EXPECT_EQ(DateTimeToText(cas), text) << cas;
  double t = 0;
  ASSERT_TRUE(TextToDateTime("31.12.9999 23:59:59", t));
  EXPECT_EQ(DateTimeToText(t), "31.12.9999 23:59:59");
}

// ---- folder listing ----

TEST(TDirectoryElement, ListsSourceUnitsFilesAndSubfolders) {
  dozizi::test::TTestFolder dir;
  // Source files are in the Windows code page.
  Touch(dir / "unit1.PAS", sys::FromUtf8("[Unit_Description]\nDescription=První jednotka\nVersion=3\n", sys::TCodePage::Cp1250));
  Touch(dir / "unit2.pas");
  fs::create_directories(dir / "sub");
  Touch(dir / "sub" / "inner.txt");
  TDirectoryElement d;
  d.SetFileName(dir.Path().string());
  // Stops the test unless there are exactly three children in this order, because the lines below
  // pick them by index.
  ASSERT_EQ(ChildNames(d), (std::vector<std::string>{"sub", "unit1.PAS", "unit2.pas"}));
  auto* sub = dynamic_cast<TDirectoryElement*>(d.Get(0));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ChildNames(*sub), (std::vector<std::string>{"inner.txt"}));
  EXPECT_TRUE(sub->GetAttrDirectory());
  auto* unit = dynamic_cast<TPascalUnitElement*>(d.Get(1));
  ASSERT_NE(unit, nullptr);
  // The file was written in the Windows code page, so the text matches only if the element
  // converts it to UTF-8.
  EXPECT_EQ(unit->GetDescription(), "První jednotka");
  EXPECT_EQ(unit->GetVersion(), "3");
  // The description block has no such entry, and that gives an empty text and no error.
  EXPECT_EQ(unit->GetTopic(), "");
  EXPECT_EQ(dynamic_cast<TPascalUnitElement*>(d.Get(2)), nullptr);
}

TEST(TDirectoryElement, DirOnlyListsFoldersOnly) {
  dozizi::test::TTestFolder dir;
  fs::create_directories(dir / "a" / "b");
  Touch(dir / "a" / "f.db");
  Touch(dir / "g.db");
  TDirectoryElement d;
  // Set before SetFileName, so that it is already in force when the folder is listed.
  d.SetDirOnly(true);
  d.SetFileName(dir.Path().string());
  ASSERT_EQ(ChildNames(d), (std::vector<std::string>{"a"}));
  auto* a = dynamic_cast<TDirectoryElement*>(d.Get(0));
  ASSERT_NE(a, nullptr);
  // The subfolder element must take over the setting from its parent, or f.db would be listed here
  // too.
  EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"b"}));
}

TEST(TDirectoryElement, SetFileNameInsideAnotherFolderElementChangesNothing) {
  dozizi::test::TTestFolder dir;
  fs::create_directories(dir / "sub");
  TDirectoryElement d;
  d.SetFileName(dir.Path().string());
  auto* sub = dynamic_cast<TDirectoryElement*>(d.Get(0));
  ASSERT_NE(sub, nullptr);
  const std::string before = sub->GetFileName();
  // The element stands for an entry of its parent folder, so its path is fixed by its place there.
  // The call is ignored without an error.
  sub->SetFileName("/");
  EXPECT_EQ(sub->GetFileName(), before);
}

TEST(TDirectoryElement, SamePathInOtherCaseIsNotListedAgain) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "a.db");
  TDirectoryElement d;
  d.SetFileName(dir.Path().string());
  ASSERT_EQ(d.GetCount(), 1);
  TElement* first = d.Get(0);
  d.SetFileName(sys::Upper(dir.Path().string()));
  // The same pointer shows that the children were not freed and listed again. On a file system
  // that tells letter case apart the upper-case path would usually not exist, and a new listing
  // would come out empty.
  EXPECT_EQ(d.Get(0), first);
}

TEST(TDirectoryElement, SymbolicLinkToFolderIsNotFollowed) {
  dozizi::test::TTestFolder dir;
  fs::create_directories(dir / "data");
  Touch(dir / "data" / "LHC.DB");
  fs::create_directory_symlink(dir.Path(), dir / "data" / "loop");   // a cycle back to the top
  Touch(dir / "real.db");
  fs::create_symlink(dir / "real.db", dir / "link.db");               // a link to a file stays
  TDirectoryElement d;
  d.SetFileName(dir.Path().string());
  EXPECT_EQ(ChildNames(d), (std::vector<std::string>{"data", "link.db", "real.db"}));
  auto* data = dynamic_cast<TDirectoryElement*>(d.Get(0));
  ASSERT_NE(data, nullptr);
  // The link "loop" is missing from the result. If it were listed as a folder, walking the tree
  // would come back to the top without end.
  EXPECT_EQ(ChildNames(*data), (std::vector<std::string>{"LHC.DB"}));
}

TEST(TDirectoryElement, UnreadableFolderYieldsNoElements) {
  dozizi::test::TTestFolder dir;
  TDirectoryElement d;
  d.SetFileName((dir / "missing").string());
  // A folder that cannot be read gives an empty listing and no exception; GetExists below is how a
  // caller tells it from an empty folder.
  EXPECT_EQ(d.GetCount(), 0);
  EXPECT_FALSE(d.GetExists());
}

TEST(TDirectoryElement, RootListingLeavesOutVirtualFileSystems) {
  TDirectoryElement d;
  d.SetDirOnly(true);
  // Lists the real root of the machine that runs the test, so only the names that must be absent
  // are checked.
  d.SetFileName("/");
  for (const std::string& name : ChildNames(d)) {
    EXPECT_NE(name, "proc");
    EXPECT_NE(name, "sys");
    EXPECT_NE(name, "dev");
  }
}

// ---- drives ----

TEST(TLogicalDriveElement, ActivatingListsAndDeactivatingFrees) {
  dozizi::test::TTestFolder dir;
  Touch(dir / "LHC.DB");
  TLogicalDriveElement drive;
  drive.SetRootName(dir.Path().string());
  // On a drive the name is just a label: it holds a blank and a type text, and setting it renames
  // nothing on the disk.
  drive.SetName("D HD");
  drive.SetActive(true);
  EXPECT_EQ(ChildNames(drive), (std::vector<std::string>{"LHC.DB"}));
  drive.SetActive(false);
  // Deactivating frees the children, so pointers taken from the drive earlier must not be used
  // afterwards. The root name and the label stay, which lets the next activation list the same
  // folder again.
  EXPECT_EQ(drive.GetCount(), 0);
  drive.SetActive(true);   // lists again
  EXPECT_EQ(drive.GetCount(), 1);
  EXPECT_EQ(drive.GetName(), "D HD");
}

TEST(TLogicalDriveElement, DriveTypeTexts) {
  // The trailing blank is part of the text, and so it also appears in names built from it.
  EXPECT_EQ(DriveTypeText(TDriveType::DontExists, "/x"), "not found ");
  // For a removable drive the root decides the text: the letter A means a floppy disk, a mount
  // path does not.
  EXPECT_EQ(DriveTypeText(TDriveType::Removable, "A"), "Floppy disk");
  EXPECT_EQ(DriveTypeText(TDriveType::Removable, "/media/usb"), "Removable disk");
  EXPECT_EQ(DriveTypeText(TDriveType::HardDisk, "/"), "HD");
  TLogicalDriveElement missing;
  missing.SetRootName("/no/such/mount/point");
  EXPECT_EQ(missing.GetDriveType(), TDriveType::DontExists);
  EXPECT_EQ(missing.GetDriveTypeString(), "not found ");
}

TEST(TLocalComputerElement, HoldsInactiveDrivesOfRealFileSystems) {
  TLocalComputerElement computer;
  EXPECT_EQ(computer.GetID(), 0);
  // The drives depend on the machine, so the test checks each one found and also passes if there
  // are none.
  for (int i = 0; i < computer.GetCount(); ++i) {
    auto* drive = dynamic_cast<TLogicalDriveElement*>(computer.Get(i));
    ASSERT_NE(drive, nullptr);
    // An inactive drive has not been listed yet, so creating the computer element does not read
    // the contents of the drives.
    EXPECT_FALSE(drive->GetActive());
    EXPECT_EQ(drive->GetName(), drive->GetRootName() + " " + drive->GetDriveTypeString());
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // that the root does not begin with "/proc".
    EXPECT_NE(drive->GetRootName().rfind("/proc", 0), 0u);
  }
}

// ---- file models ----

TEST(TFileBasedEntity, ErrorTellsWhyNothingWasLoaded) {
  dozizi::test::TTestFolder dir;
  TFileBasedEntity e;
  // SetFileName tries to load at once and leaves the outcome in the error code: 11 for an empty
  // name, 12 for a file that does not exist, 13 when loading raises, and 0 when nothing went
  // wrong.
  e.SetFileName("");
  EXPECT_EQ(e.GetError(), 11);
  e.SetFileName((dir / "none.rud").string());
  EXPECT_EQ(e.GetError(), 12);

  struct TFailing : TFileBasedEntity {
    // Raises in place of loading, so SetFileName must call this virtual method and turn the
    // exception into code 13 without letting it out.
    void LoadFromFile(const std::string&) override { throw std::runtime_error("bad"); }
  } failing;
  Touch(dir / "bad.rud");
  failing.SetFileName((dir / "bad.rud").string());
  EXPECT_EQ(failing.GetError(), 13);
  // The same file with the ordinary loader gives 0, which also shows that the earlier code 12 does
  // not linger in the element.
  e.SetFileName((dir / "bad.rud").string());
  EXPECT_EQ(e.GetError(), 0);
}

TEST(TFileModel, PathReplacesFolderOfFileName) {
  TFileModel m;
  m.SetFileName("C:\\old\\LHC.DB");
  EXPECT_EQ(m.GetPath(), "C:\\old\\");
  // The path lacks its closing separator, so one is added before the file name. The path set below
  // already ends in a slash and gets no second one.
  m.SetPath("D:\\new");
  EXPECT_EQ(m.GetFileName(), "D:\\new\\LHC.DB");
  m.SetPath("/srv/data/");
  EXPECT_EQ(m.GetFileName(), "/srv/data/LHC.DB");
}

TEST(TPascalUnits, GroupsAreCreatedOnce) {
  TPascalUnits units;
  TOwnerEntity* admins = units.GetAdmins();
  EXPECT_EQ(admins->GetName(), "Admins");
  EXPECT_EQ(units.GetAdmins(), admins);
  EXPECT_EQ(units.GetTechTopics()->GetName(), "Tech topics");
  // GetAdmins was called twice and GetTechTopics once, so a count of 2 shows that a group is added
  // on the first call and found again later.
  EXPECT_EQ(units.GetCount(), 2);
}

}  // namespace
}  // namespace dozizi::framework::fileelement_test
