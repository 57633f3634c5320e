// reads.h — reading the files and folders a command takes its data from, so that one that cannot be
// read is told as such and never taken for a shorter file, an empty folder or a file that is not there.
//
// Every open, read and listing made here can be made to fail in tests of a failing disk: the n-th such
// operation from the moment the switch is set fails as the system fails it (an open or a listing with
// EACCES, a read with EIO, or the error given). Counting is process-wide and not for threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace dozizi::sys {

// Reads the whole file into `bytes`: {} when it was read to its end, otherwise the system's reason
// (ENOENT when it is not there; `bytes` then holds what was read before the failure).
std::error_code ReadFileWhole(const std::filesystem::path& file, std::string& bytes);

// Opens a file for reading ("rb"): nullptr with `ec` the system's reason when it cannot be opened.
std::FILE* OpenForReading(const std::filesystem::path& file, std::error_code& ec);

// Reads up to `n` bytes of an open file at its position: how many were read (fewer only at its end,
// or on a failure, which sets `ec` to the system's reason).
std::size_t ReadBlock(std::FILE* f, char* data, std::size_t n, std::error_code& ec);

// The entries of a folder (files and folders, without "." and ".."), in the order the system gives
// them: empty with `ec` set when the folder could not be listed whole.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::error_code& ec);

// The text of a failure of these operations: "<what> \"<path>\" nelze číst: <the system's reason>."
std::string TextOfReadFailure(const std::string& what, const std::filesystem::path& path, const std::error_code& ec);

// For tests: from now on the `n`-th (from 1) open, read or listing fails, once, with `error` (0: the
// system's usual one for that operation); n 0 only counts. Either way the count starts anew.
void SetReadFault(std::int64_t n, int error = 0);
// Nothing fails and nothing is counted any more.
void ClearReadFault();
// The operations made since the switch was set, and whether the armed one came and failed.
std::int64_t ReadOperationCount();
bool ReadFaultFired();

}  // namespace dozizi::sys
