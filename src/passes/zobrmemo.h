// zobrmemo.h — the log window's contents: a list of lines a pass writes, saved as text beside the
// program and opened with the desktop's default application. The Qt window (app/ui/) only shows them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dozizi::app {

class TZobrMemo {
 public:
  // The window's design caption; the 2010 → 2011 conversions set "Etáže, ve kterých došlo ke změnám.".
  std::string Titulek = "FSPZobrMemo";
  std::vector<std::string> Radky;

  void PridejRadek(const std::string& radek) { Radky.push_back(radek); }

  // "Uložení textu": writes every line into obsahMema.txt in the program's folder (Windows-1250, each
  // line ended by CR LF, the old file replaced at once) and asks the desktop to open it; the status
  // line names the file, or, when no program opens it, a box says where it is and that it could not be
  // opened. A file that cannot be written raises sys::EFileWriteError and nothing is opened.
  void UlozText() const;

  static std::filesystem::path CestaTextu();
};

}  // namespace dozizi::app
