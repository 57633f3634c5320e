// krokyvyberu_testutil.h — what a test's user does in the data-source picker windows as they come up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/s_vyhlsoub1.h"

namespace dozizi::app::test_okna {

// The n-th picker window shown gets the n-th step, which must close it (with "Vybrat" or "Opustit").
// Windows after the last step: with TDalsi::Opustit they are left with "Opustit" (the command's later
// questions); with TDalsi::Nejsou none is expected, and steps left over fail the test.
class TKrokyVyberu {
 public:
  using TKrok = std::function<void(rowview::TS_VyhlSoub1&)>;
  enum class TDalsi { Nejsou, Opustit };
  explicit TKrokyVyberu(std::vector<TKrok> kroky, TDalsi dalsi = TDalsi::Nejsou)
      : FKroky(std::move(kroky)), FDalsi(dalsi) {
    QObject::connect(&FCasovac, &QTimer::timeout, [this] { Zkus(); });
    FCasovac.start(0);
  }
  ~TKrokyVyberu() {
    if (FDalsi == TDalsi::Nejsou) EXPECT_EQ(FHotovo, FKroky.size()) << "picker windows expected but never shown";
  }
  std::size_t Hotovo() const { return FHotovo; }
  const std::vector<std::string>& Titulky() const { return FTitulky; }   // of the windows, as they came

 private:
  void Zkus() {
    if (FBezi || (FDalsi == TDalsi::Nejsou && FHotovo >= FKroky.size())) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* okno = dynamic_cast<rowview::TS_VyhlSoub1*>(w);
      if (okno == nullptr || !okno->isVisible()) continue;
      FBezi = true;
      FTitulky.push_back(okno->windowTitle().toStdString());
      if (FHotovo < FKroky.size()) {
        FKroky[FHotovo++](*okno);
      } else {
        okno->CancelBtn->click();
      }
      FBezi = false;
      EXPECT_FALSE(okno->isVisible()) << "a step leaves the picker open";
      return;
    }
  }

  std::vector<TKrok> FKroky;
  TDalsi FDalsi;
  std::size_t FHotovo = 0;
  bool FBezi = false;
  std::vector<std::string> FTitulky;
  QTimer FCasovac;
};

}  // namespace dozizi::app::test_okna
