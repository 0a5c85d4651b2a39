/*
 * Checks how the virtual instrument keeps mix state. Pot edits addressed by function, page and pot
 * change exactly one header or channel field of the mix edit buffer. The edit buffer, dumped and
 * retargeted, lands in another user slot without touching the slot it was loaded from. Selecting a
 * mix loads each channel's program and the effects channel's effects. The factory mixes have
 * distinct names. Each test builds its own VirtualInstrument, so no state carries over between
 * tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/mix.h"
#include "virtual_fixtures.h"

namespace vantor::midi {
namespace {

using test::edit;
using test::mixOf;
using test::onlyReply;

TEST(VirtualInstrumentMix, EveryMixEditLandsInItsField) {
  VirtualInstrument qs;
  for (const MixField& f : mixHeaderFields()) {
    if (!f.address.valid()) continue;
    SCOPED_TRACE(std::string(f.name));
    MixRecord expected = mixOf(qs.mixEditBuffer());
    // otherValue picks a value that differs from the current one; an unchanged value would let the
    // comparison pass even if the edit were dropped.
    const int value = test::otherValue(f, f.get(expected));
    f.set(expected, value);
    // Header fields are sent with channel 9 and the expectation still holds, which shows that the
    // channel does not matter for header addresses.
    qs.handle(edit(1, f.address.function, 0, f.address.page, 9, f.address.pot, value));
    EXPECT_EQ(mixOf(qs.mixEditBuffer()), expected);
  }
  // The first, a middle and the last of the 16 channels.
  for (int channel : {0, 6, 15}) {
    for (const MixChannelField& f : mixChannelFields()) {
      if (!f.address.valid()) continue;
      SCOPED_TRACE(testing::Message() << f.name << " of channel " << channel);
      // expected is read again from the buffer on each pass, so earlier edits are already part of
      // it and only the new field may differ.
      MixRecord expected = mixOf(qs.mixEditBuffer());
      const int value = test::otherValue(f, f.get(expected.Channel[channel]));
      f.set(expected.Channel[channel], value);
      qs.handle(edit(1, f.address.function, 0, f.address.page, channel, f.address.pot, value));
      EXPECT_EQ(mixOf(qs.mixEditBuffer()), expected);
    }
  }
}

TEST(VirtualInstrumentMix, AMixEditWrittenToAUserSlotIsFetchedBack) {
  VirtualInstrument qs;
  qs.handle(modeSelectMessage(1));
  test::sendAll(qs, programSelectMessages(0, 12, 0));
  const MixChannelField* volume = findMixChannelField("Volume");
  ASSERT_NE(volume, nullptr);
  const int value = test::otherValue(mixOf(qs.userMix(12)).Channel[3].Volume, volume->min, volume->max);
  qs.handle(edit(1, volume->address.function, 0, volume->address.page, 3, volume->address.pot, value));
  // Request number 100 returns the edit buffer itself, while 12 and 30 name user slots.
  const SysexString buffer = onlyReply(qs, requestMessage(op::MixRequest, 100));
  // Retarget rewrites the dump's opcode and number, so the buffer is stored into user slot 30.
  qs.handle(Retarget(buffer, op::MixDump, 30));
  EXPECT_EQ(mixOf(onlyReply(qs, requestMessage(op::MixRequest, 30))).Channel[3].Volume, value);
  // Slot 12, which the buffer was loaded from, keeps its old volume: edits stay in the buffer
  // until it is written somewhere.
  EXPECT_NE(mixOf(onlyReply(qs, requestMessage(op::MixRequest, 12))).Channel[3].Volume, value);
}

TEST(VirtualInstrumentMix, SelectingAMixLoadsTheProgramsOfItsChannels) {
  VirtualInstrument qs;
  qs.handle(modeSelectMessage(1));
  test::sendAll(qs, programSelectMessages(0, 4, 0));
  const MixRecord mix = mixOf(qs.userMix(4));
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    const MixChannel& ch = mix.Channel[c];
    // Bank 0 means a user program; any other bank is looked up among the presets.
    const SysexString expected = ch.Bank == 0 ? qs.userProgram(ch.Program) : qs.presetProgram(ch.Bank, ch.Program);
    // Edit program requests are numbered from 1 per channel, hence c + 1.
    const SysexString reply = onlyReply(qs, requestMessage(op::EditProgramRequest, c + 1));
    // The first 7 bytes are the head (F0 through opcode and number), which differ between a slot
    // dump and an edit dump, so only the bodies are compared.
    EXPECT_EQ(reply.substr(7), expected.substr(7));
  }
  // The mix's effects are those of the program on its effects channel.
  const MixChannel& fx = mix.Channel[mix.FxChannel];
  // userEffects is indexed by user slot, so the effects channel must use a user program for the
  // next comparison to mean anything.
  ASSERT_EQ(fx.Bank, 0);
  EXPECT_EQ(onlyReply(qs, requestMessage(op::EditEffectsRequest, 1)).substr(7),
            qs.userEffects(fx.Program).substr(7));
}

TEST(VirtualInstrumentMix, FactoryMixesAreNamedAndDiffer) {
  VirtualInstrument qs;
  std::set<std::string> names;
  std::set<int> playing;
  for (int n = 0; n < VirtualInstrument::kUserMixes; ++n) {
    const MixRecord r = mixOf(qs.userMix(n));
    names.insert(mixNameText(r));
    int on = 0;
    for (int c = 0; c < 16; ++c) on += r.Channel[c].Enable;
    playing.insert(on);
  }
  // Exactly 100 distinct names, so no two factory mixes share one.
  EXPECT_EQ(names.size(), 100u);
  // More than three different counts of enabled channels, so the mixes are not copies of one
  // template.
  EXPECT_GT(playing.size(), 3u);
  // Preset mixes carry the model family's preset mix names.
  EXPECT_EQ(Peek_Mix_Name(qs.presetMix(1, 1)), "Grandesign");
  // A VirtualInstrument built with 4 belongs to another model family and carries other preset mix
  // names.
  EXPECT_EQ(Peek_Mix_Name(VirtualInstrument(4).presetMix(1, 1)), "RAM Dreams");
}

}  // namespace
}  // namespace vantor::midi
