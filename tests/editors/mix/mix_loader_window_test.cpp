// The mix loader against the built-in instrument: "Get" receives the edit mix,
// its sixteen programs and the effect; "Write" writes the ticked programs into
// their destinations, the mix with them, and the effect only with the effects
// channel's program; closing mid-receive ends the sequence; a file that is not
// a complete mix with programs is refused and nothing is sent.

#include "editors/mix/mix_loader_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <gtest/gtest.h>

#include "editors/program/controls/gui_app.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/app_stack.h"
#include "support/temp_home.h"
#include "support/recording_backend.h"

namespace vantor {
namespace {

// Answers file dialogs from a list; then cancels.
class ScriptedChooser : public files::ui::FileChooser {
 public:
  // Records each dialog's title, then returns the next queued path. With the queue empty it
  // returns nullopt, as a cancelled dialog would, which ends any load retry loop.
  std::optional<std::filesystem::path> choose(QWidget*, const files::ui::FileDialogSpec& layout,
                                              const std::filesystem::path&, const QString&) override {
    titles.push_back(layout.title);
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  std::deque<std::filesystem::path> answers;
  std::vector<std::string> titles;
};

// The data bytes of a dump, without its header (which a write re-heads).
std::string body(const SysexString& dump) { return dump.size() > 7 ? dump.substr(7) : dump; }

// Puts the app in Mix mode, sends mode select 1 and selects mix 2 of bank 1. It waits 1 s so the
// full edit mix dump has arrived before the window is built.
class MixLoaderTest : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    files::ui::setFileChooser(&chooser);
    state.qsMode = QsMode::Mix;
    host.sendRaw(midi::modeSelectMessage(1));
    transfers.selectMix(1, 2);
    clock.advance(Millis(1000));
    ASSERT_EQ(state.currentMixDump.size(), kMixDumpLength);
    window = std::make_unique<MixLoaderWindow>(context);
  }
  // Clears the global chooser so no later test calls into this fixture's destroyed chooser.
  void TearDown() override { files::ui::setFileChooser(nullptr); }

  // 5 s of clock is enough for the window's whole get sequence (mix, sixteen programs, effect) to
  // be answered.
  void receive() {
    window->get();
    clock.advance(Millis(5000));
    ASSERT_TRUE(window->complete()) << window->status()->text().toStdString();
  }

  ScriptedChooser chooser;
  std::unique_ptr<MixLoaderWindow> window;
};

TEST_F(MixLoaderTest, GetReceivesTheMixItsProgramsAndTheEffect) {
  // Write and Save stay disabled until a complete receive.
  EXPECT_FALSE(window->writeButton()->isEnabled());
  EXPECT_FALSE(window->saveButton()->isEnabled());
  receive();
  EXPECT_EQ(window->status()->text(), " Mix, Programs and Effect Received!");
  EXPECT_TRUE(window->writeButton()->isEnabled());
  EXPECT_TRUE(window->saveButton()->isEnabled());
  // The comparison skips the 7 header bytes, so only the data must match the instrument's edit
  // buffers.
  EXPECT_EQ(body(window->loader().mix()), body(instrument.instrument().mixEditBuffer()));
  for (int c = 1; c <= 16; ++c)
    EXPECT_EQ(body(window->loader().program(c)), body(instrument.instrument().programEditBuffer(c))) << c;
  EXPECT_EQ(window->mixName()->text().toStdString(), QString::fromLatin1(Peek_Mix_Name(state.currentMixDump)).trimmed().toStdString());
}

TEST_F(MixLoaderTest, WriteSendsTheTickedProgramsTheMixAndTheEffectWithItsChannelsProgram) {
  receive();
  // User program 12 is the default destination of index 2 (channel 3), which is unticked below, so
  // it must stay byte-for-byte the same.
  const SysexString untouchedProgram = instrument.instrument().userProgram(12);
  // The scroll sets default destinations from 0-based channel indices: index 0 goes to 10 and
  // index 2 to 12, as the checks below use.
  window->setDestinationScroll(10);  // channel c goes to user program 10 + c
  window->selectDestination(5);
  // Index 5 (channel 6) is sent to user program 100 instead of its default 15.
  window->chooseDestinationProgram(100);
  window->include(2)->setChecked(false);  // channel 3 stays as received
  window->mixDestination()->setCurrentIndex(7);
  // Effects channel index 5 is channel 6, whose program goes to 100, so the effect is written
  // beside user program 100.
  window->effectsChannel()->setCurrentIndex(5);
  window->mixName()->setText("Loaded");
  const MixChannel receivedThird = [&] {
    MixRecord r;
    Unpack_Mix(r, window->loader().mix());
    return r.Channel[2];
  }();
  window->write();
  clock.advance(Millis(500));

  const auto& qs = instrument.instrument();
  EXPECT_EQ(body(qs.userProgram(10)), body(window->loader().program(1)));
  EXPECT_EQ(body(qs.userProgram(100)), body(window->loader().program(6))) << "the chosen destination";
  EXPECT_EQ(qs.userProgram(12), untouchedProgram) << "an unticked channel's program is not written";
  MixRecord written;
  ASSERT_TRUE(Unpack_Mix(written, qs.userMix(7)));
  // The name is padded with spaces to 10 characters: "Loaded" plus four.
  EXPECT_EQ(mixNameText(written), "Loaded    ");
  EXPECT_EQ(written.FxChannel, 5);
  // The written mix points each ticked channel at its new user location, here bank 0, program 10.
  EXPECT_EQ(written.Channel[0].Bank, 0);
  EXPECT_EQ(written.Channel[0].Program, 10);
  EXPECT_EQ(written.Channel[5].Program, 100);
  // An unticked channel keeps the bank and program it was received with.
  EXPECT_EQ(written.Channel[2].Program, receivedThird.Program);
  EXPECT_EQ(written.Channel[2].Bank, receivedThird.Bank);
  EXPECT_EQ(body(qs.userEffects(100)), body(state.currentEffectsDump)) << "beside the effects channel's program";
  EXPECT_TRUE(window->changed());
}

// Here the effects channel is index 2, whose program is left unticked, so no user effects dump may
// be sent at all.
TEST_F(MixLoaderTest, TheEffectIsNotWrittenWhenTheEffectsChannelsProgramIsLeftOut) {
  receive();
  const SysexString before = instrument.instrument().userEffects(2);
  window->include(2)->setChecked(false);
  window->effectsChannel()->setCurrentIndex(2);
  backend.sent.clear();
  window->write();
  clock.advance(Millis(500));
  EXPECT_EQ(instrument.instrument().userEffects(2), before);
  for (const auto& m : backend.sent) EXPECT_NE(midi::opcodeOf(m), midi::op::UserEffectsDump);
}

TEST_F(MixLoaderTest, ClosingWhileReceivingEndsTheSequence) {
  window->get();
  // The built-in instrument answers within one clock step: close before it does.
  ASSERT_TRUE(window->loader().running());
  EXPECT_EQ(state.receiveState, TransferState::LoaderMix);
  window->reject();
  EXPECT_FALSE(window->loader().running());
  EXPECT_EQ(state.receiveState, TransferState::Idle);
  const QString statusAfterClose = window->status()->text();
  clock.advance(Millis(5000));
  // The status is kept before advancing 5 s; if any reply reached the closed window, the text
  // would change.
  EXPECT_EQ(window->status()->text(), statusAfterClose) << "later replies never reach the closed window";
  EXPECT_FALSE(window->loader().complete());
}

TEST_F(MixLoaderTest, ABadFileIsRefusedAndAGoodOneSendsOnlyTheMix) {
  receive();
  // Save what was received, then try a short and a mis-framed copy of it.
  const auto good = home.path() / "set.qmp";
  chooser.answers = {good};
  window->save();
  ASSERT_EQ(chooser.titles.back(), "Save Mix with Programs ");
  const auto text = files::readFile(good);
  ASSERT_TRUE(text.has_value());
  ASSERT_EQ(text->size(), files::kMixWithProgramsSize);
  // One byte shorter than kMixWithProgramsSize.
  ASSERT_TRUE(files::writeFileAtomically(home.path() / "short.qmp", text->substr(0, text->size() - 1)));
  std::string misframed = *text;
  // The length stays right but one byte inside the data is replaced, so only the content check can
  // refuse it.
  misframed[200] = static_cast<char>(0x90);
  ASSERT_TRUE(files::writeFileAtomically(home.path() / "bad.qmp", misframed));

  backend.sent.clear();
  chooser.answers = {home.path() / "short.qmp", home.path() / "bad.qmp"};
  // Each refused file reopens the dialog. The third dialog finds the queue empty and cancels, so
  // load returns false with nothing sent.
  EXPECT_FALSE(window->load()) << "the dialog opened again for each and was then cancelled";
  EXPECT_TRUE(backend.sent.empty());

  chooser.answers = {good};
  ASSERT_TRUE(window->load());
  ASSERT_EQ(backend.sent.size(), 1u) << "only the mix is sent";
  // Loading sends the file's first kMixDumpLength bytes, re-headed for the edit buffer, and state
  // holds that same message.
  EXPECT_EQ(backend.sent[0], files::mixForEditBuffer(text->substr(0, kMixDumpLength)));
  EXPECT_EQ(state.currentMixDump, backend.sent[0]);
  EXPECT_TRUE(window->writeButton()->isEnabled());
}

}  // namespace
}  // namespace vantor
