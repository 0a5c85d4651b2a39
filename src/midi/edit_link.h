#pragma once
// The edit path as the program runs it: edits go out through the paste queue
// to the MIDI host,
// undo and compare wait while a transfer runs, and every dump the transfers
// put in place of a current one starts that record's history anew.

#include <functional>
#include <memory>
#include <string>

#include "midi/session.h"
#include "midi/edit_path.h"
#include "midi/edit_queue.h"
#include "midi/transfers.h"

namespace vantor {
namespace midi {
class MidiHost;
}

class EditLink : public TransferListener {
 public:
  EditLink(Session& state, midi::MidiHost& host, Transfers& transfers);
  ~EditLink() override;
  EditLink(const EditLink&) = delete;
  EditLink& operator=(const EditLink&) = delete;

  EditPath& path() { return path_; }
  // The paste queue every edit message passes (at once unless a paste holds it).
  midi::EditQueue& queue() { return queue_; }
  // Where the history's short texts go (the main window's status bar).
  void setStatus(std::function<void(const std::string&)> status) { status_ = std::move(status); }

  void programReceived(const std::string&) override { path_.recordReplaced(EditRecord::Program); }
  void mixReceived(const std::string&) override { path_.recordReplaced(EditRecord::Mix); }
  void effectsReceived() override { path_.recordReplaced(EditRecord::Effects); }
  void globalReceived() override { path_.recordReplaced(EditRecord::Global); }

 private:
  static EditPathHooks hooks(Session& state, midi::MidiHost& host, EditLink& self);

  Transfers& transfers_;
  std::function<void(const std::string&)> status_;
  midi::EditQueue queue_;
  EditPath path_;
};

}  // namespace vantor
