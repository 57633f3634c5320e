// zaznamuzivatele.h — a user of a test's child process who writes down, one line each, what the program
// tells or asks it, and answers every question that names no file, folder or text with nothing; the
// tests' own users answer the questions they decide.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::app {

class TZapisujiciUzivatel : public ui::TUserInteraction {
 public:
  explicit TZapisujiciUzivatel(std::filesystem::path zaznam) : FZaznam(std::move(zaznam)) { ui::Install(this); }
  ~TZapisujiciUzivatel() override { ui::Install(nullptr); }
  TZapisujiciUzivatel(const TZapisujiciUzivatel&) = delete;
  TZapisujiciUzivatel& operator=(const TZapisujiciUzivatel&) = delete;

  void ShowMessage(const std::string& text, ui::TMessageKind, const std::string&) override { Zapis("zprava", text); }
  std::optional<std::string> AskText(const std::string& p, const std::string&, const std::string&) override {
    Zapis("text", p);
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string& c, const std::string&) override {
    Zapis("slozka", c);
    return std::nullopt;
  }
  std::optional<std::string> ChooseFile(const std::string& c, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    Zapis("soubor", c);
    return std::nullopt;
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowStatus(const std::string&) override {}
  void ProcessEvents() override {}

 protected:
  // One line of the record: the kind of what was told or asked, and its text.
  void Zapis(const char* druh, const std::string& text) {
    std::ofstream(FZaznam, std::ios::app) << druh << ": " << text << "\n";
  }

 private:
  std::filesystem::path FZaznam;
};

}  // namespace dozizi::app
