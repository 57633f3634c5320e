// The status line of the Qt seam while a command writes a text for every row: the field and the event
// queue are refreshed a few times a second, never for every text, and the newest text always stands
// in the field when the command ends or asks something. The clock is stepped by hand.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"

namespace dozizi::ui::qtstatus_test {

namespace {

// A clock that moves on by `krok` each time it is read.
struct TKrokovyCas {
  std::chrono::steady_clock::time_point Ted{std::chrono::hours(1)};
  std::chrono::milliseconds Krok;
  ui::TQtInteraction::TClock Hodiny() {
    return [this] { return Ted += Krok; };
  }
};

struct TStavovePole {
  std::vector<std::string> Texty;   // every text that reached the field, in order
  int Udalosti = 0;                 // posted events that ran
};

}  // namespace

TEST(QtStatusLine, ACommandsRowTextsReachTheFieldAFewTimesASecondAndTheLastOneAtItsEnd) {
  ui::TQtInteraction qt;
  TKrokovyCas cas{.Krok = std::chrono::milliseconds(1)};
  qt.SetClock(cas.Hodiny());
  TStavovePole pole;
  qt.SetStatusSink([&pole](const std::string& t) { pole.Texty.push_back(t); });
  ui::TUserInteraction* puvodni = &ui::Ui();
  ui::Install(&qt);

  // Outside a command every text shows at once.
  for (int i = 0; i < 3; ++i) ui::Ui().ShowStatus("Před příkazem " + std::to_string(i));
  EXPECT_EQ(pole.Texty.size(), 3u);

  pole.Texty.clear();
  constexpr int kRadku = 10000;   // ten seconds of texts at one per millisecond
  {
    ui::TCommandScope prikaz;
    for (int i = 0; i < kRadku; ++i) {
      // An event posted before each text runs at the next refresh, never later.
      QTimer::singleShot(0, [&pole] { ++pole.Udalosti; });
      ui::Ui().ShowStatus("Z IS HÚL načítám PP \"" + std::to_string(i) + "\"");
      ASSERT_EQ(ui::LastStatus(), "Z IS HÚL načítám PP \"" + std::to_string(i) + "\"");
    }
    // At most one refresh per interval of the clock (each refresh reads it twice), and at least
    // one per two intervals.
    EXPECT_LE(pole.Texty.size(), 10000u / 100 + 1);
    EXPECT_GE(pole.Texty.size(), 10000u / 200);
    // What the field showed came in order, and each text was the newest one at its refresh.
    for (std::size_t i = 1; i < pole.Texty.size(); ++i) EXPECT_NE(pole.Texty[i], pole.Texty[i - 1]);
    EXPECT_GT(pole.Udalosti, 0);
    EXPECT_LT(kRadku - pole.Udalosti, 200);   // what was posted after the last refresh
  }
  // The command ended: its last text is the one in the field.
  ASSERT_FALSE(pole.Texty.empty());
  EXPECT_EQ(pole.Texty.back(), "Z IS HÚL načítám PP \"9999\"");
  ui::Install(puvodni == &qt ? nullptr : puvodni);
}

TEST(QtStatusLine, TheNewestTextStandsInTheFieldBeforeAQuestionIsAsked) {
  ui::TQtInteraction qt;
  TKrokovyCas cas{.Krok = std::chrono::milliseconds(1)};
  qt.SetClock(cas.Hodiny());
  std::string vPoli;
  qt.SetStatusSink([&vPoli](const std::string& t) { vPoli = t; });
  ui::TCommandScope prikaz;
  for (int i = 0; i < 50; ++i) qt.ShowStatus("Ukládám oddělení " + std::to_string(i));
  ASSERT_NE(vPoli, "Ukládám oddělení 49");   // left waiting: the last refresh was too recent
  std::string priOtazce;
  QTimer::singleShot(0, [&] {
    priOtazce = vPoli;
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
  qt.ShowMessage("hotovo", ui::TMessageKind::Information, "Zpráva");
  EXPECT_EQ(priOtazce, "Ukládám oddělení 49");
}

}  // namespace dozizi::ui::qtstatus_test
