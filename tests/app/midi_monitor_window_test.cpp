/*
 * Drives a monitor window over a MonitorLog holding at most four entries. Traffic added to the log
 * appears in the table only after the model's refresh, and older rows drop out once the log is
 * past capacity. Saving writes just the request messages the log still holds. The lambda turns
 * each traffic source into the Port column's text.
 */
#include "app/midi_monitor_window.h"

#include <QTableView>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editors/program/controls/gui_app.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

TEST(MidiMonitorWindow, FollowsTheRingAndSavesOnlySysex) {
  test::ensureGuiApp();
  midi::MonitorLog log(4);
  MidiMonitorWindow window(log, [](midi::TrafficSource s) { return QString(midi::sourceName(s)); });
  const SysexString request("\xF0\x00\x00\x0E\x0E\x0B\xF7", 7);
  log.add(1, midi::TrafficSource::Out, request);
  log.add(2, midi::TrafficSource::InstrumentIn, std::string("\x90\x3C\x40", 3));
  window.model()->refresh();
  ASSERT_EQ(window.model()->rowCount(), 2);
  EXPECT_EQ(window.model()->index(0, MonitorTableModel::Message).data().toString(), "global request");
  EXPECT_EQ(window.model()->index(1, MonitorTableModel::Port).data().toString(), "in");
  // Past its capacity the oldest rows go.
  for (int i = 0; i < 5; ++i) log.add(3 + i, midi::TrafficSource::Out, request);
  window.model()->refresh();
  // Two adds plus five more make seven, and a capacity of 4 keeps the last four, all requests,
  // giving four newlines in the hex of the selection.
  EXPECT_EQ(window.model()->rowCount(), 4);
  EXPECT_EQ(window.hexOfSelection().count('\n'), 4);

  test::TempHome home;
  log.add(9, midi::TrafficSource::InstrumentIn, std::string("\xFE", 1));
  ASSERT_TRUE(window.saveSysex(home.file("m.syx")));
  std::ifstream in(home.file("m.syx"), std::ios::binary);
  std::stringstream data;
  data << in.rdbuf();
  // The add above has no refresh after it, yet it still pushes one more request out of the ring,
  // so the save reads the log itself: three requests remain and the one-byte message is left out
  // of the file.
  EXPECT_EQ(data.str(), request + request + request);
  log.clear();
  window.model()->refresh();
  EXPECT_EQ(window.model()->rowCount(), 0);
}

}  // namespace
}  // namespace vantor
