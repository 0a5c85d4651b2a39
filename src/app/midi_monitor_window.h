#pragma once
// "MIDI Monitor": every message in and out with its time, port, direction,
// length and name; pause, clear, copy as hex and save the SysEx messages as a
// .syx file. It reads the monitor's bounded record and refreshes a few times a
// second, so heavy traffic never slows the program down.

#include <QAbstractTableModel>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "midi/midi_monitor.h"

class QCheckBox;
class QTableView;
class QTimer;

namespace vantor {

class MonitorTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Time, Port, Direction, Length, Message, ColumnCount };
  MonitorTableModel(const midi::MonitorLog& log, std::function<QString(midi::TrafficSource)> portName,
                    QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Takes what the record gained or lost since the last call.
  void refresh();

 private:
  const midi::MonitorLog& log_;
  std::function<QString(midi::TrafficSource)> portName_;
  int rows_ = 0;
  std::uint64_t firstSequence_ = 0;
};

class MidiMonitorWindow : public QWidget {
  Q_OBJECT
 public:
  MidiMonitorWindow(midi::MonitorLog& log, std::function<QString(midi::TrafficSource)> portName,
                    QWidget* parent = nullptr);
  MonitorTableModel* model() const { return model_; }
  QTableView* table() const { return table_; }
  // The selected messages (all when none is selected) as hex lines.
  QString hexOfSelection() const;
  void copyHex();
  // Every SysEx message of the record, end to end; true when written.
  bool saveSysex(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  void saveAs();
  midi::MonitorLog& log_;
  MonitorTableModel* model_;
  QTableView* table_;
  QCheckBox* pause_;
  QTimer* refresh_;
};

}  // namespace vantor
