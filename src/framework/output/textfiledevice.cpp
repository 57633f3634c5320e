// textfiledevice.cpp — the text-file device (textfiledevice.h).
#include "framework/output/textfiledevice.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include "framework/rovezclasses.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

std::string ErrnoText(int err) { return sys::DuvodSystemu(err); }
// The system's reason as an error code; none for 0 (a failure the system gave no reason for).
std::error_code TextFileErrorCode(int err) { return err != 0 ? std::error_code(err, std::generic_category()) : std::error_code(); }

}  // namespace

// ---- TTextFileDevice -------------------------------------------------------------------------------

const TMetaClass& TTextFileDevice::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TTextFileDevice>("TTextFileDevice", "output")
          .String("FileName", &TTextFileDevice::GetFileName, &TTextFileDevice::SetFileName).Stored(false)
          .Build();
  return meta;
}

namespace {

// Called from the destructor, out of which no exception may pass, so a failing message is
// swallowed whatever its type.
void ShowFileMessage(const std::string& text) {
  try {
    ui::Ui().ShowMessage(text, ui::TMessageKind::Error);
  } catch (...) {
    // Nothing more can be done for a message that cannot be shown.
  }
}

}  // namespace

TTextFileDevice::~TTextFileDevice() {
  // The counts are compared rather than tested for zero, because a device may be opened and freed
  // inside clean-up code that itself runs during an unwinding. Opened at 1 and freed at 1, it
  // commits; opened at 0 and freed at 1, an exception is passing through its owner and the file is
  // discarded.
  if (FMode != TMode::Writing || std::uncaught_exceptions() > FUncaughtAtOpen) {
    Discard();
    return;
  }
  try {
    Commit();
  } catch (const std::exception& e) {
    ShowFileMessage(e.what());
  }
}

void TTextFileDevice::RunEnded(TRunEnd how, const std::string& reason) {
  if (how == TRunEnd::Done || FMode != TMode::Writing) return;
  // The name is copied first because Discard clears FTarget. Discard also leaves the mode Closed,
  // so later writes do nothing and the destructor has nothing left to commit.
  const std::string name = FTarget.string();
  Discard();
  ShowFileMessage("Soubor \"" + name + "\" nebyl uložen: " +
                  (how == TRunEnd::Stopped ? std::string("zápis byl přerušen") : "zápis skončil chybou: " + reason));
}

std::string TTextFileDevice::GetFileName() const {
  return FMode == TMode::Writing ? FTarget.string() : std::string();
}

void TTextFileDevice::SetFileName(const std::string& path) {
  // If this commit throws, the new path is not opened; Commit has by then already closed the
  // device.
  if (FMode == TMode::Writing) Commit();
  FMode = TMode::Closed;
  FTarget.clear();
  if (path.empty()) return;   // no file: writes are ignored until the next name

  const std::filesystem::path target = sys::FindNoCase(sys::NativePath(path));
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) {
    throw ETextFileError("Soubor \"" + path + "\" nelze vytvořit: je to složka");
  }
  // A sibling temporary file that does not exist yet ("x" opens exclusively).
  for (int n = 0; n < 1000; ++n) {
    std::filesystem::path temporary = target;
    // The temporary file gets a suffix on the full name, "LHC.FST.~0", then ".~1" and so on. Being
    // in the target's folder, it can later be renamed over the target without copying data.
    temporary += ".~" + std::to_string(n);
    // Cleared so that a failure for which the system sets no reason is not reported with a stale
    // one.
    errno = 0;
    std::FILE* f = std::fopen(temporary.c_str(), "wbx");
    if (f) {
      // A buffer of 65536 bytes spares a system call for each short line. setvbuf has to come
      // before the first operation on the stream.
      std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
      FFile = f;
      FTarget = target;
      FTemporary = std::move(temporary);
      FMode = TMode::Writing;
      FUncaughtAtOpen = std::uncaught_exceptions();
      return;
    }
    // Only a name already taken is worth another try; any other reason, such as a missing folder,
    // would hold for the next number too.
    if (errno != EEXIST) break;
  }
  const int err = errno;
  throw ETextFileError("Soubor \"" + path + "\" nelze vytvořit: " + ErrnoText(err), TextFileErrorCode(err));
}

// Needs an open FFile, so callers check for Writing first. The stream is buffered, so a full disk
// may show up only in a later Put or in Commit's flush.
void TTextFileDevice::Put(std::string_view bytes) {
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), FFile) == bytes.size()) return;
  // The reason and the name are saved before Discard, whose system calls may change errno and
  // which clears FTarget.
  const int err = errno;
  const std::string name = FTarget.string();
  Discard();   // a file with a hole must never be committed
  throw ETextFileError("Do souboru \"" + name + "\" nelze zapisovat: " + ErrnoText(err), TextFileErrorCode(err));
}

void TTextFileDevice::WriteText(std::string_view text) {
  if (FMode != TMode::Writing) return;
  Put(sys::FromUtf8(text, sys::TCodePage::Cp1250));
}

void TTextFileDevice::WriteBytes(std::string_view bytes) {
  if (FMode != TMode::Writing) return;
  Put(bytes);
}

void TTextFileDevice::WriteLnText(std::string_view text) {
  if (FMode != TMode::Writing) return;
  char32_t chybi = 0;
  sys::FromUtf8Exact(text, sys::TCodePage::Cp1250, FRadek, chybi);
  // The line end joins the text in one buffer, so each line is a single Put.
  FRadek += "\r\n";
  Put(FRadek);
}

void TTextFileDevice::Commit() {
  const std::string name = FTarget.string();
  std::FILE* f = FFile;
  // The device counts as closed before anything can fail. When Commit throws, neither the
  // destructor nor a later Close tries to commit the same file again.
  FFile = nullptr;
  FMode = TMode::Closed;
  const bool written = std::fflush(f) == 0 && !std::ferror(f);
  int err = errno;
  // The stream is closed even after a failed flush, or its handle would leak. The flush's errno
  // was saved above and is replaced only when closing is the first step to fail.
  const bool closed = std::fclose(f) == 0;
  if (written && !closed) err = errno;
  std::error_code ec;
  if (written && closed) {
    std::filesystem::rename(FTemporary, FTarget, ec);
    if (!ec) {
      // FTarget stays set after success, which lets Reset follow Close; the failure path below
      // clears it, and Reset then reports that no file is assigned.
      FTemporary.clear();
      return;
    }
  }
  std::error_code ignored;   // the reason is the rename's
  std::filesystem::remove(FTemporary, ignored);
  FTemporary.clear();
  FTarget.clear();
  throw ETextFileError("Soubor \"" + name + "\" nelze dokončit: " + (written && closed ? sys::DuvodSystemu(ec) : ErrnoText(err)),
                       written && closed ? ec : TextFileErrorCode(err));
}

// Works in any mode and may be called repeatedly, since each step first checks whether there is
// something to undo. A target that was already committed keeps its name here.
void TTextFileDevice::Discard() {
  if (FFile) {
    std::fclose(FFile);   // its content is thrown away, so a failure to close changes nothing
    FFile = nullptr;
  }
  if (!FTemporary.empty()) {
    std::error_code ec;
    std::filesystem::remove(FTemporary, ec);
    FTemporary.clear();
  }
  if (FMode == TMode::Writing) FTarget.clear();
  FMode = TMode::Closed;
}

// Also accepts a file already closed or reset, as long as its target is still known.
void TTextFileDevice::Reset() {
  if (FMode == TMode::Writing) {
    Commit();
  } else if (FTarget.empty()) {
    throw ETextFileError("Textový soubor není přiřazen");
  }
  FMode = TMode::Reading;
}

// A second Close in a row throws, because the first one left the mode Closed.
void TTextFileDevice::Close() {
  switch (FMode) {
    case TMode::Writing: Commit(); break;
    case TMode::Reading: FMode = TMode::Closed; break;
    case TMode::Closed: throw ETextFileError("Textový soubor není otevřen");
  }
}

void RegisterTextFileDeviceClasses(TRovezClasses& reg) { reg.Add<TTextFileDevice>(); }

}  // namespace dozizi::framework
