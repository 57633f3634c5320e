// codelisttables.h — what an export needs to write an exchange-standard folder back: the program's
// code-list tables made from the folder's code lists, and item lists naming the folder's columns.
#pragma once

#include <filesystem>

#include "support/exchangefolder.h"

namespace dozizi::db {
class TSession;
}
namespace dozizi::forestunit::exchange {
struct TVydaniStandardu;
}

namespace dozizi::test {

// For each code list of the edition written from a table of the program's ciselnik folder, creates that
// table in <programFolder>/ciselnik with the edition's fields (text fields) and fills it with the rows of
// the folder's file, read by the exchange-standard code-list reader and with the stored letter codes
// turned back. Lists written from a store's own tables (management sets, managers …) and lists the
// folder does not hold are left out.
void WriteProgramCodeLists(db::TSession& session, const std::filesystem::path& programFolder,
                           const std::filesystem::path& exchangeFolder,
                           const forestunit::exchange::TVydaniStandardu& edition);

// WriteProgramCodeLists, then the national cadastral list <programFolder>/ciselnik/KU6.DB (Kod, POPIS)
// made from the folder's cadastral list cis_055.FST (code and name, the stored letter codes turned
// back), which names the areas in the folder's data files.
void WriteProgramCodeListsAndCadastres(db::TSession& session, const std::filesystem::path& programFolder,
                                       const std::filesystem::path& exchangeFolder,
                                       const forestunit::exchange::TVydaniStandardu& edition);

// An exchange folder of the generators (WriteExchangeFolder with `stands` stands of edition 1998 or 2000)
// with the program's code lists and cadastres its data name (WriteProgramCodeListsAndCadastres).
TExchangeFolderSummary WriteExchangeFolderWithCodeLists(db::TSession& session, const std::filesystem::path& programFolder,
                                                        const std::filesystem::path& exchangeFolder, int stands,
                                                        int edition = 2000);

// The item lists of an export that writes every column of the folder's data files: in `itemIni` one
// section per data file of the folder naming its columns in file order, and in `zudIni` the export list
// naming every column met.
void WriteExportItemLists(const std::filesystem::path& exchangeFolder, const std::filesystem::path& itemIni,
                          const std::filesystem::path& zudIni);

}  // namespace dozizi::test
