// interaction.h — the one seam through which domain code talks to the user.
//
// Domain code never includes Qt. It asks its questions through TUserInteraction: messages, yes/no
// questions (with "Ano všem" / "Ne všem"), text input, folder and file choice, and the one-line status
// text. The Qt program installs TQtInteraction (platform/ui/qt); tests install a scripted one
// (tests/support/scripted_ui.h) that answers from a list and fails the test on anything unexpected.
// Until something is installed, a silent implementation answers "No"/"cancelled" to every question.
//
// Every call is made on the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/text.h"

namespace dozizi::ui {

enum class TMessageKind { Information, Warning, Error };

// Answers of the four-button question ("Ano", "Ne", "Ano všem", "Ne všem"); Cancel when the window
// was closed without an answer.
enum class TAnswer { Yes, No, YesToAll, NoToAll, Cancel };

// Answers of the database login form.
struct TLoginAnswer {
  std::string Alias;
  std::string UserName;
  std::string Password;
};

// A button of a question whose buttons the caller names: the name its answer comes back as, its
// caption, and whether Return presses it (at most one button of a question; without one, Return
// presses nothing).
struct TChoiceButton {
  std::string Name;      // "ButBezZal"
  std::string Caption;   // "Původní zdroj smazat"
  bool Default = false;
};

struct TFileFilter {
  std::string Description;   // "Paradox tabulky"
  std::string Pattern;       // "*.db"
};

// What the data-source picker answers when the user left it without choosing ("Opustit", or the
// window closed), and when "ALIAS" was pressed.
inline constexpr const char* kNicSeNevybralo = "NicSeNevybralo";
inline constexpr const char* kVybranAlias = "ALIAS";

// The data-source picker's question: a folder (or, with Soubor, a file) chosen in one window that also
// lists the recently used data sources, can create a new folder and can answer "ALIAS".
struct TSourceQuestion {
  std::string Caption;
  std::string Start;             // the folder shown first (a Windows text is taken too); in a file
                                 // question a file: its folder, the file selected
  std::string Mask = "*.db";     // the file list's mask
  bool Soubor = false;           // a file is chosen; otherwise the folder
  bool AliasButton = false;      // "ALIAS" offered
  bool NewFolderButton = false;  // "Vytvoř nový adresář" offered
  bool RecentGrid = true;        // the grid of recent sources shown (the window is narrow without it)
  bool LoadRecent = true;        // the recent list read from its file; off: it starts empty
  bool MultiSelect = false;      // with Soubor: several files selected at once (ChooseSourceFiles)
};

// The window that answers TSourceQuestion (the program installs its picker; see InstallSourcePicker):
// one text (the folder or file, kVybranAlias or kNicSeNevybralo); with MultiSelect every file selected,
// in list order, or kNicSeNevybralo alone when nothing was chosen.
using TSourcePicker = std::function<std::vector<std::string>(const TSourceQuestion&)>;

// The table window: a label above a grid in which the user types the rows of a table (a code list the
// program has just created empty), adds rows and removes them. A cell is a text; a row whose every cell
// is blank is no row.
struct TTableColumn {
  std::string Name;        // the column's caption, the table's column name ("KOD")
  bool Integer = false;    // a whole number (a sign, digits, leading zeros allowed) within ±Largest
  int Width = 0;           // at most so many characters; 0: any length
  bool Required = false;   // a row is not written without it
  bool Unique = false;     // no two rows with the same value (the table's key)
  long long Largest = 2147483647;                     // of an Integer column, either sign
  std::optional<sys::TCodePage> CodePage = std::nullopt;   // a text column's characters: those of this code page
};
using TTableRows = std::vector<std::vector<std::string>>;
struct TTableQuestion {
  std::string Caption;     // "Tabulka"
  std::string Label;       // "Zapiš čiselník revírů"
  std::vector<TTableColumn> Columns;
  TTableRows Rows;         // the rows the grid starts with
};
// The first cell of `rows` that the columns refuse, rows and columns counted from 0 as the grid shows
// them (blank rows included), with the Czech text that tells the user why; Row -1 when every row can be
// written.
struct TTableFault {
  int Row = -1;
  int Column = -1;
  std::string Text;
};
TTableFault CheckTableRows(const std::vector<TTableColumn>& columns, const TTableRows& rows);
// The rows to write: the blank rows left out, every cell trimmed of blanks.
TTableRows RowsToWrite(const TTableRows& rows);

class TUserInteraction {
 public:
  virtual ~TUserInteraction() = default;

  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text, TMessageKind kind = TMessageKind::Information,
                           const std::string& caption = {}) = 0;

  // A modal Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& question, const std::string& caption = {}) = 0;
  // The same question with "Ne" as its default button (Enter answers no): for a question whose "Ano"
  // gives something up. Unless a window draws it, the question is AskYesNo's.
  virtual bool AskYesNoDefaultNo(const std::string& question, const std::string& caption = {}) {
    return AskYesNo(question, caption);
  }

  // A modal question with the buttons allowed by `withAll` ("Ano", "Ne", and with `withAll` also
  // "Ano všem", "Ne všem").
  virtual TAnswer AskYesNoAll(const std::string& question, const std::string& caption = {},
                              bool withAll = true) = 0;

  // The same question with the third and fourth buttons captioned by the caller, each shown only when
  // its caption is not empty: "Ano", "Ne", `yesToAllCaption` (answers YesToAll) and `noToAllCaption`
  // (answers NoToAll). Unless a window draws it, the question is AskYesNoAll's, with both "všem"
  // buttons when either is asked for.
  virtual TAnswer AskYesNoNamed(const std::string& question, const std::string& caption,
                                const std::string& yesToAllCaption, const std::string& noToAllCaption) {
    return AskYesNoAll(question, caption, !yesToAllCaption.empty() || !noToAllCaption.empty());
  }

  // Text input; nullopt when cancelled.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& initial = {},
                                             const std::string& caption = {}) = 0;

  // Folder choice; nullopt when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& caption,
                                                  const std::string& start = {}) = 0;

  // File choice for opening (`save` false) or saving; nullopt when cancelled.
  virtual std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                                const std::vector<TFileFilter>& filters, bool save) = 0;

  // The database login form (caption "Vyběr database LHP :", fields "ALIAS :", "USER NAME :",
  // "PASSWORD :", buttons "OK" and "Storno"): alias and user name prefilled, the password empty;
  // nullopt when cancelled.
  virtual std::optional<TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) = 0;

  // Writes the one-line status text and lets pending window events run (never a second command:
  // see TCommandScope).
  virtual void ShowStatus(const std::string& text) = 0;

  // Lets pending window events run.
  virtual void ProcessEvents() = 0;

  // Shows the last status text and lets every pending window event run now, however little time has
  // passed since the last refresh: a command's last look at what the user asked for while that text
  // stood (a Stop clicked in its finishing phase).
  virtual void ProcessPendingEvents() {
    FlushStatus();
    ProcessEvents();
  }

  // Shows at once the last status text written (a window may leave a running command's texts waiting
  // while it writes them faster than anyone can read them). The outermost TCommandScope calls it when
  // the command ends, so that the last text of a command always stands in the status line.
  virtual void FlushStatus() {}

  // Opens a file with the desktop's default action for its type, as a double click in the file
  // manager would (the log window's saved text). True when a program was started for it; without a
  // desktop nothing is opened (false).
  virtual bool OpenWithDefaultApplication(const std::string& path) {
    (void)path;
    return false;
  }

  // Adds one line to the program's log window, which the user opens and saves when they wish: what a
  // long command skipped or met on the way (file, row, what), so that nothing is lost in message boxes.
  // Never asks and never blocks.
  virtual void Log(const std::string& line) { (void)line; }
  // A line of the log that names a row a command reported (ReportRowMessage): a line of Log unless
  // the seam keeps such lines apart.
  virtual void LogRow(const std::string& line) { Log(line); }

  // Where the user finds the lines of Log, as the end texts name it: "v okně Hlášení" (the window).
  virtual std::string WhereLogIs() const { return "v okně Hlášení"; }

  // One message of a row of a long command (see ReportRowMessage): a modal box like ShowMessage's with
  // the check box "Nezobrazovat další podobná hlášení" and a button that stops the command
  // (RequestStop). True when the user ticked the check box.
  virtual bool ShowRowMessage(const std::string& text, TMessageKind kind) {
    ShowMessage(text, kind);
    return false;
  }

  // A modal question with the caller's buttons, in the order given: the Name of the button pressed;
  // nullopt when the window was closed without one. Without a display nothing is pressed.
  virtual std::optional<std::string> AskChoice(const std::string& text, const std::vector<TChoiceButton>& buttons,
                                               const std::string& caption = {}) {
    (void)text, (void)buttons, (void)caption;
    return std::nullopt;
  }

  // The data-source picker: the folder or file chosen, kVybranAlias, or kNicSeNevybralo when nothing
  // was chosen; a file question confirmed without a file selected answers an empty text. The installed
  // picker (InstallSourcePicker) asks; without one the plain questions do (ChooseFile with the mask,
  // or ChooseFolder), and a cancelled one answers kNicSeNevybralo.
  virtual std::string ChooseSource(const TSourceQuestion& question);

  // The data-source picker with multiple selection (a file question): every file selected, with its
  // full path, in the order of the file list; empty when nothing was chosen or no file was selected.
  // Without an installed picker the plain file question asks for one file.
  virtual std::vector<std::string> ChooseSourceFiles(const TSourceQuestion& question);
  // The table window (TTableQuestion), modal: the rows as the user left them when they confirmed with
  // "OK" (checked by CheckTableRows), nullopt when they left the window without it. Without a display
  // nobody types: nullopt.
  virtual std::optional<TTableRows> EditTable(const TTableQuestion& question) {
    (void)question;
    return std::nullopt;
  }

  // Whether a person answers the questions, who may take his time over one. A seam that answers them
  // itself at once (the command line, by its options) says no: a command keeps what it holds over such
  // a question instead of letting go of it and taking it again.
  virtual bool PersonAnswers() const { return true; }
};

// Installs the window that answers ChooseSource (an empty function removes it: the plain questions
// answer again). The program installs its picker at start; platform/ui knows nothing of it.
void InstallSourcePicker(TSourcePicker picker);

// The installed implementation (a silent one until Install is called). Never null.
TUserInteraction& Ui();

// Installs `ui` (not owned; it must outlive its installation). nullptr restores the silent one.
void Install(TUserInteraction* ui);

// The last status text shown (kept here so that reports and tests can read it back).
const std::string& LastStatus();
void RememberStatus(const std::string& text);

// Messages of the rows of a long command.
//
// A command that meets a condition on one row of its input (a value that is not a number, a code that
// is not in its list) reports it here under a kind key naming the condition ("NeniCislo"), never as a
// plain message box. Every report goes to the log window, preceded by the row's place (TRowPlace), and
// is counted for the running command. The first report of each kind is shown (ShowRowMessage); once
// the user ticks "Nezobrazovat další podobná hlášení" in it, further reports of that kind are only
// logged until the command ends. The counts and the hidden kinds start afresh with every command
// (the outermost TCommandScope). Answers false when the user asked to stop, so that the caller can
// end the row; drivers also check StopRequested() between rows.
bool ReportRowMessage(std::string_view kind, const std::string& text, TMessageKind level = TMessageKind::Warning);

// ReportRowMessage once per command for `key` (the place and the value it names): a table read
// again within one command (each compartment's query over it, a check before the load) names a value
// once and counts it once. Answers as ReportRowMessage; a repeat only answers.
bool ReportRowMessageOnce(std::string_view kind, const std::string& key, const std::string& text,
                          TMessageKind level = TMessageKind::Warning);

// While it lives, the rows reported (values read other than given and rows left out among them) are
// neither logged, shown nor counted: a check that reads again what
// a command's reader reads (the rows a replacement of a unit leaves) says nothing the reader says.
class TMutedRowMessages {
 public:
  TMutedRowMessages();
  ~TMutedRowMessages();
  TMutedRowMessages(const TMutedRowMessages&) = delete;
  TMutedRowMessages& operator=(const TMutedRowMessages&) = delete;
};

// ReportRowMessage of a row of the source the command leaves out (a second row of one designation
// in a store): the command did not do all its source holds, so the row is also counted as left out,
// which a command line ends with status 3 for and names on standard error even when quiet. A row is
// told and counted once per command (its text names it), however often the command reads the source.
bool ReportLeftOutRow(std::string_view kind, const std::string& text);

// Reports of the running (or the last) command: all of them, those shown in a box, and those of rows
// left out (ReportLeftOutRow).
int RowMessageCount();
int ShownRowMessageCount();
int LeftOutRowCount();
// The sentence the end text of a command gets when rows were reported ("" when none were), led by
// the count of rows left out when there are any: "Vynechané řádky zdroje: 3. Hlášení k řádkům: 920, z
// toho zobrazeno 2; všechna jsou v okně Hlášení." (where WhereLogIs says)
std::string RowMessageSummary();
// Forgets the counts and the hidden kinds (the outermost TCommandScope does it; tests too).
void ResetRowMessages();

// What a question is, named by the code that asks it, for a seam that answers questions without a
// person: the command line answers a question by what it is, never by its words. The innermost scope
// names the questions asked while it lives; CurrentQuestionKind() is "" outside every scope. Kinds
// are the asker's constants (stores::kOtazkaVymazatZdroj, …), which must outlive the scope.
class TQuestionKind {
 public:
  explicit TQuestionKind(std::string_view kind);
  ~TQuestionKind();
  TQuestionKind(const TQuestionKind&) = delete;
  TQuestionKind& operator=(const TQuestionKind&) = delete;

 private:
  friend std::string_view CurrentQuestionKind();
  std::string_view FKind;
  TQuestionKind* FOuter;
};
std::string_view CurrentQuestionKind();

// The row being worked on, named in the log lines of the reports made while the scope lives: the file
// (or table) and the row number in it. Scopes nest; the innermost names the place.
// CurrentRowPlace: "Soubor \"PP.FST\", řádek 12" for the innermost place; "" outside every place.
std::string CurrentRowPlace();
class TRowPlace {
 public:
  TRowPlace(std::string file, long row);
  ~TRowPlace();
  TRowPlace(const TRowPlace&) = delete;
  TRowPlace& operator=(const TRowPlace&) = delete;
  // Moves the scope on to another row of the same file.
  void SetRow(long row);

 private:
  friend std::string CurrentRowPlace();
  std::string FFile;
  long FRow;
  TRowPlace* FOuter;
};

// Marks that a command is running. While one is, IsCommandRunning() is true and the command board
// refuses to start another one, even from events processed inside the running command.
class TCommandScope {
 public:
  TCommandScope();
  ~TCommandScope();
  TCommandScope(const TCommandScope&) = delete;
  TCommandScope& operator=(const TCommandScope&) = delete;
};
bool IsCommandRunning();

// The stop request of a long command: the program's Stop button sets it, the board clears it when a
// command starts, and drivers check it between compartments (a stopped command is a failed one).
// RequestStop only sets flags: it may be called from a signal handler.
void RequestStop();
bool StopRequested();
void ClearStopRequest();

// The last phase of a command, which a Stop can no longer end (its data are being committed). Every
// command enters it at its commit, after its last look at the user's input (StopBeforeFinishing). While
// it lives, RequestStop() is no request: it is noted as having come too late, and the Stop button shows
// the phase's text (FinishingText) instead of "Zastavuji…"; the phase's text is shown in the status
// line as it begins. It lives until the command ends (the outermost TCommandScope), so that a Stop or a
// closing of the window that comes while the command writes its end is told too (TakeLateStop); outside
// every command it ends with this object. Phases do not nest: a second one within the first changes
// nothing.
class TFinishingPhase {
 public:
  // `late`: what the command's end box adds when a Stop came too late (see FinishingLateText).
  explicit TFinishingPhase(std::string text, std::string late = {});
  ~TFinishingPhase();
  TFinishingPhase(const TFinishingPhase&) = delete;
  TFinishingPhase& operator=(const TFinishingPhase&) = delete;
  // A Stop was asked for while the phase lived, not told yet (FinishingStopCameTooLate).
  bool StopCameTooLate() const;

 private:
  bool FBegan = false;   // this object began the phase (it was not within another)
};
// The text of the phase that lives ("" when none does).
const std::string& FinishingText();
// The status text that stood as the phase began (the command's last progress text): what the line says
// again when the command ends without an end text of its own, the phase being over.
const std::string& StatusBeforeFinishing();
// What the end box of the phase that lives adds when a Stop came too late ("" when none does): the
// window adds it itself to a box shown in the phase when a Stop comes while it makes the box.
const std::string& FinishingLateText();
// A Stop came too late in the phase that lives and nobody has told it yet.
bool FinishingStopCameTooLate();
// The same, and from now on it counts as told: whoever gets true says so in the end box.
bool TakeLateStop();
// A command's last look before its commit: the input the window still holds (a Stop clicked as the last
// row was written) runs now, and true answers that a Stop was asked for: the command ends as stopped,
// its destination as it was. Outside a phase only; within one it is false.
bool StopBeforeFinishing();

// A command was stopped on the user's word or because what it needs cannot be had (a folder question
// cancelled, "ukončit" chosen, a destination of an older layout, a table whose lock another program
// keeps). What the command had open is posted and closed, nothing of its settings is changed; the
// command that called ends quietly or shows the text. The stores know it under the same name.
//
// A stop is no std::exception: a handler of failures (catch (const std::exception&)) never takes it for
// one and goes on, so it passes every such handler and reaches the command, which ends as stopped. The
// places where a command ends (the board, the command line, a window's button) catch it by its type.
class EPrikazPrerusen {
 public:
  explicit EPrikazPrerusen(const std::string& text);
  explicit EPrikazPrerusen(const char* text);
  virtual ~EPrikazPrerusen() = default;
  // The text the command ends with.
  const char* what() const noexcept;

 private:
  std::shared_ptr<const std::string> FText;   // shared, so that a copy (as a throw makes) never throws
};

}  // namespace dozizi::ui
