// textfiledevice.h — TTextFileDevice, the device that writes lines of text to a file.
//
// Every export to the exchange standard goes through this device: an interpreter (interpret.h) writes
// one record per WriteLnText. The text arrives as UTF-8 and is stored in the system ANSI code page of
// the data files, which for this program is always Windows-1250 whatever the locale of the process;
// each line ends with CR LF. The device converts characters and nothing else: it never formats
// numbers, so the user's decimal separator has no say in what it writes. The exchange-standard writers
// put Czech letters into their code page 852 form first (common/latin2table.h); those characters are
// Windows-1250 characters, the one exception being U+0090 (É of the standard), which Windows-1250
// leaves unassigned and which is written as the byte 90, as the Windows conversion does with the five
// unassigned bytes 81, 83, 88, 90 and 98. A character Windows-1250 lacks is written as "?".
//
// A file is never left looking complete when its writing failed, and never lost when it did not:
//  (1) FileName := path opens a sibling temporary file; the text goes there, never into `path`;
//  (2) Close(), Reset(), a new FileName and freeing the device commit: the temporary file is flushed
//      and renamed over `path`; a failure throws ETextFileError (freeing: shows it to the user) and
//      leaves `path` as it was before. So an export that frees its device without Close, as the
//      interpreters' calling order does, still gets its file;
//  (3) the file is discarded, `path` left as it was, only when its writing did not end well: an
//      interpreter's run on the device failed or was stopped (RunEnded; the discard is shown to the
//      user at once and later writes are ignored), a write failed, or the device is freed while an
//      exception unwinds the stack (an export that failed halfway outside an interpreter).
// The target is matched on disk without regard to letter case (an existing "lhc.fst" is replaced by
// FileName "LHC.FST"), and a Windows path text ("\" separators) is accepted.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/output/device.h"

namespace dozizi::framework {

// A text file that cannot be created, written, committed or closed; the message names the file.
// Code() is the system's reason where it gave one (a full disk: ENOSPC), empty otherwise.
class ETextFileError : public std::runtime_error {
 public:
  explicit ETextFileError(const std::string& what, std::error_code code = {})
      : std::runtime_error(what), FCode(code) {}
  const std::error_code& Code() const { return FCode; }

 private:
  std::error_code FCode;
};

class TTextFileDevice : public TDevice {
  DOZIZI_CLASS(TTextFileDevice, TDevice)

 public:
  // The state of the file: nothing assigned (or closed), open for writing, or reset (writes ignored).
  enum class TMode { Closed, Writing, Reading };

  TTextFileDevice() = default;
  ~TTextFileDevice() override;   // commits (2) or discards (3) an open file; never throws

  // The target path while the file is open for writing, else empty.
  std::string GetFileName() const;
  // Commits the file open for writing (2), then starts a new one for `path` (1); an empty path starts
  // none. Throws ETextFileError when either fails; after a failure no file is open. Not stored in
  // model files: an open file is no state a model could bring back.
  void SetFileName(const std::string& path);
  TMode GetMode() const { return FMode; }

  void* GetHandle() override { return nullptr; }
  void SetVisible(bool) override {}
  void Clear() override {}
  // Write the text (and CR LF) while the file is open for writing; otherwise nothing. Throws
  // ETextFileError when the write fails (the file then stays uncommitted).
  void WriteText(std::string_view text) override;
  void WriteLnText(std::string_view text) override;
  // Writes bytes already in the file's code page as they are (the rows of another file of this device),
  // under the same rules as WriteText.
  void WriteBytes(std::string_view bytes);
  // Commits the file; from then on writes are ignored until the next FileName.
  void Reset() override;
  // Commits the file (or ends a reset one). Throws ETextFileError when the commit fails or when no
  // file is assigned at all.
  void Close() override;
  void Adjust() override {}
  void SetupPage(void*) override {}
  // A run that failed or was stopped discards the open file and tells the user (invariant 3).
  void RunEnded(TRunEnd how, const std::string& reason) override;

 private:
  void Commit();    // flush, close and rename the temporary file over the target
  void Discard();   // close and delete the temporary file; never throws
  void Put(std::string_view bytes);

  std::FILE* FFile = nullptr;           // the temporary file while writing
  std::filesystem::path FTarget;        // where the file goes on commit
  std::filesystem::path FTemporary;     // sibling of FTarget
  TMode FMode = TMode::Closed;
  int FUncaughtAtOpen = 0;   // exceptions in flight when the file was opened
  std::string FRadek;        // the bytes of the line being written (its room kept from line to line)
};

// Registers TTextFileDevice.
void RegisterTextFileDeviceClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
