/*
 * Recognises device-inquiry replies of this family and runs the search: every input that can be
 * opened is opened once, then each output in turn is opened, sent the inquiry and given kListen to
 * be answered. Replies arrive on MIDI threads, are filtered there and posted to the scheduler,
 * where they are credited to the output being asked at that moment. Posted tasks reach the finder
 * only through Shared, whose pointer the destructor clears.
 */
#include "midi/instrument_finder.h"

#include <algorithm>

#include "midi/catalogue.h"

namespace vantor::midi {

namespace {
// Positions past the end read as -1, which matches no byte, so the checks below fail on short
// messages instead of reading past the end.
int at(std::string_view m, std::size_t i) { return i < m.size() ? static_cast<unsigned char>(m[i]) : -1; }
}  // namespace

bool isFamilyInquiryReply(std::string_view m) {
  return m.size() >= 16 && at(m, 0) == 0xF0 && at(m, 1) == 0x7E && at(m, 3) == 0x06 && at(m, 4) == 0x02 &&
         at(m, 5) == 0x00 && at(m, 6) == 0x00 && at(m, 7) == 0x0E && at(m, 8) == 0x0E &&
         at(m, m.size() - 1) == 0xF7;
}

int replyModelFamily(std::string_view reply) {
  const int member = at(reply, 10);
  // A member byte of 3 gives 3; a byte of 7, or a reply too short to have byte 10, gives -1.
  return member >= 0 && member <= 4 ? member : -1;
}

std::string replyVersion(std::string_view reply) {
  if (reply.size() < 16) return {};
  std::string v;
  for (std::size_t i = 12; i < 16; ++i) {
    const char c = reply[i];
    // Version bytes '0','2','0','6' give "02.06": a dot follows the second character and any
    // non-printable byte shows as '?'.
    v += (c >= 32 && c < 127) ? c : '?';
    if (i == 13) v += '.';
  }
  return v;
}

// What the MIDI threads hand over: the program's thread takes it from the
// scheduler, and nothing arrives after the finder is gone.
struct InstrumentFinder::Shared {
  InstrumentFinder* finder = nullptr;
};

InstrumentFinder::InstrumentFinder(MidiBackend& backend, Scheduler& scheduler)
    : backend_(backend), scheduler_(scheduler), shared_(std::make_shared<Shared>()), listen_(scheduler) {
  shared_->finder = this;
  listen_.setInterval(kListen);
  listen_.setOnTick([this] {
    listen_.stop();
    output_.reset();
    askNext();
  });
}

InstrumentFinder::~InstrumentFinder() {
  shared_->finder = nullptr;
  inputs_.clear();  // closing stops delivery
}

void InstrumentFinder::start(Done done) {
  if (running_) return;
  running_ = true;
  done_ = std::move(done);
  found_.clear();
  inputs_.clear();
  const auto inputNames = backend_.inputNames();
  outputCount_ = static_cast<int>(backend_.outputNames().size());
  for (int i = 0; i < static_cast<int>(inputNames.size()); ++i) {
    std::weak_ptr<Shared> weak = shared_;
    Scheduler* scheduler = &scheduler_;
    try {
      inputs_.push_back(backend_.openInput(i, [weak, scheduler, i](SysexString message) {
        if (!isFamilyInquiryReply(message)) return;
        scheduler->post([weak, i, message] {
          auto shared = weak.lock();
          InstrumentFinder* f = shared ? shared->finder : nullptr;
          // Replies that arrive between outputs or after the search has ended are dropped, and a
          // pair that answers twice is listed once.
          if (!f || !f->running_ || f->current_ < 0) return;
          const bool known = std::any_of(f->found_.begin(), f->found_.end(), [&](const FoundInstrument& x) {
            return x.output == f->current_ && x.input == i;
          });
          if (!known) f->found_.push_back({f->current_, i, replyModelFamily(message), replyVersion(message)});
        });
      }));
    } catch (const MidiError&) {
      // A port that cannot be opened here is skipped.
    }
  }
  current_ = -1;
  askNext();
}

void InstrumentFinder::askNext() {
  while (++current_ < outputCount_) {
    try {
      output_ = backend_.openOutput(current_);
      output_->send(deviceInquiryMessage());
      listen_.start();
      return;
    } catch (const MidiError&) {
      output_.reset();
    }
  }
  finish();
}

void InstrumentFinder::finish() {
  running_ = false;
  current_ = -1;
  inputs_.clear();
  output_.reset();
  if (done_) {
    Done done = std::move(done_);
    done(found_);
  }
}

}  // namespace vantor::midi
