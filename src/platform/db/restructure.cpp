// restructure.cpp — column changes applied to an image in memory and saved over the table atomically.
#include "platform/db/restructure.h"

#include "platform/db/db_private.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/tablelock.h"

namespace dozizi::db {

// Loads the whole table, applies the column changes to the image one by one and saves once at the
// end. The exclusive lock is taken before the load and held past the save, so the image cannot go
// stale in between. A refused change throws before Save is reached, with nothing written yet. Each
// change sees the result of those before it.
void RestructureTable(TSession& session, const std::filesystem::path& file, const std::vector<TAlteration>& changes) {
  const std::string table = "Table \"" + file.string() + "\"";
  if (session.FindStore(file)) throw EDatabaseError(table + " is busy: close it before changing its columns");
  TTableFormat& format = session.FormatOf(file);
  TTableLock lock(file, TLockMode::Exclusive);
  TTableImage image = format.Load(file, TLoadContext{session.Passwords(), session.DefaultCodePage});

  for (const TAlteration& change : changes) {
    // Looked up anew for each change, since an earlier Drop shifts the fields behind it.
    const int at = FindFieldIndex(image.Fields, change.Field.Name);
    switch (change.Kind) {
      case TAlteration::TKind::Add:
        if (at >= 0) throw EDatabaseError(table + ": field \"" + change.Field.Name + "\" already exists");
        if (change.Field.Name.empty()) throw EDatabaseError(table + ": a new field needs a name");
        image.Fields.push_back(change.Field);
        // Every record gets an empty value at its end, in step with the field just appended.
        for (TRecord& r : image.Records) r.emplace_back();
        break;
      case TAlteration::TKind::Drop:
        if (at < 0) throw EDatabaseError(table + ": field \"" + change.Field.Name + "\" not found");
        // Key fields come first: with a KeyFieldCount of 2, positions 0 and 1 are refused and 2
        // may go.
        if (at < image.KeyFieldCount)
          throw EDatabaseError(table + ": field \"" + change.Field.Name + "\" belongs to the primary key");
        image.Fields.erase(image.Fields.begin() + at);
        for (TRecord& r : image.Records) r.erase(r.begin() + at);
        break;
      case TAlteration::TKind::Widen: {
        if (at < 0) throw EDatabaseError(table + ": field \"" + change.Field.Name + "\" not found");
        TFieldDef& def = image.Fields[static_cast<std::size_t>(at)];
        if (def.Type != TFieldType::Alpha) throw EDatabaseError(table + ": only text fields can be widened");
        if (change.Field.Size < def.Size)
          throw EDatabaseError(table + ": field \"" + def.Name + "\" would shrink from " + std::to_string(def.Size) +
                               " to " + std::to_string(change.Field.Size));
        // Only the definition changes; the records' values stay as loaded.
        def.Size = change.Field.Size;
        break;
      }
    }
  }
  format.Save(file, image);
}

}  // namespace dozizi::db
