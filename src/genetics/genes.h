#pragma once
// The genes of a sound: one gene per row of the program record's field
// tables. A keyboard sound's genes are the rows of keyboardFields() that carry
// an edit address (DrumMode first, as the parameter list shows it); a drum
// sound's genes are every drumFields() row of each of its ten drums and its
// Enabled row. Captions and value ranges come with the rows.

#include <string_view>
#include <vector>

#include "model/program.h"

namespace vantor::genetics {

// The parameter list of "Change Mom's Parameter": every addressed keyboard
// row, DrumMode (gene 0), WaveGroup (1) and WaveNumber (2) included.
const std::vector<const SoundField*>& parameterGenes();

// The list text of a keyboard row ("Level" for Volume); empty for a row
// without one.
std::string_view geneCaption(const SoundField& field);

// Whether "Do" may write the gene: not the mode and not the voice (genes 0..2).
bool changeable(const SoundField& field);

// The legal range of a keyboard row as the range guard keeps it.
struct GeneRange {
  int min = 0;
  int max = 0;
};
GeneRange geneRange(const SoundField& field);

// One gene of a sound: a keyboard row, or a drum row of drum `drum`.
class Gene {
 public:
  static Gene keyboard(const SoundField& field) { return Gene(&field, nullptr, 0); }
  static Gene drum(const DrumField& field, int drum) { return Gene(nullptr, &field, drum); }

  int get(const SoundRecord& s) const;
  void set(SoundRecord& s, int value) const;
  const SoundField* keyboardField() const { return sound_; }
  const DrumField* drumField() const { return drum_; }

 private:
  Gene(const SoundField* s, const DrumField* d, int drum) : sound_(s), drum_(d), drumIndex_(drum) {}
  const SoundField* sound_;
  const DrumField* drum_;
  int drumIndex_;
};

// The genes bred for a keyboard sound (every addressed row but DrumMode) and
// for a drum sound (the ten drums' rows, then Enabled).
const std::vector<Gene>& keyboardGenes();
const std::vector<Gene>& drumGenes();

}  // namespace vantor::genetics
