// vyplnenitabulky.cpp — the rows typed in the table window written into the table.
#include "common/vyplnenitabulky.h"

#include <optional>

#include "common/textychyb.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

// The fields of the table become column descriptions, the window is asked again until its rows
// pass the check, and then each row becomes one appended record. Nothing is appended before the
// whole answer has passed, so a correction in the window never has to undo a record.
void NabidniTabulkuKVyplneni(db::TTable& tabulka, const std::string& vyzva) {
  ui::TTableQuestion otazka;
  otazka.Caption = "Tabulka";
  otazka.Label = vyzva;
  const int klic = tabulka.KeyFieldCount();
  for (int i = 0; i < tabulka.FieldCount(); ++i) {
    const db::TField& f = tabulka.Fields(i);
    ui::TTableColumn sloupec;
    sloupec.Name = f.FieldName();
    sloupec.Integer = f.DataType() == db::TFieldType::Long || f.DataType() == db::TFieldType::Short;
    if (f.DataType() == db::TFieldType::Short) sloupec.Largest = 32767;
    sloupec.Width = f.DataType() == db::TFieldType::Alpha ? f.Size() : 0;
    if (!sloupec.Integer) sloupec.CodePage = tabulka.TextCodePage();
    sloupec.Required = true;
    // With a key of several fields one column may repeat a value, so only a one-field key, held in
    // the first field, makes its column unique.
    sloupec.Unique = klic == 1 && i == 0;
    otazka.Columns.push_back(sloupec);
  }
  std::optional<ui::TTableRows> odpoved;
  for (;;) {
    odpoved = ui::Ui().EditTable(otazka);
    if (!odpoved) return;
    const ui::TTableFault chyba = ui::CheckTableRows(otazka.Columns, *odpoved);
    if (chyba.Row < 0) break;
    ui::Ui().ShowMessage(chyba.Text, ui::TMessageKind::Warning, otazka.Caption);
    // The faulty answer goes back into the question, so the user corrects the typed rows instead
    // of starting again.
    otazka.Rows = *odpoved;
  }
  try {
    for (const std::vector<std::string>& radek : ui::RowsToWrite(*odpoved)) {
      tabulka.Append();
      for (std::size_t i = 0; i < radek.size() && i < otazka.Columns.size(); ++i) {
        db::TField& f = tabulka.Fields(static_cast<int>(i));
        if (otazka.Columns[i].Integer) {
          // std::stoll throws on text without a number, and the handler below takes
          // EDatabaseError, so the check in the loop must come first.
          f.SetAsInteger(std::stoll(radek[i]));
        } else {
          f.SetAsString(radek[i]);
        }
      }
      tabulka.Post();
    }
    tabulka.Flush();   // what was typed is on the disk at once
  } catch (const db::EDatabaseError& e) {
    // A refused Post leaves the appended row pending, and Cancel drops it. After a failure in
    // Flush the last row is already posted and there is nothing to cancel.
    if (tabulka.State() != db::TDataSetState::Browse) tabulka.Cancel();
    ui::Ui().ShowMessage(TextChyby(e), ui::TMessageKind::Error, otazka.Caption);
  }
}

}  // namespace dozizi::common
