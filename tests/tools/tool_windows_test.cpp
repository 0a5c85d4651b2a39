// The playing tools' windows: the bytes a click, a drag, a slider or a key
// sends, and that no note is left hanging when a window loses the keyboard or
// the pointer.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "midi/loopback_backend.h"
#include "midi/midi_host.h"

#include <array>
#include <vector>

#include "editors/program/controls/gui_app.h"
#include "library/file_io.h"
#include "midi/scheduler.h"
#include "support/temp_home.h"
#include "tools/controllers_window.h"
#include "tools/dm_editor_window.h"
#include "tools/drum_calibration_window.h"
#include "tools/joystick_window.h"
#include "tools/keyboard_player.h"
#include "tools/mouse_piano_window.h"

namespace vantor::tools {
namespace {

using Message = std::array<int, 3>;

// Member order matters here. home comes before context, which reads its path, and clock comes
// before host. host is declared after context, so its address is stored in the constructor body.
// The loopback backend is built with empty port lists.
struct ToolWindowFixture : ::testing::Test {
  ToolWindowFixture() {
    test::ensureGuiApp();
    context.host = &host;
  }
  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  AppContext context{state, home.path(), &clock};
  midi::LoopbackBackend ports{{}, {}};
  midi::MidiHost host{ports, clock, state};
  std::vector<Message> sent;
  // Each window under test sends through this recorder, so sent holds the exact status and data
  // bytes in order.
  ShortSender recorder() {
    return [this](int s, int a, int b) { sent.push_back({s, a, b}); };
  }
};

// The default base 36 makes key 0 note C1. Channel button 9 is shown as channel 10 and gives
// status 0x99. The drag to key 4 adds note 40, and the release ends 36 and then 40 with velocity-0
// note-ons.
TEST_F(ToolWindowFixture, MousePianoClickAndDragSendOnThePlayChannelAndTheReleaseEndsEveryNote) {
  MousePianoWindow piano(context, recorder());
  piano.resize(700, 200);
  piano.show();
  PianoKeyboard* keys = piano.keyboard();
  ASSERT_EQ(state.pianoBase, 36);
  QTest::mouseClick(piano.channelButton(9), Qt::LeftButton);
  EXPECT_EQ(piano.windowTitle(), "Keyboard - Transmitting Channel: 10");
  const QPoint key0 = keys->keyRect(0).center() + QPoint(0, keys->height() / 3);
  const QPoint key4 = keys->keyRect(4).center() + QPoint(0, keys->height() / 3);
  QTest::mousePress(keys, Qt::LeftButton, {}, key0);
  EXPECT_EQ(piano.velocityLabel()->text(), "C1");
  EXPECT_TRUE(keys->isDown(0));
  // A real drag: the event's own button is NoButton while LeftButton is held in the button state.
  QMouseEvent move(QEvent::MouseMove, QPointF(key4), QPointF(keys->mapToGlobal(key4)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(keys, &move);
  QTest::mouseRelease(keys, Qt::LeftButton, {}, key4);
  EXPECT_EQ(sent, (std::vector<Message>{{0x99, 36, 100}, {0x99, 40, 100}, {0x99, 36, 0}, {0x99, 40, 0}}));
  EXPECT_FALSE(keys->isDown(0));

  // Hiding the window while the button is held ends the note.
  sent.clear();
  // The sliders write straight into state: velocity 70 is used by the next note, and octave 0 sets
  // pianoBase to 0. Hiding the window with the button down sends the note-off at once.
  piano.velocitySlider()->setValue(70);
  EXPECT_EQ(state.playVelocity, 70);
  QTest::mousePress(keys, Qt::LeftButton, {}, key0);
  piano.hide();
  EXPECT_EQ(sent, (std::vector<Message>{{0x99, 36, 70}, {0x99, 36, 0}}));
  piano.octaveSlider()->setValue(0);
  EXPECT_EQ(state.pianoBase, 0);
}

// The sliders stay disabled until a global dump is present and assignmentsChanged is called.
// Slider 1 then uses ControllerB, here 2, on transmit channel 2, so 64 is sent as 0xB2 2 64.
TEST_F(ToolWindowFixture, ControllerSlidersWaitForTheAssignmentsThenSendTheirControllers) {
  ControllersWindow window(context, recorder());
  EXPECT_FALSE(window.slider(1)->isEnabled());
  state.currentGlobalDump = "known";
  state.global.ControllerB = 2;
  state.settings.transmitChannel = 2;
  window.assignmentsChanged();
  ASSERT_TRUE(window.slider(1)->isEnabled());
  window.slider(1)->setValue(64);
  EXPECT_EQ(sent, (std::vector<Message>{{0xB2, 2, 64}}));
  EXPECT_EQ(window.valueBox(1)->text(), "64");
  EXPECT_EQ(window.slider(1)->toolTip(), "Controller: 2");
  // The value box cycles minimum, middle, maximum, minimum, sending each time.
  sent.clear();
  // Setting 0 first makes the three clicks start from the minimum: 63, then 127, then 0.
  window.slider(1)->setValue(0);
  sent.clear();
  for (int i = 0; i < 3; ++i) QTest::mouseClick(window.valueBox(1), Qt::LeftButton);
  EXPECT_EQ(sent, (std::vector<Message>{{0xB2, 2, 63}, {0xB2, 2, 127}, {0xB2, 2, 0}}));
  // controllerNumber clamps the stored assignment to 0..127, so 300 reads as 127.
  state.global.ControllerA = 300;  // out of range: clamped
  EXPECT_EQ(window.controllerNumber(0), 127);
}

class FakeController : public GameControllerSource {
 public:
  bool present() const override { return true; }
  const char* name() const override { return "Fake stick"; }
  AxisRanges ranges() const override { return range; }
  void setEnabled(bool on) override { on_ = on; }
  bool enabled() const override { return on_; }
  void down(int b) { events_.buttonDown(b); }
  void up() { events_.buttonUp(); }
  void move(int x, int y) { events_.move(x, y); }
  // Each axis spans 0..1270, ten units per controller step.
  AxisRanges range{0, 1270, 0, 1270};

 private:
  bool on_ = false;
};

// Play channel 1 gives status 0xB1. Opening the window writes the joystick names file from the
// built-in list. A press at the pad's top edge sends 127 on controller 10, and with auto reset
// checked the release sends 0.
TEST_F(ToolWindowFixture, JoystickPadStickAndSlidersSendOnThePlayChannel) {
  FakeController stick;
  state.settings.playChannel = 1;
  JoystickWindow window(context, recorder(), &stick);
  window.show();
  EXPECT_TRUE(std::filesystem::exists(home.file(kJoystickNamesFile)));  // written from the list
  EXPECT_EQ(window.assignment(0)->text(), " LM: 10:Panpot");
  EXPECT_EQ(window.assignment(1)->text(), " RM: 7:Main Volume");
  window.autoReset()->setChecked(true);
  JoystickPad* pad = window.pad();
  pad->resize(128, 128);
  QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(60, 0));
  QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(60, 0));
  EXPECT_EQ(sent, (std::vector<Message>{{0xB1, 10, 127}, {0xB1, 10, 0}}));

  sent.clear();
  // The checkbox turns the source on. With button 1 held, moving to the right end and the top
  // sends controller 7 and then 10 at 127; releasing the button sends zeros to 10 and then 7.
  window.enableJoystick()->setChecked(true);
  EXPECT_TRUE(stick.enabled());
  stick.move(600, 600);  // no button held: ignored
  stick.down(1);
  stick.move(1270, 0);
  EXPECT_EQ(sent, (std::vector<Message>{{0xB1, 7, 127}, {0xB1, 10, 127}}));
  sent.clear();
  stick.up();
  EXPECT_EQ(sent, (std::vector<Message>{{0xB1, 10, 0}, {0xB1, 7, 0}}));

  // A stick whose travel is too short for a step ignores its moves.
  sent.clear();
  // The range is set while the stick is off and read again when it is re-enabled, so the zero
  // travel takes effect and the move is dropped.
  window.enableJoystick()->setChecked(false);
  stick.range = AxisRanges{0, 0, 0, 0};
  window.enableJoystick()->setChecked(true);
  stick.down(1);
  stick.move(0, 0);
  EXPECT_TRUE(sent.empty());

  // Pitch bend returns to the middle on release; aftertouch to 0.
  QSlider* bend = window.pitchBend();
  // Pitch bend goes out with the slider value as the high byte after a 0 low byte. Letting go of
  // the slider sends 64 and puts the slider back there.
  bend->setSliderDown(true);
  bend->setSliderPosition(100);
  bend->setSliderDown(false);
  EXPECT_EQ(sent, (std::vector<Message>{{0xE1, 0, 100}, {0xE1, 0, 64}}));
  EXPECT_EQ(bend->value(), 64);
  sent.clear();
  window.controllerSlider(0)->setValue(0);
  // Clicking the value label steps slider 0 on controller 10, and only the step to the middle
  // value 63 is expected.
  QTest::mouseClick(window.valueLabel(0), Qt::LeftButton);
  EXPECT_EQ(sent, (std::vector<Message>{{0xB1, 10, 63}}));
  window.hide();
}

// Pads 2 and 5 share note 38, so one hit at velocity 90 moves both meters and leaves pad 0 at 0.
// While the window is shown the host sends controller input to it. A hit with velocity 0 changes
// nothing, and a click on any meter clears them all.
TEST_F(ToolWindowFixture, DrumCalibrationShowsHitsAndKeepsPadsInRange) {
  DrumPads pads;
  pads[2].note = 38;
  pads[5].note = 38;
  DrumCalibrationWindow window(context, pads, recorder());
  window.show();
  EXPECT_EQ(host.controllerRoute(), midi::ControllerRoute::DrumCalibration);
  window.Calib(38, 90);
  EXPECT_EQ(window.statusPanel()->text(), " Note No. 38 - D1. Velocity - 90");
  EXPECT_EQ(window.meter(2)->value(), 90);
  EXPECT_EQ(window.meter(5)->value(), 90);
  EXPECT_EQ(window.velocityPanel(5)->text(), "90");
  EXPECT_EQ(window.meter(0)->value(), 0);
  window.Calib(38, 0);  // velocity 0: ignored
  EXPECT_EQ(window.meter(2)->value(), 90);
  QTest::mouseClick(window.meter(0), Qt::LeftButton);
  EXPECT_EQ(window.meter(2)->value(), 0);

  // Typing "200" is clamped to 127 in both the box and pads[1], and it sounds nothing.
  QLineEdit* note = window.noteBox(1);
  note->clear();
  QTest::keyClicks(note, "200");
  EXPECT_EQ(note->text(), "127");
  EXPECT_EQ(pads[1].note, 127);
  EXPECT_TRUE(sent.empty());  // typing a number plays nothing

  // Choices past the 16 single channels apply to every pad; 16+9 sets channel 9, shown as "Ch 10",
  // on each one.
  window.chooseChannel(0, 16 + 9);  // "All=10"
  for (int p = 0; p < kDrumPadCount; ++p) {
    EXPECT_EQ(pads[p].channel, 9);
    EXPECT_EQ(window.channelLabel(p)->text(), "Ch 10");
  }
  // Choosing a note plays it on pad 3's channel 9 as 0x99 40 100. The note-off 0x89 has been sent
  // by the time the clock advances 1000 ms.
  window.chooseNote(3, 40);
  EXPECT_EQ(sent, (std::vector<Message>{{0x99, 40, 100}}));
  clock.advance(Millis(1000));
  EXPECT_EQ(sent.back(), (Message{0x89, 40, 0}));
  // Hiding releases the controller route and saves the kit, which reads back equal to pads.
  window.hide();
  EXPECT_EQ(host.controllerRoute(), midi::ControllerRoute::None);
  DrumPads back;
  ASSERT_TRUE(ReadDK(home.file(kDrumKitFile), back));
  EXPECT_EQ(back, pads);
}

// Keeps what the DM editor sends on its own output.
class DmBackend : public midi::MidiBackend {
 public:
  std::vector<std::string> outputNames() override { return {"DM out"}; }
  std::vector<std::string> inputNames() override { return {"DM in"}; }
  // Every output opened here appends to the same sent vector.
  std::unique_ptr<midi::MidiOutPort> openOutput(int) override { return std::make_unique<Out>(sent); }
  std::unique_ptr<midi::MidiInPort> openInput(int, midi::MidiReceiver receiver) override {
    // The receiver is kept so the test can call it as if bytes arrived on the DM input; the
    // returned port does nothing.
    input = std::move(receiver);
    return std::make_unique<midi::MidiInPort>();
  }
  std::vector<SysexString> sent;
  midi::MidiReceiver input;

 private:
  struct Out : midi::MidiOutPort {
    explicit Out(std::vector<SysexString>& log) : log_(log) {}
    void send(const SysexString& m) override { log_.push_back(m); }
    std::vector<SysexString>& log_;
  };
};

// Builds a dump of the given size under the head used for trigger setup requests. Bytes 7 to
// size-3 are set to 10, and the byte before the closing 0xF7 stays 0. For 69 bytes that is data at
// 7..66 with the checksum slot at 67.
SysexString dmDump(std::size_t size) {
  SysexString m(size, '\0');
  const SysexString head = bytes({0xF0, 0x00, 0x00, 0x0E, 19, 0, 0x45});
  m.replace(0, head.size(), head);
  for (std::size_t i = 7; i + 2 < size; ++i) m[i] = 10;
  m.back() = static_cast<char>(0xF7);
  return m;
}

// Opening the DM output sends the 40-byte text message once. Send Setup stays disabled until a
// setup dump of the right length arrives, and a 100-byte dump is ignored.
TEST_F(ToolWindowFixture, DmEditorEditsTheReceivedSetupAndSendsItWithItsChecksum) {
  DmBackend backend;
  context.backend = &backend;
  DrumPads pads;
  DmEditorWindow editor(context, pads, recorder(), {});
  ASSERT_EQ(backend.sent.size(), 1u);  // the text message on opening the output
  EXPECT_EQ(backend.sent[0].size(), 40u);
  EXPECT_FALSE(editor.button("Send Setup")->isEnabled());

  editor.DM_Received(dmDump(100));  // another length: nothing changes
  EXPECT_FALSE(editor.button("Send Setup")->isEnabled());
  editor.DM_Received(dmDump(kTriggerSetupDumpSize));
  ASSERT_TRUE(editor.button("Send Setup")->isEnabled());
  EXPECT_EQ(editor.valuePanel(2, 0)->text(), "10");

  // With auto send on, moving the slider sends the whole 69-byte setup. Trigger 3's first field is
  // byte 9, now 50. The checksum is 59 × 10 + 50 = 640, and 640 & 0x7F = 0.
  TriggerWindow* trigger = editor.openTrigger(2);
  ASSERT_NE(trigger, nullptr);
  trigger->autoSend()->setChecked(true);
  trigger->slider(0)->setValue(50);
  ASSERT_EQ(backend.sent.size(), 2u);
  const SysexString& setup = backend.sent.back();
  ASSERT_EQ(setup.size(), 69u);
  EXPECT_EQ(static_cast<unsigned char>(setup[9]), 50);
  EXPECT_EQ(static_cast<unsigned char>(setup[67]), (59 * 10 + 50) & 0x7F);
  EXPECT_EQ(editor.valuePanel(2, 0)->text(), "50");

  // A drumset: its notes show and "Apply to VANTOR" gives them to the pads.
  SysexString drums = dmDump(kDrumsetDumpSize);
  drums[24] = 2;  // trigger 1: note 38
  editor.DM_Received(drums);
  EXPECT_EQ(editor.notePanel(0)->text(), "D1");
  editor.applyToVantor();
  EXPECT_EQ(pads[0].note, 38);

  // Without the "VANTOR " box the editor listens on its own input.
  editor.useEditorInput()->click();
  ASSERT_TRUE(backend.input);
  SysexString other = dmDump(kTriggerSetupDumpSize);
  other[7] = 99;
  backend.input(other);
  backend.input(bytes({0xF8}));  // timing clock: dropped
  clock.advance(Millis(1));
  EXPECT_EQ(editor.valuePanel(0, 0)->text(), "99");
  editor.close();
}

// The player has only the send hook and empty status, channel and window hooks. installNotePlayer
// routes the window's keys into note playing.
TEST_F(ToolWindowFixture, TheKeyboardPlayerPlaysInAnInstalledWindowAndTypesNothing) {
  DrumPads pads;
  NotePlayer player(state, pads, NotePlayer::Hooks{recorder(), {}, {}, {}});
  KeyboardPlayer keyboard(player);
  QWidget window;
  auto* box = new QLineEdit(&window);
  auto* button = new QPushButton("x", &window);
  installNotePlayer(&window);
  window.show();
  button->setFocus();
  state.pianoBase = 60;
  // A press, a second press without release and an auto-repeat still give one note-on, and the
  // release gives one note-off.
  QTest::keyPress(button, Qt::Key_X);
  QTest::keyPress(button, Qt::Key_X, Qt::NoModifier, -1);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", true);
  QApplication::sendEvent(button, &repeat);
  QTest::keyRelease(button, Qt::Key_X);
  EXPECT_EQ(sent, (std::vector<Message>{{0x90, 60, 100}, {0x80, 60, 0}}));

  // A text box keeps its typing.
  sent.clear();
  // Keys typed into a line edit stay text and play nothing.
  box->setFocus();
  QTest::keyClicks(box, "xd");
  EXPECT_EQ(box->text(), "xd");
  EXPECT_TRUE(sent.empty());

  // Losing the window while a key is held ends the note.
  QTest::keyPress(button, Qt::Key_D);
  window.hide();
  EXPECT_EQ(sent, (std::vector<Message>{{0x90, 61, 100}, {0x80, 61, 0}}));

  // Keypad plus changes the velocity; a window without the player sees its keys.
  QTest::keyClick(button, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(state.playVelocity, 105);
  QWidget other;
  auto* otherBox = new QPushButton("y", &other);
  sent.clear();
  QTest::keyClick(otherBox, Qt::Key_X);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace vantor::tools
