// startup.h — what the program does before its main window exists.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::app {

// Registers every class that model files and scripts may name, in one fixed order: the framework's,
// then the output side's, then the helper subsystem's. Adding a subsystem adds one line here.
void RegisterProgramClasses(framework::TRovezClasses& reg);

// Module start-up: registers the classes, creates the world and loads the volume tables of the
// program's folder (a missing table is reported once and the program goes on).
void StartProgram();

// Frees the world and the class registry at the end of the run.
void EndProgram();

}  // namespace dozizi::app
