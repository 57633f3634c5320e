// startup.h — what the program does before its main window exists.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::app {

// Registers every class that model files and scripts may name, in one fixed order: the framework's,
// then the output side's, then the helper subsystem's. Adding a subsystem adds one line here.
void RegisterProgramClasses(framework::TRovezClasses& reg);

// First start: creates in the program's settings folder what is missing of the files the program
// knows the content of (common/slozkanastaveni.h) and says in the log window what it created; a folder
// it cannot write is reported there too, and the program goes on.
void DoplnSlozkuNastaveni();

// Module start-up: removes what killed commands of this computer left in the system's temporary
// folder (db::RemoveLeftPrivateFolders), registers the classes, creates the world, completes the
// settings folder and loads the volume tables of the program's folder (missing tables are reported
// once, in the log window, and the program goes on). Asks nothing and shows no message box.
void StartProgram();

// Frees the world and the class registry at the end of the run.
void EndProgram();
// Frees the world only, for a process that ends right after: what the program's objects hold is let
// go, and the class registry, which holds nothing but memory, is left to the system.
void EndProgramObjects();

}  // namespace dozizi::app
