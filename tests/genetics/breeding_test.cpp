// Breeding: every child of every rule and option is a legal program; the
// rules do what their captions say; excluded and disabled sounds come from Mom
// whole; the parameter tool, renaming and the bank and library texts.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "genetics/breeding.h"
#include "genetics/genes.h"
#include "library/dump_records.h"

namespace vantor::genetics {
namespace {

const names::ModelTables& tables() {
  // Loaded once for model 0 with a default NameFileReader and shared by all tests.
  static const names::ModelTables t = names::ModelTables::load(0, names::ModelTables::NameFileReader{});
  return t;
}
const WaveCounts& counts() {
  // Wave counts per group, derived once from those tables and passed to the range guard and to
  // breed.
  static const WaveCounts c = waveCountsOf(tables());
  return c;
}

// A legal program of random content; the sounds in `drumSounds` are drum sounds.
ProgramRecord randomProgram(std::uint32_t seed, std::array<bool, 4> drumSounds = {}) {
  std::mt19937 rng(seed);
  std::array<std::uint8_t, kProgramBlockLength> block{};
  // Fills the program block from the seeded generator, so each seed always gives the same program.
  for (auto& b : block) b = static_cast<std::uint8_t>(rng());
  ProgramRecord r;
  unpackProgramBlock(r, block);
  // Sets each sound's kind and enables it; Mom and Dad must share a kind per sound for breeding to
  // proceed.
  for (int k = 0; k < kSoundCount; ++k) {
    r.Sound[k].DrumMode = drumSounds[k] ? 1 : 0;
    r.Sound[k].Enabled = 1;
  }
  // Limit_Prog pulls every field into its legal range.
  Limit_Prog(r, counts());
  ProgramRecord canonical;
  // A round trip through an edit dump, so the result equals what decoding a child's dump gives and
  // record comparisons are exact.
  EXPECT_TRUE(Unpack_Prog(canonical, editDumpOf(r, 0)));
  return canonical;
}

SysexString dumpOf(ProgramRecord r) { return editDumpOf(r, 0); }

ProgramRecord recordOf(const ListedProgram& p) {
  auto r = programOf(p.dump);
  EXPECT_TRUE(r.has_value()) << "a child is a framed 408-byte program dump";
  // An empty record on failure keeps the test going after the reported error.
  return r.value_or(ProgramRecord{});
}

// Every field of every sound within the range the range guard keeps, and the
// guard changes nothing.
void expectLegal(const ProgramRecord& r, const std::string& what) {
  ProgramRecord limited = r;
  // A legal record is a fixed point of Limit_Prog.
  Limit_Prog(limited, counts());
  EXPECT_EQ(limited, r) << what;
  for (auto c : r.Name) EXPECT_TRUE(c >= 0 && c <= kMaxNameCode) << what;
  for (const auto& s : r.Sound) {
    if (s.DrumMode != 0) {
      for (const auto& d : s.Drum)
        for (const auto& f : drumFields())
          EXPECT_TRUE(f.get(d) >= f.min && f.get(d) <= f.max) << what << " " << f.name << " " << f.get(d);
      continue;
    }
    for (const SoundField* f : parameterGenes()) {
      const GeneRange range = geneRange(*f);
      EXPECT_TRUE(f->get(s) >= range.min && f->get(s) <= range.max) << what << " " << f->name << " " << f->get(s);
    }
    // The wave must fall inside its group's list; a group without a list allows only wave 0, hence
    // max(1, ...).
    EXPECT_LT(s.WaveNumber, std::max(1, tables().waveCount(s.WaveGroup))) << what;
  }
}

TEST(BreedingProperty, EveryChildOfEveryRuleAndOptionIsLegal) {
  // Layouts cycle by seed % 3: seed 3 gives none, seed 1 gives sound 3 as a drum, and seed 2 gives
  // all drums. Mom and Dad share a layout, so breed never refuses them.
  const std::array<std::array<bool, 4>, 3> drumLayouts = {{{}, {false, false, true, false}, {true, true, true, true}}};
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    const auto layout = drumLayouts[seed % drumLayouts.size()];
    const SysexString mom = dumpOf(randomProgram(seed * 2, layout));
    const SysexString dad = dumpOf(randomProgram(seed * 2 + 1, layout));
    for (int rule = 0; rule < 3; ++rule) {
      // The five bits of flags switch five options, covering all 32 combinations.
      for (int flags = 0; flags < 32; ++flags) {
        BreedOptions o;
        o.chaosGene = flags & 1;
        o.protectMomsVoice = flags & 2;
        o.breedMomsEnabled = flags & 4;
        o.daddyIsAlcoholic = flags & 8;
        // The excluded sound moves with the seed, as seed % 4.
        o.excludeSound[seed % 4] = flags & 16;
        // A distinct seed for each seed and flags pair keeps runs independent yet repeatable.
        RandomSource random(seed * 100 + static_cast<std::uint64_t>(flags));
        const BreedRun run = breed(static_cast<BreedRule>(rule), mom, dad, o, counts(), 0, random);
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_EQ(run.children.size(), 128u);
        // Checks every seventh child (0, 7, ..., 126), which is 19 of the 128.
        for (std::size_t j = 0; j < run.children.size(); j += 7) {
          const auto& child = run.children[j];
          ASSERT_TRUE(files::isRecordOf(files::DumpKind::Program, child.dump));
          // Every child dump is expected to carry 0x02 at byte 5 and 0x00 at byte 6, unlike the
          // bank text below, whose byte 6 counts slots.
          EXPECT_EQ(byteAt(child.dump, 5), 0x02);
          EXPECT_EQ(byteAt(child.dump, 6), 0x00);
          const ProgramRecord r = recordOf(child);
          // The listed name is the decoded name codes.
          EXPECT_EQ(child.name, Codes_To_Name(r.Name));
          expectLegal(r, "seed " + std::to_string(seed) + " rule " + std::to_string(rule) + " flags " +
                             std::to_string(flags) + " child " + std::to_string(j));
        }
      }
    }
  }
}

TEST(BreedingProperty, ParentsOutOfRangeStillGiveLegalChildren) {
  ProgramRecord mom = randomProgram(5);
  ProgramRecord dad = randomProgram(6);
  for (auto& s : dad.Sound) {
    s.Volume = 127;  // a damaged file's values, as far as the dump's widths go
    s.FineTune = 156;
    s.Overlap = 120;
    s.WaveGroup = 63;
  }
  for (int rule = 0; rule < 3; ++rule) {
    RandomSource random(77);
    const BreedRun run = breed(static_cast<BreedRule>(rule), dumpOf(mom), dumpOf(dad), BreedOptions{}, counts(), 0, random);
    ASSERT_EQ(run.children.size(), 128u);
    // All 128 children of each rule must pass, so breed has to bring the parents' out-of-range
    // values back into range.
    for (const auto& child : run.children) expectLegal(recordOf(child), "rule " + std::to_string(rule));
  }
}

// --- the rules -------------------------------------------------------------------

TEST(BreedingRules, MixTakesEachGeneFromOneParentMutateDrawsBetween) {
  const ProgramRecord mom = randomProgram(11);
  const ProgramRecord dad = randomProgram(12);
  BreedOptions o;
  // Without this option the tuning rows come out as 0 (see VoiceAndTuningOptions), which could
  // fall outside the parents' span and break the between checks.
  o.daddyIsAlcoholic = true;
  // Mix and Mutate take turns drawing from one shared source.
  RandomSource random(3);
  int strictlyBetween = 0, fromMom = 0, fromDad = 0;
  std::set<double> fractions;  // where the drawn genes lie between the parents
  for (int j = 0; j < 128; ++j) {
    const ProgramRecord mixed = breedChild(BreedRule::Mix, mom, dad, j, o, random);
    const ProgramRecord mutated = breedChild(BreedRule::Mutate, mom, dad, j, o, random);
    for (int k = 0; k < 4; ++k) {
      for (const Gene& g : keyboardGenes()) {
        const int m = g.get(mom.Sound[k]), d = g.get(dad.Sound[k]);
        const int x = g.get(mixed.Sound[k]);
        // Mix copies each gene whole from one parent.
        EXPECT_TRUE(x == m || x == d) << g.keyboardField()->name;
        fromMom += x == m && m != d;
        fromDad += x == d && m != d;
        const int y = g.get(mutated.Sound[k]);
        // Mutate draws within the closed span of the two parents.
        EXPECT_TRUE(y >= std::min(m, d) && y <= std::max(m, d)) << g.keyboardField()->name;
        if (y != m && y != d) {
          ++strictlyBetween;
          // y differs from both parents, so m differs from d and the division is defined. Many
          // distinct fractions show a fresh draw per gene rather than one per child.
          fractions.insert(static_cast<double>(y - m) / (d - m));
        }
      }
    }
  }
  // Over 128 children times 4 sounds, each parent must supply many differing genes.
  EXPECT_GT(fromMom, 1000);
  EXPECT_GT(fromDad, 1000);
  EXPECT_GT(strictlyBetween, 1000) << "Mutate is not Mix";
  EXPECT_GT(fractions.size(), 100u) << "a fresh draw per gene";
}

TEST(BreedingRules, MorphRunsFromMomToDadSoundBySound) {
  ProgramRecord mom = randomProgram(21);
  ProgramRecord dad = randomProgram(22);
  // Worked morph: child j takes mom + floor((dad - mom) * j / 127). At j 64, sound 1 gives 20 +
  // floor(35.28) = 55, and sound 2 gives 60 + floor(-25.2) = 34.
  mom.Sound[0].Volume = 20;
  mom.Sound[1].Volume = 60;
  dad.Sound[0].Volume = 90;
  dad.Sound[1].Volume = 10;
  RandomSource random(1);
  const BreedRun run = breed(BreedRule::Morph, dumpOf(mom), dumpOf(dad), BreedOptions{}, counts(), 0, random);
  ASSERT_EQ(run.children.size(), 128u);
  EXPECT_EQ(recordOf(run.children[0]).Sound[0].Volume, 20);
  EXPECT_EQ(recordOf(run.children[0]).Sound[1].Volume, 60) << "sound 2 from sound 2";
  EXPECT_EQ(recordOf(run.children[64]).Sound[0].Volume, 55);
  EXPECT_EQ(recordOf(run.children[64]).Sound[1].Volume, 60 + static_cast<int>(std::floor(-50 * 64 / 127.0)));
  EXPECT_EQ(recordOf(run.children[127]).Sound[0].Volume, 90);
  EXPECT_EQ(recordOf(run.children[127]).Sound[1].Volume, 10);
  // The name switches from Mom's at child 0 to Dad's at child 127.
  EXPECT_EQ(recordOf(run.children[0]).Name, mom.Name);
  EXPECT_EQ(recordOf(run.children[127]).Name, dad.Name);

  // Swapped, the result is 90 + floor(-70 * 64 / 127) = 90 + floor(-35.28) = 54, not 55: floor
  // rounds toward the lower value, so Morph is not symmetric.
  std::swap(mom, dad);
  RandomSource again(1);
  const BreedRun back = breed(BreedRule::Morph, dumpOf(mom), dumpOf(dad), BreedOptions{}, counts(), 0, again);
  EXPECT_EQ(recordOf(back.children[64]).Sound[0].Volume, 54);
}

TEST(BreedingRules, ExcludedAndDisabledSoundsComeWholeFromMom) {
  // Mom's sound 2 is a drum sound, Dad's a keyboard sound: excluded, it is copied.
  ProgramRecord mom = randomProgram(31, {false, true, false, false});
  const ProgramRecord dad = randomProgram(32);
  // Sound index 2 is disabled in Mom; with breedMomsEnabled it is copied whole as well.
  mom.Sound[2].Enabled = 0;
  BreedOptions o;
  o.excludeSound[1] = true;
  o.breedMomsEnabled = true;
  for (int rule = 0; rule < 3; ++rule) {
    RandomSource random(9);
    const BreedRun run = breed(static_cast<BreedRule>(rule), dumpOf(mom), dumpOf(dad), o, counts(), 0, random);
    ASSERT_TRUE(run.error.empty()) << run.error;
    for (const auto& child : run.children) {
      const ProgramRecord r = recordOf(child);
      EXPECT_EQ(r.Sound[1], mom.Sound[1]) << "drum layout included";
      EXPECT_EQ(r.Sound[2], mom.Sound[2]);
    }
  }
}

TEST(BreedingRules, SoundsOfDifferentKindsAreRefusedWithAMessage) {
  const ProgramRecord mom = randomProgram(41);
  // Sound 4 is a drum sound only in Dad.
  const ProgramRecord dad = randomProgram(42, {false, false, false, true});
  RandomSource random(1);
  const BreedRun run = breed(BreedRule::Mix, dumpOf(mom), dumpOf(dad), BreedOptions{}, counts(), 0, random);
  EXPECT_TRUE(run.children.empty());
  EXPECT_NE(run.error.find("Sound 4"), std::string::npos) << run.error;
  BreedOptions o;
  o.excludeSound[3] = true;
  // Excluding sound 4 removes the conflict, and all 128 children come back.
  EXPECT_EQ(breed(BreedRule::Mix, dumpOf(mom), dumpOf(dad), o, counts(), 0, random).children.size(), 128u);

  SysexString damaged = dumpOf(mom);
  // A byte of 0x90 inside Mom's dump makes it unreadable; no children are made and the error names
  // Mommy.
  damaged[100] = toByte(0x90);
  const BreedRun bad = breed(BreedRule::Mix, damaged, dumpOf(dad), o, counts(), 0, random);
  EXPECT_TRUE(bad.children.empty());
  EXPECT_NE(bad.error.find("Mommy"), std::string::npos);
}

TEST(BreedingRules, VoiceAndTuningOptions) {
  ProgramRecord mom = randomProgram(51);
  ProgramRecord dad = randomProgram(52);
  for (int k = 0; k < 4; ++k) {
    // Both parents share group 30 and opposite semitones, -12 and 12.
    mom.Sound[k].WaveGroup = 30;
    dad.Sound[k].WaveGroup = 30;
    mom.Sound[k].SemiTune = -12;
    dad.Sound[k].SemiTune = 12;
  }
  struct Case {
    bool protect, alcoholic;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    BreedOptions o;
    o.protectMomsVoice = c.protect;
    o.daddyIsAlcoholic = c.alcoholic;
    RandomSource random(5);
    const BreedRun run = breed(BreedRule::Morph, dumpOf(mom), dumpOf(dad), o, counts(), 0, random);
    ASSERT_EQ(run.children.size(), 128u);
    for (int j : {0, 64, 127}) {
      const ProgramRecord r = recordOf(run.children[static_cast<std::size_t>(j)]);
      for (int k = 0; k < 4; ++k) {
        // Without protectMomsVoice the group comes out as 24 for every sound; with it, both group
        // and wave are Mom's.
        EXPECT_EQ(r.Sound[k].WaveGroup, c.protect ? 30 : 24);
        if (c.protect) {
          EXPECT_EQ(r.Sound[k].WaveNumber, mom.Sound[k].WaveNumber);
        }
        // With daddyIsAlcoholic, SemiTune morphs: j 0 gives -12, j 64 gives -12 + floor(12.09) =
        // 0, and j 127 gives 12. Without it, SemiTune and FineTune are 0.
        EXPECT_EQ(r.Sound[k].SemiTune, c.alcoholic ? -12 + static_cast<int>(std::floor(24 * j / 127.0)) : 0);
        if (!c.alcoholic) {
          EXPECT_EQ(r.Sound[k].FineTune, 0);
        }
      }
    }
  }
}

TEST(BreedingRules, ChaosGeneDrawsBetweenTheParentsEvenInMix) {
  const ProgramRecord mom = randomProgram(61);
  const ProgramRecord dad = randomProgram(62);
  BreedOptions o;
  o.chaosGene = true;
  // Keeps tuning genes bred from the parents, so the between count is not distorted by zeroed
  // tuning.
  o.daddyIsAlcoholic = true;
  RandomSource random(8);
  int between = 0;
  for (int j = 0; j < 128; ++j) {
    const ProgramRecord c = breedChild(BreedRule::Mix, mom, dad, j, o, random);
    for (int k = 0; k < 4; ++k) {
      int here = 0;
      for (const Gene& g : keyboardGenes()) {
        const int m = g.get(mom.Sound[k]), d = g.get(dad.Sound[k]), x = g.get(c.Sound[k]);
        here += x != m && x != d;
      }
      EXPECT_LE(here, 1) << "one extra gene per sound";
      between += here;
    }
  }
  // Over 512 sounds, at least 100 must carry the extra drawn gene.
  EXPECT_GT(between, 100);
}

TEST(BreedingRules, AFixedSeedBreedsTheSameChildren) {
  const SysexString mom = dumpOf(randomProgram(71));
  const SysexString dad = dumpOf(randomProgram(72));
  BreedOptions o;
  o.chaosGene = true;
  auto dumps = [&](std::uint64_t seed) {
    RandomSource random(seed);
    std::vector<SysexString> out;
    for (const auto& c : breed(BreedRule::Mutate, mom, dad, o, counts(), 0, random).children) out.push_back(c.dump);
    return out;
  };
  // The same seed gives the same dumps; another seed must change at least one.
  EXPECT_EQ(dumps(42), dumps(42));
  EXPECT_NE(dumps(42), dumps(43));
}

TEST(BreedingRules, DrumSoundsBreedDrumByDrum) {
  const ProgramRecord mom = randomProgram(81, {true, false, false, false});
  const ProgramRecord dad = randomProgram(82, {true, false, false, false});
  BreedOptions o;
  // Protecting Mom's voice keeps every drum's group and number from Mom, while levels are bred
  // between the parents.
  o.protectMomsVoice = true;
  RandomSource random(2);
  const BreedRun run = breed(BreedRule::Mutate, dumpOf(mom), dumpOf(dad), o, counts(), 0, random);
  ASSERT_EQ(run.children.size(), 128u);
  for (const auto& child : run.children) {
    const ProgramRecord r = recordOf(child);
    ASSERT_EQ(r.Sound[0].DrumMode, 1);
    for (int d = 0; d < kDrumCount; ++d) {
      EXPECT_EQ(r.Sound[0].Drum[d].DrumGroup, mom.Sound[0].Drum[d].DrumGroup);
      EXPECT_EQ(r.Sound[0].Drum[d].DrumNumber, mom.Sound[0].Drum[d].DrumNumber);
      const int m = mom.Sound[0].Drum[d].Level, x = r.Sound[0].Drum[d].Level, y = dad.Sound[0].Drum[d].Level;
      EXPECT_TRUE(x >= std::min(m, y) && x <= std::max(m, y));
    }
  }
}

// --- the parameter list and "Do" ------------------------------------------------

TEST(GeneList, OneEntryPerAddressedKeyboardRowWithItsCaptionAndRange) {
  const auto& genes = parameterGenes();
  // 121 addressed keyboard rows become genes; the first three are listed but are not changeable.
  ASSERT_EQ(genes.size(), 121u);
  for (const SoundField* f : genes) EXPECT_FALSE(geneCaption(*f).empty()) << f->name;
  EXPECT_EQ(geneCaption(*genes[0]), "Mode>Kbd");
  EXPECT_EQ(geneCaption(*genes[3]), "Level");
  EXPECT_EQ(geneCaption(*genes[31]), "ModSour 1");
  EXPECT_EQ(geneCaption(*genes[108]), "Gen Trk Input");
  EXPECT_EQ(geneCaption(*genes[120]), "Sound Enable");
  for (int g = 0; g < 3; ++g) EXPECT_FALSE(changeable(*genes[g]));
  EXPECT_TRUE(changeable(*genes[3]));
  struct Range {
    const char* name;
    int min, max;
  };
  // Ranges come from the row, including the signed SemiTune span.
  for (const Range r : {Range{"Volume", 0, 99}, Range{"SemiTune", -24, 24}, Range{"KeyMode", 0, 3},
                        Range{"Lfo[1].Wave", 0, 7}, Range{"Env[2].Delay", 0, 100}, Range{"TrackPoint[3]", 0, 100}}) {
    const GeneRange got = geneRange(*findKeyboardField(r.name));
    EXPECT_EQ(got.min, r.min) << r.name;
    EXPECT_EQ(got.max, r.max) << r.name;
  }
}

TEST(ChangeParameter, WritesEveryMotherKeepsNamesAndPassesDrumProgramsThrough) {
  std::vector<ListedProgram> mothers;
  for (std::uint32_t i = 0; i < 5; ++i) {
    // Mother 2 gets sound 4 as a drum sound.
    ProgramRecord r = randomProgram(90 + i, {false, false, false, i == 2});
    mothers.push_back(listed(r, 0));
  }
  // An unreadable mother is skipped and counted, not passed through.
  mothers.push_back({"broken", "not a dump"});
  BreedOptions o;
  o.excludeSound[1] = true;
  // Sets Volume to 50 in every sound except the excluded index 1.
  const ChangeRun run = changeParameter(mothers, *findKeyboardField("Volume"), 50, o, counts(), 0);
  ASSERT_EQ(run.children.size(), 5u);
  EXPECT_EQ(run.skipped, 1);
  for (std::size_t i = 0; i < 5; ++i) {
    // Names are kept, even for the drum program that passes through.
    EXPECT_EQ(run.children[i].name, mothers[i].name);
    if (i == 2) {
      EXPECT_EQ(run.children[i].dump, mothers[i].dump) << "a drum program passes unchanged";
      continue;
    }
    const ProgramRecord r = recordOf(run.children[i]);
    const ProgramRecord m = recordOf(mothers[i]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.Sound[k].Volume, k == 1 ? m.Sound[k].Volume : 50);
  }
  const ChangeRun high = changeParameter(mothers, *findKeyboardField("Pan"), 40, BreedOptions{}, counts(), 0);
  // Pan 40 comes out as 6, the top of its gene range.
  EXPECT_EQ(recordOf(high.children[0]).Sound[0].Pan, 6) << "limited to the gene's range";
}

// --- renaming and saving ------------------------------------------------------------

TEST(KeptPrograms, RenameBankAndLibraryTexts) {
  ProgramRecord r = randomProgram(101);
  const ListedProgram p = listed(r, 0);
  // Names are padded with spaces or cut to 10 characters.
  const auto shortName = renamed(p, "Kid", counts(), 0);
  ASSERT_TRUE(shortName);
  EXPECT_EQ(shortName->name, "Kid       ");
  EXPECT_EQ(renamed(p, "A much longer name", counts(), 0)->name, "A much lon");
  // A dump that is not a program gives no result.
  EXPECT_FALSE(renamed({"x", "junk"}, "Kid", counts(), 0));

  std::vector<ListedProgram> kept(10, p);
  // Padding fills the bank up to 128: 128 - 10 = 118 initial programs.
  const auto padding = bankPadding(kept.size(), 0);
  ASSERT_EQ(padding.size(), 118u);
  EXPECT_EQ(padding[0].name, "InitialPrg");
  EXPECT_FALSE(bankText(kept)) << "fewer than 128";
  kept.insert(kept.end(), padding.begin(), padding.end());
  const auto text = bankText(kept);
  ASSERT_TRUE(text);
  // 128 dumps of 408 bytes each make 52224 bytes.
  ASSERT_EQ(text->size(), 52224u);
  for (int n : {0, 9, 10, 127}) {
    EXPECT_EQ(byteAt(*text, 408 * n + 5), 0x00);
    // In the bank, byte 6 of dump n holds n and byte 5 holds 0.
    EXPECT_EQ(byteAt(*text, 408 * n + 6), n);
  }
  // Slot 10, the first padding entry, carries the initial program's body (bytes 7 to 407); slot 0
  // carries the kept program's.
  EXPECT_EQ(text->substr(408 * 10 + 7, 401), Init_Prog(0).substr(7));
  EXPECT_EQ(text->substr(7, 401), p.dump.substr(7));

  // At most 128 programs go into a bank.
  std::vector<ListedProgram> many(130, p);
  many[128].dump = "junk";
  // With 130 entries no padding is made, and bankText still yields 128 dumps; the junk dump at
  // index 128 does not stop the bank.
  EXPECT_TRUE(bankPadding(many.size(), 0).empty());
  const auto capped = bankText(many);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->size(), 52224u);

  const SysexString lib = libraryText(std::vector<ListedProgram>(3, p));
  // A library is the dumps one after another with no padding, numbered the same way.
  ASSERT_EQ(lib.size(), 3 * 408u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(byteAt(lib, 408 * n + 5), 0x00);
    EXPECT_EQ(byteAt(lib, 408 * n + 6), n);
  }
}

}  // namespace
}  // namespace vantor::genetics
