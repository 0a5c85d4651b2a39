// "Find my instrument" in the MIDI setup window: with the ports set to an echo
// peer, one click finds the built-in instrument, selects it and starts.

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/midi_setup_window.h"
#include "editors/program/controls/gui_app.h"
#include "midi/composite_backend.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "midi/virtual/virtual_backend.h"

namespace vantor {
namespace {

TEST(FindInstrument, OneClickChoosesThePortsThatAnswer) {
  test::ensureGuiApp();
  ManualScheduler clock;
  midi::CompositeBackend backend;
  midi::VirtualOptions options;
  options.modelFamily = 2;
  backend.add(std::make_unique<midi::VirtualBackend>(clock, options));
  auto echo = std::make_unique<midi::LoopbackBackend>(std::vector<std::string>{"Echo Out"},
                                                      std::vector<std::string>{"Echo In"});
  echo->setLoop(0, 0);
  backend.add(std::move(echo));
  AppState state;
  state.settings.outDevice = 1;          // the echo peer
  state.settings.instrumentInDevice = 1;
  midi::MidiHost host(backend, clock, state);
  MidiSetupWindow setup(host, state);
  QString report;
  setup.setFindReport([&](const QString& text) { report = text; });
  setup.findButton()->click();
  EXPECT_FALSE(setup.findButton()->isEnabled()) << "one search at a time";
  clock.advance(Millis(3000));
  EXPECT_TRUE(setup.findButton()->isEnabled());
  EXPECT_EQ(setup.cbo()->currentIndex(), 0);
  EXPECT_EQ(setup.cbi(1)->currentIndex(), 0);
  EXPECT_EQ(state.settings.outDevice, 0);
  EXPECT_TRUE(host.outputOpen());
  EXPECT_TRUE(report.startsWith("Found QS6 (version 02.06)")) << report.toStdString();
}

}  // namespace
}  // namespace vantor
