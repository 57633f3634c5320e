// fileelement.h — files, folders and mounted file systems as framework elements.
//
// The selectors that search a disk for forest-unit data walk these elements: a TDirectoryElement lists
// its folder as file and folder elements, a TLogicalDriveElement does so for a mounted file system
// when activated, and TLocalComputerElement holds one drive element per mounted file system.
//
// On this platform:
//  - "Drives" are mount points (the root "/" among them); virtual file systems (proc, sysfs, devtmpfs,
//    cgroups, tmpfs and the like) are left out, and a listing never enters /proc, /sys or /dev.
//  - Folders are listed lazily: a folder element reads its entries when first asked for its elements
//    (GetCount, Get), so activating a drive reads only what a walk actually enters. Entries come in
//    name order (ignoring case). Symbolic links to folders are not followed (left out), so a listing
//    cannot run in circles.
//  - DOS attribute bits map to the file system: read-only = no write permission for anyone, hidden =
//    a name beginning with ".", system file = neither a regular file nor a folder (device, pipe,
//    socket), directory, archive = a regular file. Volume labels do not exist. Writing Attributes
//    changes the write permission on disk; the hidden, system and archive bits have no place there
//    and are kept in the element only.
//  - Times are local date-times in days since 30 December 1899 (fraction = time of day).
//  - Renaming (Name), and writing FileTime or Attributes, report failure by raising EFileElementError
//    naming the file and the system's reason; the element is then unchanged.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/entity.h"

namespace dozizi::framework {

class TRovezClasses;

class EFileElementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// DOS attribute bits of the search record.
enum : std::uint8_t {
  faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08, faDirectory = 0x10, faArchive = 0x20
};

// What a directory search reports of one entry.
struct TSearchRec {
  std::string Name;
  std::int64_t Size = 0;
  double Time = 0.0;          // local date-time
  std::uint8_t Attr = 0;
};

// The search record of path as the file system has it now; false when there is no such entry.
bool ReadSearchRec(const std::string& path, TSearchRec& rec);

// Local date-time ↔ text "d.m.yyyy h:nn:ss"; false for a text that is no date-time. A date-time
// outside the years 1 to 9999 (or no number) has no text: it is shown empty.
std::string DateTimeToText(double dateTime);
bool TextToDateTime(const std::string& text, double& dateTime);

class TFileElement : public TOwnerEntity {
  DOZIZI_CLASS(TFileElement, TOwnerEntity)

 public:
  TFileElement() = default;

  virtual bool GetExists() const;             // a file (not a folder) of that name exists
  const std::string& GetFileName() const { return FFileName; }
  virtual void SetFileName(const std::string& path);

  // The file-name part of FileName.
  std::string GetName() const override;
  // Renames the file on disk within its folder. EFileElementError when that fails (nothing changes).
  // Without a FileName (an element just created by class name) there is no file and nothing happens.
  void SetName(const std::string& name) override;

  std::string GetUpperName() const;
  std::string GetUpperExt() const;
  // The folder part of FileName with its final separator; "\" when FileName has none.
  std::string GetFilePath() const;
  // The extension without its dot; empty when there is none.
  std::string GetFileExt() const;
  // Replaces the extension of FileName ("db" and ".db" alike); the disk is not touched.
  void SetFileExt(const std::string& ext);

  // The search record as last filled (ReadInfo or the folder listing).
  std::int32_t GetFileSize() const;
  double GetFileTime() const { return FSearchRec.Time; }
  // Sets the file's modification time on disk; EFileElementError when that fails, and when the local
  // time does not exist or the file system cannot keep it (the file keeps its old time then).
  void SetFileTime(double time);
  std::string GetFileTimeString() const { return DateTimeToText(FSearchRec.Time); }
  // A text that is no date-time is ignored.
  void SetFileTimeString(const std::string& text);
  std::uint8_t GetAttributes() const { return FSearchRec.Attr; }
  // Writes the read-only bit to disk (write permission); EFileElementError when that fails.
  void SetAttributes(std::uint8_t attributes);
  bool GetAttrReadOnly() const { return FSearchRec.Attr & faReadOnly; }
  void SetAttrReadOnly(bool b) { SetAttributes(WithBit(faReadOnly, b)); }
  bool GetAttrHidden() const { return FSearchRec.Attr & faHidden; }
  void SetAttrHidden(bool b) { SetAttributes(WithBit(faHidden, b)); }
  bool GetAttrSysFile() const { return FSearchRec.Attr & faSysFile; }
  void SetAttrSysFile(bool b) { SetAttributes(WithBit(faSysFile, b)); }
  bool GetAttrVolumeID() const { return FSearchRec.Attr & faVolumeID; }
  bool GetAttrDirectory() const { return FSearchRec.Attr & faDirectory; }
  bool GetAttrArchive() const { return FSearchRec.Attr & faArchive; }
  void SetAttrArchive(bool b) { SetAttributes(WithBit(faArchive, b)); }
  // True: fills the search record from the disk (an entry that is not there leaves it as it was).
  void SetReadInfo(bool b);

  const TSearchRec& SearchRec() const { return FSearchRec; }
  void SetSearchRec(const TSearchRec& rec) { FSearchRec = rec; }

 protected:
  std::uint8_t WithBit(std::uint8_t bit, bool on) const {
    return on ? (FSearchRec.Attr | bit) : (FSearchRec.Attr & ~bit);
  }

  TSearchRec FSearchRec;
  std::string FFileName;
};

class TTextFileElement : public TFileElement {
  DOZIZI_CLASS(TTextFileElement, TFileElement)
};

// A folder; its elements are the folder's entries (listed on first use).
class TDirectoryElement : public TFileElement {
  DOZIZI_CLASS(TDirectoryElement, TFileElement)

 public:
  TDirectoryElement() = default;

  bool GetExists() const override;   // a folder of that name exists
  // Inside another directory element: nothing. The same path (ignoring case): nothing. Otherwise the
  // elements are freed or detached and the folder is listed when its elements are next asked for.
  void SetFileName(const std::string& path) override;

  bool GetDirOnly() const { return FDirOnly; }
  void SetDirOnly(bool b) { FDirOnly = b; }

  int GetCount() override;
  TElement* Get(int i) override;

 protected:
  // Sets the path of a freshly made element without the checks of SetFileName; listed on first use.
  void SetListedPath(const std::string& path);
  void ListNow();

  bool FDirOnly = false;
  bool FListPending = false;
};

enum class TDriveType { Unknown, DontExists, Removable, HardDisk, Network, CDROM, RAM };

// A mounted file system; RootName is its mount point ("/", "/home", "/media/usb").
class TLogicalDriveElement : public TDirectoryElement {
  DOZIZI_CLASS(TLogicalDriveElement, TDirectoryElement)

 public:
  TLogicalDriveElement() = default;

  std::string GetName() const override { return TOwnerEntity::GetName(); }
  void SetName(const std::string& name) override { TOwnerEntity::SetName(name); }

  bool GetActive() const { return FActive; }
  // True lists the file system from its root (lazily); false frees the elements.
  void SetActive(bool active);
  TDriveType GetDriveType() const;
  std::string GetDriveTypeString() const;
  const std::string& GetRootName() const { return FRootName; }
  void SetRootName(const std::string& root) { FRootName = root; }

 protected:
  bool FActive = false;
  std::string FRootName;
};

// Text of a drive type: "UnKnown", "not found ", "Floppy disk"/"Removable disk", "HD", "REMOTE disk",
// "CDROM", "RAM Disk".
std::string DriveTypeText(TDriveType type, const std::string& rootName);

// The local computer: one (inactive) drive element per mounted file system, named «/ HD».
class TLocalComputerElement : public TOwnerEntity {
  DOZIZI_CLASS(TLocalComputerElement, TOwnerEntity)

 public:
  TLocalComputerElement();
};

// A source unit described by an ini block [Unit_Description] in the file itself.
class TPascalUnitElement : public TFileElement {
  DOZIZI_CLASS(TPascalUnitElement, TFileElement)

 public:
  std::string GetDescription() const { return ReadKey("Description"); }
  std::string GetVersion() const { return ReadKey("Version"); }
  std::string GetAdmin() const { return ReadKey("Admin"); }
  std::string GetTechTopic() const { return ReadKey("TechTopic"); }
  std::string GetTopic() const { return ReadKey("Topic"); }
  void SetIgnored(const std::string&) {}

 private:
  std::string ReadKey(const char* key) const;
};

class TPascalUnits : public TOwnerEntity {
  DOZIZI_CLASS(TPascalUnits, TOwnerEntity)

 public:
  TOwnerEntity* GetAdmins() { return Group("Admins"); }
  TOwnerEntity* GetTechTopics() { return Group("Tech topics"); }
  TOwnerEntity* GetTopics() { return Group("Topics"); }
  TOwnerEntity* GetUnits() { return Group("Units"); }
  void SetNextUnit(TElement*) {}

 private:
  TOwnerEntity* Group(const char* name);
};

class TFileModel : public TOwnerEntity {
  DOZIZI_CLASS(TFileModel, TOwnerEntity)

 public:
  virtual std::string GetFileName() const { return FFileName; }
  virtual void SetFileName(const std::string& name) { FFileName = name; }
  // The folder part of FileName with its final separator.
  virtual std::string GetPath() const;
  // FileName := path (with a final separator) + the old file-name part.
  virtual void SetPath(const std::string& path);

 protected:
  std::string FFileName;
};

class TFilePathModel : public TFileModel {
  DOZIZI_CLASS(TFilePathModel, TFileModel)

 public:
  const std::string& GetPath1() const { return FPath1; }
  void SetPath1(const std::string& p) { FPath1 = p; }

 protected:
  std::string FPath1;
};

// An entity loaded from a file when its FileName is set. Error: 0 success, 11 empty name, 12 missing
// file, 13 loading failed.
class TFileBasedEntity : public TOwnerEntity {
  DOZIZI_CLASS(TFileBasedEntity, TOwnerEntity)

 public:
  virtual std::string GetFileName() const { return FFileName; }
  virtual void SetFileName(const std::string& name);
  int GetError() const { return FError; }
  void SetError(int e) { FError = e; }
  virtual void LoadFromFile(const std::string& file) {}
  virtual void SaveToFile(const std::string& file) {}

 protected:
  std::string FFileName;
  int FError = 0;
};

// Adds the classes of this file to the registry.
void RegisterFileElementClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
