/*
 * Breeds, edits and packages synth programs held as program dumps. breed unpacks Mom's and Dad's
 * dumps and refuses parents whose bred sounds differ in kind. It builds kChildren children, each
 * starting as Mom and with every gene of every bred sound drawn by the chosen rule. Fix_Kid then
 * applies the protection, wave-group cap and tuning options and limits the record, and listed
 * repacks it as an edit dump with its name. Other functions change one field across many programs,
 * rename a program, and join dumps into library or bank text.
 */
#include "genetics/breeding.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "genetics/genes.h"
#include "library/dump_records.h"

namespace vantor::genetics {

namespace {

// The highest wave group a bred keyboard sound may take.
constexpr int kHighestBredWaveGroup = 24;

// A parent pick: 0 (Mom) for u up to a half, 1 (Dad) above.
int pick(RandomSource& random) { return random.uniform() <= 0.5 ? 0 : 1; }

// A value drawn between Mom's and Dad's.
int between(int mom, int dad, RandomSource& random) {
  // With Mom 20, Dad 60 and u 0.25, the result is 20 + round(10) = 30. It also works when Dad is
  // below Mom, moving downward.
  return mom + static_cast<int>(std::lround((dad - mom) * random.uniform()));
}

// Mix and Mutate each draw one random number per value, while Morph draws none and depends only on
// the child's index.
int bredValue(BreedRule rule, int mom, int dad, int index, RandomSource& random) {
  switch (rule) {
    case BreedRule::Mix: return pick(random) == 0 ? mom : dad;
    case BreedRule::Morph:
      // Index 0 gives Mom and index kChildren - 1 gives Dad exactly, with the children in between
      // spaced linearly. The floor rounds toward the lower value.
      return mom + static_cast<int>(std::floor((dad - mom) * (static_cast<double>(index) / (kChildren - 1))));
    case BreedRule::Mutate: return between(mom, dad, random);
  }
  // Reached only for a rule value outside the three cases, which then keeps Mom's value.
  return mom;
}

// Any nonzero DrumMode counts as a drum sound.
bool isDrumSound(const SoundRecord& s) { return s.DrumMode != 0; }

}  // namespace

std::uint64_t RandomSource::clockSeed() {
  // The seed is the raw tick count of the high-resolution clock, so seeds differ between runs.
  return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

double RandomSource::uniform() {
  // 53 random bits: every value a double can hold in [0, 1) at that spacing.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

bool copiedFromMom(const ProgramRecord& mom, int sound, const BreedOptions& options) {
  const auto k = static_cast<std::size_t>(sound);
  // A sound is kept from Mom when it is excluded, or when breedMomsEnabled is set and Mom's sound
  // is disabled.
  return options.excludeSound[k] || (options.breedMomsEnabled && mom.Sound[k].Enabled == 0);
}

std::optional<std::string> parentsMismatch(const ProgramRecord& mom, const ProgramRecord& dad,
                                           const BreedOptions& options) {
  for (int k = 0; k < kSoundCount; ++k) {
    // Only sounds that will be bred are compared, and the first mismatch found is reported.
    if (copiedFromMom(mom, k, options)) continue;
    const bool momDrums = isDrumSound(mom.Sound[static_cast<std::size_t>(k)]);
    if (momDrums != isDrumSound(dad.Sound[static_cast<std::size_t>(k)])) {
      return "Sound " + std::to_string(k + 1) + " is a " + (momDrums ? "drum" : "keyboard") +
             " sound in Mommy's program and a " + (momDrums ? "keyboard" : "drum") +
             " sound in Daddy's.\r\nParents breed only sounds of the same kind: choose other parents "
             "or exclude Sound " + std::to_string(k + 1) + ".";
    }
  }
  return std::nullopt;
}

ProgramRecord breedChild(BreedRule rule, const ProgramRecord& mom, const ProgramRecord& dad, int index,
                         const BreedOptions& options, RandomSource& random) {
  // Starting from a copy of Mom keeps her skipped sounds and all non-gene fields.
  ProgramRecord child = mom;
  for (int k = 0; k < kSoundCount; ++k) {
    if (copiedFromMom(mom, k, options)) continue;
    const auto s = static_cast<std::size_t>(k);
    const SoundRecord& m = mom.Sound[s];
    const SoundRecord& d = dad.Sound[s];
    SoundRecord& c = child.Sound[s];
    // The gene set follows Mom's kind. Through breed, parentsMismatch has already made sure Dad's
    // sound is the same kind.
    const auto& genes = isDrumSound(m) ? drumGenes() : keyboardGenes();
    for (const Gene& g : genes) g.set(c, bredValue(rule, g.get(m), g.get(d), index, random));
    if (options.chaosGene) {
      // One extra gene is drawn between the parents even under Mix or Morph. The min keeps the
      // index inside the list.
      const auto n = static_cast<std::size_t>(random.uniform() * static_cast<double>(genes.size()));
      const Gene& g = genes[std::min(n, genes.size() - 1)];
      g.set(c, between(g.get(m), g.get(d), random));
    }
  }
  // Name characters are bred with the same rule and index as the sounds.
  for (int i = 0; i < kNameLength; ++i)
    child.Name[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
        bredValue(rule, mom.Name[static_cast<std::size_t>(i)], dad.Name[static_cast<std::size_t>(i)], index, random));
  return child;
}

void Fix_Kid(ProgramRecord& child, const ProgramRecord& mom, const BreedOptions& options,
             const WaveCounts& counts) {
  for (int k = 0; k < kSoundCount; ++k) {
    if (copiedFromMom(mom, k, options)) continue;
    const auto s = static_cast<std::size_t>(k);
    SoundRecord& c = child.Sound[s];
    const SoundRecord& m = mom.Sound[s];
    // For drum sounds, protection restores only each drum's group and number, and the keyboard
    // fixes below are skipped.
    if (isDrumSound(c)) {
      if (options.protectMomsVoice) {
        for (std::size_t d = 0; d < c.Drum.size(); ++d) {
          c.Drum[d].DrumGroup = m.Drum[d].DrumGroup;
          c.Drum[d].DrumNumber = m.Drum[d].DrumNumber;
        }
      }
      continue;
    }
    // The cap applies first, then protection can replace it with Mom's group and wave.
    if (c.WaveGroup > kHighestBredWaveGroup) c.WaveGroup = kHighestBredWaveGroup;
    if (options.protectMomsVoice) {
      c.WaveGroup = m.WaveGroup;
      c.WaveNumber = m.WaveNumber;
    }
    // Unless daddyIsAlcoholic is set, both tunings are reset to 0.
    if (!options.daddyIsAlcoholic) {
      c.SemiTune = 0;
      c.FineTune = 0;
    }
  }
  // Limit_Prog runs last, after all option fixes, with the given wave counts.
  Limit_Prog(child, counts);
}

SysexString editDumpOf(ProgramRecord& record, int qsModel) {
  return buildDump(op::EditProgramDump, 0, Pack_Prog(record, qsModel));
}

ListedProgram listed(ProgramRecord& record, int qsModel) {
  SysexString dump = editDumpOf(record, qsModel);
  // The listed name is decoded from the record's name codes, not from the dump.
  return {Codes_To_Name(record.Name), std::move(dump)};
}

std::optional<ProgramRecord> programOf(const SysexString& dump) {
  // The dump kind is checked before unpacking, and either failure gives no record.
  if (!files::isRecordOf(files::DumpKind::Program, dump)) return std::nullopt;
  ProgramRecord r;
  if (!Unpack_Prog(r, dump)) return std::nullopt;
  return r;
}

BreedRun breed(BreedRule rule, const SysexString& momDump, const SysexString& dadDump,
               const BreedOptions& options, const WaveCounts& counts, int qsModel, RandomSource& random) {
  BreedRun run;
  const auto mom = programOf(momDump);
  const auto dad = programOf(dadDump);
  // Mom is checked first, so when both are damaged the message names Mommy.
  if (!mom || !dad) {
    run.error = std::string("The selected ") + (!mom ? "Mommy" : "Daddy") +
                " program is damaged (not a complete program dump); choose another one.";
    return run;
  }
  if (auto mismatch = parentsMismatch(*mom, *dad, options)) {
    run.error = *mismatch;
    return run;
  }
  run.children.reserve(kChildren);
  for (int j = 0; j < kChildren; ++j) {
    // Every child is bred from the same parents, and index j sets its place in a Morph.
    ProgramRecord child = breedChild(rule, *mom, *dad, j, options, random);
    Fix_Kid(child, *mom, options, counts);
    run.children.push_back(listed(child, qsModel));
  }
  return run;
}

ChangeRun changeParameter(const std::vector<ListedProgram>& mothers, const SoundField& field, int value,
                          const BreedOptions& options, const WaveCounts& counts, int qsModel) {
  ChangeRun run;
  const GeneRange range = geneRange(field);
  // The value is clamped once to the gene range, before any program is touched.
  const int v = std::clamp(value, range.min, range.max);
  for (const ListedProgram& mother : mothers) {
    auto record = programOf(mother.dump);
    // Unreadable dumps are counted and left out of the result.
    if (!record) {
      ++run.skipped;
      continue;
    }
    const bool drums = std::any_of(record->Sound.begin(), record->Sound.end(), isDrumSound);
    // Programs with any drum sound, or any program when the field is not changeable, are passed on
    // unchanged.
    if (drums || !changeable(field)) {
      run.children.push_back(mother);
      continue;
    }
    for (int k = 0; k < kSoundCount; ++k)
      if (!options.excludeSound[static_cast<std::size_t>(k)]) field.set(record->Sound[static_cast<std::size_t>(k)], v);
    Limit_Prog(*record, counts);
    run.children.push_back(listed(*record, qsModel));
  }
  return run;
}

std::optional<ListedProgram> renamed(const ListedProgram& program, std::string_view name,
                                     const WaveCounts& counts, int qsModel) {
  auto record = programOf(program.dump);
  if (!record) return std::nullopt;
  // Names longer than kNameLength are cut to that length before encoding.
  record->Name = Name_To_Codes(name.substr(0, std::min<std::size_t>(name.size(), kNameLength)));
  Limit_Prog(*record, counts);
  return listed(*record, qsModel);
}

SysexString libraryText(const std::vector<ListedProgram>& programs) {
  SysexString text;
  text.reserve(programs.size() * kProgramDumpLength);
  for (std::size_t n = 0; n < programs.size(); ++n)
    text += reheadDump(programs[n].dump, op::UserProgramDump, static_cast<int>(n % kBankPrograms));
  return text;
}

std::vector<ListedProgram> bankPadding(std::size_t listSize, int qsModel) {
  std::vector<ListedProgram> padding;
  // A list already a bank long or longer gets no padding.
  if (listSize >= static_cast<std::size_t>(kBankPrograms)) return padding;
  const ListedProgram entry{"InitialPrg", Init_Prog(qsModel)};
  padding.assign(static_cast<std::size_t>(kBankPrograms) - listSize, entry);
  return padding;
}

std::optional<SysexString> bankText(const std::vector<ListedProgram>& programs) {
  // Shorter lists give no text, and entries beyond the first kBankPrograms are not included.
  if (programs.size() < static_cast<std::size_t>(kBankPrograms)) return std::nullopt;
  std::vector<SysexString> dumps;
  dumps.reserve(kBankPrograms);
  for (int n = 0; n < kBankPrograms; ++n) dumps.push_back(programs[static_cast<std::size_t>(n)].dump);
  return files::buildBankText(files::DumpKind::Program, dumps);
}

WaveCounts waveCountsOf(const names::ModelTables& tables) {
  WaveCounts counts;
  // The lambdas capture the tables by reference, so the counts must not be used after the tables
  // are gone.
  counts.wavesInGroup = [&tables](int group) { return tables.waveCount(group); };
  counts.drumsInGroup = [&tables](int group) { return tables.drumCount(group); };
  return counts;
}

}  // namespace vantor::genetics
