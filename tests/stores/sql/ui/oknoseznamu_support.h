// oknoseznamu_support.h — the window "Seznam LHC" as the UI tests open it: shown offscreen on an SQLite
// IDC database reached through the alias "LHP", with a scripted seam installed before it opens.
#pragma once

#include "platform/db/sqldatabase.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/ui/fu_dtb_les.h"
#include "support/scripted_ui.h"

namespace dozizi::stores::sql::ui_test {

class TOknoSeznamu {
 public:
  explicit TOknoSeznamu(const db::TSqlAlias& alias) : seznam(spojeni, AliasLHP(alias)), okno(seznam) { okno.show(); }

  dozizi::test::TScriptedUi script;
  db::TSqlConnections spojeni;
  TSeznamLHC seznam;
  TFU_DTB_LES okno;

 private:
  static db::TSqlAliases AliasLHP(const db::TSqlAlias& alias) {
    db::TSqlAliases aliasy;
    aliasy.Set("LHP", alias);
    return aliasy;
  }
};

}  // namespace dozizi::stores::sql::ui_test
