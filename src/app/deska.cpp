// deska.cpp — the board's 63 rows and the command runner.
#include "app/deska.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "common/textychyb.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

using P = TPismoDesky;
using Z = TZpusobTextu;

// Shared by many rows. Row 18 does not use it: its own literal ends with a space, so a change here
// does not reach that row.
constexpr const char* kProvedena = "Operace provedena";
// What the end box of a command that did not run through adds when a Stop came once it could no longer
// stop it.
constexpr const char* kZastaveniPozdeNeprobehl = "Zastavení přišlo až při zápisu dat, kdy už příkaz zastavit nešlo.";
// End text of rows 24 and 43.
constexpr const char* kLhp160Taxu98 = "Operace z věty LHP 160 do taxu 98 provedena";
// End text of four rows: 49, 50, 51 and 54. A new wording here changes what all four commands
// report.
constexpr const char* kNacteniHodnot = "Z taxu do taxu načtení hodnot ukončeno.";
// End text of rows 28 and 52.
constexpr const char* kZmenaRozdeleni = "Z taxu do taxu Změna rozdělení ukončeno.";
// End text of rows 46 and 48.
constexpr const char* kVladniNarizeni = "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen.";
// End text of rows 36 and 42.
constexpr const char* kOpravy2000 = "Z taxu 2000 do taxu 2000 ukončeno.";
// End text of rows 33 and 57.
constexpr const char* kDoplneniMzd = "Doplnění MZD ukončeno.";
// End text of rows 62 and 63.
constexpr const char* kOlhDleKatastru = "Z taxu do taxu DoplnOLHDleKatastru ukončeno.";
// Rows 37 and 40 put the table's path, between double quotes, in place of {tabulka}.
constexpr const char* kKatastry6 = "6-ti místné katastry do  \"{tabulka}\" doplněny.";

// The place of a row in this table is also the slot of its handler in FObsluhy: row 1 has slot 0,
// row 63 slot 62. Handler names must be unique across this table and kBezOvladace, because the
// lookup stops at the first match. A row with an empty end text or with Z::Zadny has no success
// text of its own; Spust then writes only what the command itself supplies, or the text of a
// failure.
const TRadekDesky kDeska[] = {
    {1, "Button4", "Button4", 616, 432, 97, 25, P::Formular, true, "DalsiPismeno", "", Z::Zadny},
    {2, "Button2", "Svět", 0, 330, 49, 17, P::SmallFonts9, false, "zobrazCelek", "", Z::Zadny},
    {3, "ButExport", "Z taxu 97 do IS HÚL 97", 8, 13, 225, 25, P::Formular, true, "UlozDoStandardu",
     "Standard exportován", Z::B},
    {4, "ButZobrKAVR", "Zobraz data IDC", 0, 350, 137, 33, P::Formular, false, "LU_DTB_LES", "", Z::Zadny},
    {5, "ButFreeDrev", "ButFreeDrev", 200, 330, 65, 17, P::Formular, false, "", "", Z::Zadny},
    {6, "ButFreePor", "ButFreePor", 128, 330, 65, 17, P::Formular, false, "", "", Z::Zadny},
    {7, "ButPrenasec", "Z IS HÚL 97 do taxu97", 8, 94, 225, 25, P::Formular, true, "importujZeStandardu",
     kProvedena, Z::A},
    {8, "ButRetez", "ButRetez", 352, 330, 57, 17, P::Formular, false, "VytvorRetez", "", Z::Zadny},
    {9, "ButRetezFree", "ButRetezFree", 272, 330, 73, 17, P::Formular, false, "UvolniRetez", "", Z::Zadny},
    {10, "ButSmazVse", "Smazat vše v IDC", 144, 350, 129, 33, P::Formular, false, "VyprazdniTabulky", kProvedena,
     Z::A},
    {11, "ButzISdoKavr", "Z IS HÚL 98 do IDC", 240, 148, 193, 25, P::Formular, true, "importujZeStandardu",
     kProvedena, Z::A},
    {12, "Button1", "Z TAXU 97 do IDC", 584, 120, 137, 25, P::Formular, true, "PrenesVuz97doIDC", kProvedena, Z::A},
    {13, "ButStaraVUZ", "Z věty LHP 160 do TAXU 97", 240, 93, 193, 25, P::Formular, true, "PrenesLHP160doVuz97",
     "Operace z věty LHP 160 do taxu 97 provedena", Z::A},
    {14, "ButStaraKAVR", "Z věty LHP 160 do IDC", 240, 13, 193, 25, P::Formular, true, "PrenesLHP160doIDC",
     kProvedena, Z::A},
    {15, "ButZ97do98", "Z TAXU 97 do TAXU 98", 8, 148, 225, 25, P::Formular, true, "PrenesVuz97doVuz98", kProvedena,
     Z::A},
    {16, "ButISdo98", "Z IS HÚL 98 do TAXU 98", 8, 121, 225, 25, P::Formular, true, "importujZeStandardu98",
     kProvedena, Z::A},
    {17, "ButZ98do97", "Z TAXU 98 do TAXU 97", 8, 175, 225, 25, P::Formular, true, "PrenesVuz98doVuz97", kProvedena,
     Z::A},
    {18, "Button3", "Z IDC do taxu98", 440, 40, 273, 25, P::Formular, true, "PrenesIDCdoVuz98", "Operace provedena ",
     Z::A},
    {19, "ButKont", "Kontroluj IS HÚL", 280, 350, 121, 33, P::Formular, false, "Kontroluj", kProvedena, Z::A},
    {20, "Button5", "Kontroluj LHP 160", 480, 392, 129, 23, P::Formular, false, "Kontroluj", "Kontrola provedena",
     Z::A},
    {21, "ButExp98", "Z taxu 98 do IS HÚL 98 dle DUZ i státní správy", 8, 40, 425, 25, P::Formular, true,
     "UlozDoStandardu98", "Standard 98 exportován", Z::B},
    {22, "Button7", "Z vuz2000 do vuz2000 - načtení ploch", 241, 201, 209, 25, P::Tucne, true, "NactiP0110",
     "Z taxu98 do taxu98 nacteni P0110 ukončeno.", Z::A},
    {23, "Button8", "Z taxu do RIS HÚL 98 DUZ", 440, 11, 209, 25, P::Formular, false, "UlozDoStandardu98",
     "Standard 98 pro DUZ exportován", Z::B},
    {24, "ButLHP160VUZ98", "Z věty LHP 160 do TAXU 98", 240, 120, 193, 25, P::Formular, true, "PrenesLHP160doVuz98",
     kLhp160Taxu98, Z::A},
    {25, "Button9", "Z IS HÚL 99 do IDC", 440, 119, 137, 25, P::Formular, true, "importujZeStandardu98", kProvedena,
     Z::A},
    {26, "ButExp9798", "Z taxu 97 do ishul 98", 240, 176, 209, 25, P::Formular, true,
     "UlozDoStandarduVUz97doISHUL98", "Taxu 97 exportován standard 99 ", Z::B},
    {27, "ButExp2000", "Z taxu 99 do IS HÚL 2000 dle DUZ i státní správy", 8, 67, 425, 25, P::Formular, true,
     "UlozDoStandardu99", "Standard 2000 exportován", Z::B},
    {28, "Button11", "Z taxu do Taxu - Změna rozdělení", 728, 123, 209, 25, P::Tucne, true, "ZmenaRozdeleni",
     kZmenaRozdeleni, Z::A},
    {29, "ButDoplnProbir", "Doplň modelové probírky", 456, 176, 177, 25, P::Formular, true, "DoplnProbirky",
     "Z taxu do taxu Doplň probírky ukončeno.", Z::A},
    {30, "ButImp2000", "Z IS HÚL 2000 do Taxu 99", 440, 67, 201, 25, P::Formular, true, "importujZeStandardu99",
     "Import ze standardu 2000 proveden.", Z::A},
    {31, "Button12", "Z vuz2000 do vuz2000 - načtení těžeb", 240, 232, 209, 25, P::Tucne, true, "NactiP0135",
     "Z taxu98 do taxu98 nacteni P0135 ukončeno.", Z::A},
    {32, "Button13", "Výběry", 457, 234, 57, 25, P::Tucne, true, "VyberDleKriterii",
     "Z taxu98 do taxu98 nacteni P0110 ukončeno.", Z::A},
    {33, "ButDopMZD", "Doplň % MZD ", 440, 148, 105, 25, P::Formular, false, "DoplnMZD", kDoplneniMzd, Z::A},
    {34, "Button14", "Z taxu2000 do Taxu2000  ( načtení HS )", 8, 232, 225, 25, P::Tucne, false, "NactiHS",
     "Z taxu98 do taxu98 ukončeno.", Z::A},
    {35, "ButIsDoIIdcZur", "ButIsDoIIdcZur", 480, 432, 121, 25, P::Formular, false, "importujZeStandardu99",
     kProvedena, Z::A},
    {36, "Button15", "Z taxu2000 do Taxu2000  (vyčištění a provedení úprav)", 8, 283, 305, 25, P::Tucne, true,
     "Opravy", kOpravy2000, Z::A},
    {37, "Butoprkatp0110", "6-timíst.katastr do P0110", 576, 256, 161, 25, P::Tucne, true, "Katastry6P0110",
     kKatastry6, Z::A},
    {38, "Button18", "Z taxu2000 do Taxu2000 (úpravy podle podmínky)", 320, 283, 281, 25, P::Tucne, true,
     "UpravyPodlePodminky", "Z taxu98 do taxu98 podle podminek ukončeno.", Z::A},
    {39, "Button17", "Načtení  textu popisu porostů ze souborů TLH", 664, 378, 273, 25, P::Tucne, true,
     "NactiTextyTLHdoVuz98", "Načtení popisů porostů z TLH textů provedeno", Z::C},
    {40, "But6kuDoTab", "6-timíst.katastr do tabulky db, dbf", 344, 260, 225, 20, P::Tucne, true, "Katastry6Tabulka",
     kKatastry6, Z::A},
    {41, "Button16", "TV dle Jurvy", 640, 148, 105, 25, P::Formular, true, "TVDleJurvy",
     "Z taxu do taxu TV dle Jurvy ukončeno.", Z::A},
    {42, "Button19", "Načtení ploch a provedení úprav", 8, 204, 225, 22, P::Tucne, true, "NactiPlochyAOpravy",
     kOpravy2000, Z::A},
    {43, "ButzLHP160aEtaze", "Z věty LHP 160 do TAXU 98 (etáže z P0110)", 440, 93, 281, 25, P::Tucne12, true,
     "PrenesLHP160aEtazedoVuz98", kLhp160Taxu98, Z::A},
    // The comparison writes its own end texts.
    {44, "ButSrovDat", "Zjištění odlišností údajů ve dvou téměř stejných zdrojích.", 8, 259, 329, 22,
     P::TucneCervene, true, "PorovnejZdroje", "", Z::A},
    {45, "BuNovRozd", "Přesunutí starých skupin do nového rozdělení ", 664, 405, 273, 25, P::Tucne, true, "", "",
     Z::Zadny},
    {46, "Button6", "Výběry dle vlád.naříz. MZD", 520, 232, 161, 25, P::Tucne, true, "VyberDleTridy",
     kVladniNarizeni, Z::A},
    {47, "ButDalsiLT", "Načti další LT", 640, 176, 129, 25, P::Formular, true, "NactiDalsiLT",
     "Z taxu do taxu načti další LT ukončeno.", Z::A},
    {48, "Button20", "Výběry dle dřevin", 688, 232, 137, 25, P::Formular, true, "VyberDleDrevin", kVladniNarizeni,
     Z::A},
    {49, "ButNactTab", "Načtení hodnot z tabulky", 624, 203, 185, 25, P::Formular, true, "NactiHodnotyZTabulky",
     kNacteniHodnot, Z::A},
    {50, "Button21", "Z taxu 2010 do taxu 2011(zakm_et)", 416, 315, 537, 25, P::Formular, true, "Prevod2010na2011",
     kNacteniHodnot, Z::A},
    {51, "Button22", "Z taxu 2010 do taxu 2011. Pokud se do taxu 2010 ukládalo podle metodiky  2011", 416, 347, 537,
     22, P::Formular, true, "Prevod2010na2011Metodika2011", kNacteniHodnot, Z::A},
    {52, "Button10", "Z taxu do Taxu - Změna rozdělení 2.", 752, 152, 209, 22, P::Tucne, true, "ZmenaRozdeleni2",
     kZmenaRozdeleni, Z::A},
    {53, "ButSQL", "ButSQL", 728, 32, 209, 25, P::Formular, true, "ExportDoSQL", "Export do SQL ukončen.", Z::A},
    {54, "ButNacEvid", "Nacti Evidenci DUZ", 816, 203, 137, 25, P::Formular, true, "NactiEvidenciDUZ",
     kNacteniHodnot, Z::A},
    {55, "ButNactext", "Načti texty z jiných dat", 456, 203, 161, 25, P::Tucne, true, "TextyZJinychDat",
     "Texty doplněny", Z::C},
    {56, "Button23", "Posun věk, výšky a zasoby", 775, 172, 185, 25, P::Formular, true, "Postarseni",
     "Z taxu do taxu postaršení ukončeno.", Z::A},
    {57, "ButDopMZDSpec", "MZD spec", 544, 148, 97, 25, P::Formular, true, "DoplnMZDSpecialne", kDoplneniMzd, Z::A},
    {58, "ButUprProb", "Uprav probírky", 832, 236, 121, 25, P::Formular, true, "UpravProbirky",
     "Úprava probírek ukončena.", Z::A},
    {59, "Button24", "Výběr pro Zolmeku", 728, 56, 105, 25, P::SmallFonts, true, "VyberProZolmeku",
     "Z taxu98 do taxu98 výběr pro Zolmeku ukončen.", Z::A},
    // The driver ends with a message box of its own.
    {60, "ButSlovensko", "Načti Slovensko", 727, 92, 138, 25, P::Formular, true, "NactiSlovensko", "", Z::Zadny},
    {61, "Button25", "Rozeber po revírech", 607, 284, 178, 25, P::Formular, true, "RozeberPoRevirech",
     "Z taxu do taxu rozeber po revírech ukončeno.", Z::A},
    {62, "Button26", "Doplň OLH dle KU_KOD", 440, 375, 161, 25, P::Formular, true, "DoplnOLHDleKatastru",
     kOlhDleKatastru, Z::A},
    {63, "Button27", "Doplň MAJ_KOD dle KU_KOD", 232, 389, 201, 25, P::Formular, true, "DoplnMAJ_KODDleKatastru",
     kOlhDleKatastru, Z::A},
};

// Published handlers of the window that no control fires.
const TRadekDesky kBezOvladace[] = {
    {0, "ButNovRozdClick", "", 0, 0, 0, 0, P::Formular, false, "PrenesVuz98doVuz98Srovnane",
     "Z taxu98 do taxu98 ukončeno.", Z::A},
    {0, "poipwoeriqwoe1Click", "", 0, 0, 0, 0, P::Formular, false, "PresunPorostuSeStarymOznacenim",
     "Z taxu do taxu přesouvání porostů ukončeno .", Z::A},
};

// With the tables as they stand this is 63 + 2 = 65. The valid indexes are 0 to 64, so the count
// itself can serve as the value for a name that was not found.
constexpr std::size_t kPocet = std::size(kDeska) + std::size(kBezOvladace);

// Board rows first, then the handlers without a control; kPocet for a name the board does not have.
std::size_t Index(std::string_view ovladac) {
  // The names are compared exactly, including upper and lower case: "ButExport" is found,
  // "butexport" is not.
  for (std::size_t i = 0; i < std::size(kDeska); ++i)
    if (ovladac == kDeska[i].Ovladac) return i;
  // The second table continues the numbering of the first, so its two entries get the indexes 63
  // and 64. Adding a board row shifts them, which is harmless as long as callers go by name.
  for (std::size_t i = 0; i < std::size(kBezOvladace); ++i)
    if (ovladac == kBezOvladace[i].Ovladac) return std::size(kDeska) + i;
  return kPocet;
}

// The inverse of Index. The argument must be below kPocet: there is no check here, and kPocet
// itself would read past the end of kBezOvladace. The callers test the index first.
const TRadekDesky& Radek(std::size_t i) {
  return i < std::size(kDeska) ? kDeska[i] : kBezOvladace[i - std::size(kDeska)];
}

}  // namespace

// The span looks straight into the static table, so it and pointers to its rows stay valid for the
// whole run of the program.
std::span<const TRadekDesky> RadkyDesky() { return kDeska; }

// These entries have no place on the window and do not appear in RadyDesky, yet their names work
// in RadekDesky, Nastav and Spust like those of the board.
std::span<const TRadekDesky> ObsluhyBezOvladace() { return kBezOvladace; }

// Turns the absolute positions of the buttons into lines for reading from top to bottom and from
// left to right. It sorts the shown rows by Y, cuts them into lines, and then sorts each line by
// X. The result holds pointers into the static table, not copies.
std::vector<std::vector<const TRadekDesky*>> RadyDesky() {
  std::vector<const TRadekDesky*> zobrazene;
  for (const TRadekDesky& r : kDeska)
    if (r.Zobrazen) zobrazene.push_back(&r);
  // The cutting below compares a button only with the line opened last, so it depends on ascending
  // Y. Buttons of equal Y keep their table order.
  std::stable_sort(zobrazene.begin(), zobrazene.end(),
                   [](const TRadekDesky* a, const TRadekDesky* b) { return a->Y < b->Y; });
  std::vector<std::vector<const TRadekDesky*>> rady;
  for (const TRadekDesky* r : zobrazene) {
    // A button opens a new line when its top is at or below the bottom of the first button of the
    // current line. The first line starts at Y 13 with height 25, so its bottom is 38: ButSQL at
    // 32 still joins it, the buttons at 40 start the next. The test for an empty list must come
    // first, since back() needs an element.
    if (rady.empty() || r->Y >= rady.back().front()->Y + rady.back().front()->Vyska) rady.emplace_back();
    rady.back().push_back(r);
  }
  // Sorting by X has to wait until all lines are cut, because the cut relies on the front of a
  // line being its topmost button. In the first line ButSQL, at X 728, comes after the buttons at
  // 8 and 240.
  for (auto& rada : rady)
    std::stable_sort(rada.begin(), rada.end(), [](const TRadekDesky* a, const TRadekDesky* b) { return a->X < b->X; });
  return rady;
}

// Finds names from both tables and returns null for an unknown one. The row belongs to the static
// table, so the caller must not free it.
const TRadekDesky* RadekDesky(std::string_view ovladac) {
  const std::size_t i = Index(ovladac);
  return i < kPocet ? &Radek(i) : nullptr;
}

// The text for a failed command that brings no end text of its own. Without a reason the fixed
// sentence stands alone, with no trailing space.
std::string TextNeprovedeni(const TVysledekPrikazu& v) {
  std::string text = "Operace neproběhla do konce.";
  if (!v.Duvod.empty()) text += " " + v.Duvod;
  return text;
}

// Installs the handler for a name from either table and replaces the one before it. An empty
// function takes the command away again: JePovolen then answers false and Spust returns
// Nepovoleno.
void TDeska::Nastav(std::string_view ovladac, TObsluhaPrikazu obsluha) {
  const std::size_t i = Index(ovladac);
  // Index answers kPocet for an unknown name, so this test catches it only while FObsluhy has no
  // more than kPocet slots. A wrong name throws at installation, instead of leaving a button that
  // does nothing.
  if (i >= FObsluhy.size()) throw std::invalid_argument("Deska nemá tlačítko " + std::string(ovladac));
  FObsluhy[i] = std::move(obsluha);
}

// Tells whether a handler is installed, and false for an unknown name. It does not look at whether
// another command is running; Spust decides that.
bool TDeska::JePovolen(std::string_view ovladac) const {
  const std::size_t i = Index(ovladac);
  return i < FObsluhy.size() && static_cast<bool>(FObsluhy[i]);
}

// Once set, this function receives the end text and the way of writing it, and takes the place of
// the status line. An empty function brings the status line back. The log is written in either
// case.
void TDeska::NastavVystup(std::function<void(const std::string&, TZpusobTextu)> vystup) {
  FVystup = std::move(vystup);
}

void TDeska::Zapis(const std::string& konec, TZpusobTextu zpusob) {
  // Rows the command reported are counted in its end text; the end text is also the last log line
  // of the command.
  const std::string souhrn = ui::RowMessageSummary();
  // The summary follows after one space: "Operace provedena" becomes "Operace provedena " and the
  // summary. With no summary the end text stays as it was given.
  const std::string text = souhrn.empty() ? konec : konec + " " + souhrn;
  ui::Ui().Log(text);
  if (FVystup) {
    FVystup(text, zpusob);
    return;
  }
  // After the command nothing is left to run: the three ways differ only in repainting, and the seam's
  // status text repaints the field and returns.
  ui::Ui().ShowStatus(text);
}

// Runs one command from the click to its end text. It returns Nepovoleno or Odmitnuto before
// anything is touched, otherwise Provedeno or Selhalo by the result of the handler. The end text
// is chosen once, and is written either inside the command scope, when the command reached its
// finishing phase, or after it.
TDeska::TBeh TDeska::Spust(std::string_view ovladac) {
  const std::size_t i = Index(ovladac);
  // The bound is tested first, so an unknown name does not index FObsluhy. For the caller, an
  // unknown name and a row without a handler look the same.
  if (i >= FObsluhy.size() || !FObsluhy[i]) return TBeh::Nepovoleno;
  // Must stay ahead of the scope, the clearing of the stop request and the emptying of the status
  // line: a call that arrives while a command runs would otherwise wipe that command's stop
  // request and its status text.
  if (ui::IsCommandRunning()) return TBeh::Odmitnuto;
  // Refers to the static table, not to FObsluhy, so it stays valid when the handler installs other
  // handlers.
  const TRadekDesky& radek = Radek(i);
  TVysledekPrikazu vysledek;
  // The end text and how it is written: the command's own, or the row's after success (none: nothing).
  std::optional<std::string> konec;
  // A row with Zadny still needs a way of writing when its command fails or supplies a text. Row
  // 60 is such a case: it has no end text, but a failure of its handler is written the A way.
  TZpusobTextu zpusob = radek.Zpusob == TZpusobTextu::Zadny ? TZpusobTextu::A : radek.Zpusob;
  // Set when the end was already told inside the scope, so that the text is not logged and shown a
  // second time below.
  bool zapsano = false;
  {
    // Lives until the closing brace of this block, so the handler, the choice of the end text and
    // the telling of a late Stop all happen inside it.
    ui::TCommandScope scope;
    // Drops a Stop left from before, which would otherwise hit this command at its start.
    ui::ClearStopRequest();
    // The status line still holds the last command's end text: the new command starts with it empty,
    // so that its first question never stands under another command's failure.
    ui::Ui().ShowStatus("");
    // Guards the handler alone. What it throws becomes a failed result, so that thrown and
    // returned failures take the same path from here on; an exception of a type not caught here
    // leaves Spust.
    try {
      // A copy: the handler may install another handler for its own row.
      const TObsluhaPrikazu obsluha = FObsluhy[i];
      vysledek = obsluha();
    } catch (const std::exception& e) {
      vysledek = TVysledekPrikazu::Selhal(common::OhlasChybu(e));
    } catch (const ui::EPrikazPrerusen& e) {
      vysledek = TVysledekPrikazu::Selhal(common::OhlasChybu(e));
    }
    // The end text of the row belongs to success and is not used here. A failure always gets a
    // text: the command's own, if it set one, else the general sentence with the reason.
    if (!vysledek.Uspech) {
      konec = vysledek.KoncovyText ? *vysledek.KoncovyText : TextNeprovedeni(vysledek);
    } else if (vysledek.KoncovyText) {
      // A text from the command takes precedence over that of the row. It is written in the row's
      // way, or as A where the row has Zadny.
      konec = *vysledek.KoncovyText;
    } else if (radek.Zpusob != TZpusobTextu::Zadny && *radek.KoncovyText != '\0') {
      // When neither the command nor the row has a text, as with row 44, whose row text is empty,
      // konec stays unset, and nothing is written unless reported values follow below.
      konec = radek.KoncovyText;
      zpusob = radek.Zpusob;
    }
    // Values the command read or wrote other than given are counted in its end text, as on the
    // command line.
    if (const std::string hodnoty = ui::VetaOhlasenychHodnot(); vysledek.Uspech && !hodnoty.empty())
      konec = konec ? *konec + " " + hodnoty : hodnoty;
    if (!ui::FinishingText().empty()) {
      // The command reached its commit, and its last phase lasts until its end is told: the end text
      // stands in the line, every click still waiting runs, and a Stop (or the window's closing) that
      // came from the commit on is told in the end box, which the window shows before it closes.
      // Without an end text the line says again what stood before the phase: the command is done.
      if (konec) Zapis(*konec, zpusob);
      else ui::Ui().ShowStatus(ui::StatusBeforeFinishing());
      // Set even when there was no end text, since the status line has then been dealt with as
      // well.
      zapsano = true;
      // Has to come before the late Stop is asked for: a click on Stop that still waits in the
      // queue is counted only once it has been processed.
      ui::Ui().ProcessPendingEvents();
      if (ui::TakeLateStop()) {
        // The sentence depends on the result: after success it is the one supplied for the
        // finishing phase, after a failure the fixed one, which does not suggest that the data
        // were written.
        const std::string pozde = vysledek.Uspech ? ui::FinishingLateText() : std::string(kZastaveniPozdeNeprobehl);
        ui::Ui().ShowMessage(konec ? *konec + "\n" + pozde : pozde, vysledek.Uspech ? ui::TMessageKind::Information
                                                                                       : ui::TMessageKind::Warning);
      }
    }
  }
  // The usual path, for a command without a finishing phase: the end is written after the scope
  // has closed. With konec unset the status line keeps whatever the command left in it.
  if (konec && !zapsano) Zapis(*konec, zpusob);
  return vysledek.Uspech ? TBeh::Provedeno : TBeh::Selhalo;
}

}  // namespace dozizi::app
