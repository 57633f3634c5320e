// memoryformat.h — a table format for tests that keeps tables in memory and can be told to fail.
//
// Each table still has a small marker file on disk (so that names resolve and Exists() works); its
// contents live in the format object. Saves and loads are counted, and a save can be made to fail.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/db/dberror.h"
#include "platform/db/tableformat.h"

namespace dozizi::test {

class TMemoryFormat final : public db::TTableFormat {
 public:
  std::string Name() const override { return "memory"; }

  db::TTableImage Load(const std::filesystem::path& file, const db::TLoadContext&) override {
    ++Loads;
    auto it = Tables.find(Key(file));
    if (it == Tables.end()) throw db::EDatabaseError("no such memory table " + file.string());
    return it->second;
  }

  void Save(const std::filesystem::path& file, const db::TTableImage& image) override {
    if (FailSaves) throw db::EDatabaseError("disk full (simulated) writing " + file.string());
    ++WholeSaves;
    Tables[Key(file)] = image;
    if (TouchFileOnSave) std::ofstream(file) << "memory table\n";
  }

  bool SaveChanges(const std::filesystem::path& file, const db::TTableImage& image, std::size_t fileRecordCount,
                   const std::vector<db::TRecordChange>& changes) override {
    if (!RecordWrites) return false;
    if (FailSaves) throw db::EDatabaseError("disk full (simulated) writing " + file.string());
    auto& stored = Tables.at(Key(file));
    if (stored.Records.size() != fileRecordCount) return false;
    for (const auto& c : changes) {
      if (c.Position < stored.Records.size()) stored.Records[c.Position] = *c.Record;
      else stored.Records.push_back(*c.Record);
      ++RecordsWritten;
    }
    return true;
  }

  bool WritesRecords() const override { return RecordWrites; }

  void Remove(const std::filesystem::path& file) override {
    Tables.erase(Key(file));
    std::filesystem::remove(file);
  }

  // Puts a table on disk as if written earlier.
  void Put(const std::filesystem::path& file, db::TTableImage image) {
    Tables[Key(file)] = std::move(image);
    std::ofstream(file) << "memory table\n";
  }
  const db::TTableImage& Get(const std::filesystem::path& file) const { return Tables.at(Key(file)); }

  std::map<std::string, db::TTableImage> Tables;
  bool FailSaves = false;
  bool RecordWrites = true;   // accept record-by-record writes
  // False: a save leaves the marker file as it was, as a file system whose clock did not move on
  // between two writes of the same size leaves a file looking unchanged.
  bool TouchFileOnSave = true;
  int Loads = 0;
  int WholeSaves = 0;
  int RecordsWritten = 0;

 private:
  static std::string Key(const std::filesystem::path& file) { return std::filesystem::weakly_canonical(file).string(); }
};

}  // namespace dozizi::test
