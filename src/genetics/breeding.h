#pragma once
// Program breeding: children made from two parent programs by one of three
// rules, each limited to legal values; one parameter written into a list of
// programs at once; the texts of kept children as a bank or a library. Works
// on its own records only: the current program is never touched.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/names/model_tables.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor::genetics {

inline constexpr int kChildren = 128;      // children of one run
inline constexpr int kBankPrograms = 128;  // programs of a bank file

enum class BreedRule {
  Mix = 0,     // each gene Mom's or Dad's, a fresh pick per gene
  Morph = 1,   // child j lies j/127 of the way from Mom to Dad
  Mutate = 2,  // each gene drawn between Mom's and Dad's values, a fresh draw per gene
};

struct BreedOptions {
  std::array<bool, kSoundCount> excludeSound{};  // "Exclude Sound n": copied whole from Mom
  bool chaosGene = false;         // one extra gene per sound drawn between the parents
  bool protectMomsVoice = false;  // every bred sound keeps Mom's waves
  bool breedMomsEnabled = false;  // sounds Mom has disabled are copied from Mom
  bool daddyIsAlcoholic = false;  // off: bred keyboard sounds get semitone and detune 0
};

// The uniform generator of the breeding, [0, 1). The window seeds it from the
// clock; tests give a fixed seed.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
  static std::uint64_t clockSeed();
  double uniform();

 private:
  std::mt19937_64 engine_;
};

// Whether sound k of the children is copied from Mom instead of bred.
bool copiedFromMom(const ProgramRecord& mom, int sound, const BreedOptions& options);

// Why the parents cannot breed (a bred sound is a drum sound in one parent and
// a keyboard sound in the other), or nothing.
std::optional<std::string> parentsMismatch(const ProgramRecord& mom, const ProgramRecord& dad,
                                           const BreedOptions& options);

// Child `index` (0..127) of a run, before limiting: Mom's program with every
// bred sound k made from Mom's and Dad's sound k, and the name from theirs.
ProgramRecord breedChild(BreedRule rule, const ProgramRecord& mom, const ProgramRecord& dad, int index,
                         const BreedOptions& options, RandomSource& random);

// The child limiter: bred keyboard sounds keep wave groups up to 24, Mom's
// waves with "Protect Mom's Voice", semitone and detune 0 unless "Daddy is an
// alcoholic"; then every field as the range guard keeps it.
void Fix_Kid(ProgramRecord& child, const ProgramRecord& mom, const BreedOptions& options,
             const WaveCounts& counts);

// A program in a list of the window: its ten-character name and its 408-byte dump.
struct ListedProgram {
  std::string name;
  SysexString dump;
};

// The edit program dump of a record: F0 00 00 0E 0E 02 00, 400 bytes, F7.
SysexString editDumpOf(ProgramRecord& record, int qsModel);
ListedProgram listed(ProgramRecord& record, int qsModel);

// A record read from a list: a framed 408-byte program dump, or nothing.
std::optional<ProgramRecord> programOf(const SysexString& dump);

struct BreedRun {
  std::vector<ListedProgram> children;
  std::string error;  // set when nothing was bred
};

// The 128 children of Mom and Dad (dumps as the lists hold them).
BreedRun breed(BreedRule rule, const SysexString& mom, const SysexString& dad, const BreedOptions& options,
               const WaveCounts& counts, int qsModel, RandomSource& random);

// "Do": every mother with gene `field` of each sound not excluded set to
// `value` (put into the gene's range), her name kept, limited; a mother with a
// drum sound passes unchanged. A damaged mother is left out and counted.
struct ChangeRun {
  std::vector<ListedProgram> children;
  int skipped = 0;
};
ChangeRun changeParameter(const std::vector<ListedProgram>& mothers, const SoundField& field, int value,
                          const BreedOptions& options, const WaveCounts& counts, int qsModel);

// A listed program under a new name (padded or cut to ten characters), limited.
std::optional<ListedProgram> renamed(const ListedProgram& program, std::string_view name,
                                     const WaveCounts& counts, int qsModel);

// The library text of a list: each record re-headed as user program n.
SysexString libraryText(const std::vector<ListedProgram>& programs);
// The entries a bank of a list needs after the list: initial programs up to
// 128 (none when the list holds 128 or more).
std::vector<ListedProgram> bankPadding(std::size_t listSize, int qsModel);
// The bank text of the first 128 programs of a list that holds at least 128;
// nothing when there are fewer or one is damaged.
std::optional<SysexString> bankText(const std::vector<ListedProgram>& programs);

// The range guard's wave counts from the selected model's tables (which must
// outlive the result).
WaveCounts waveCountsOf(const names::ModelTables& tables);

}  // namespace vantor::genetics
