#pragma once
// The sound library file (.qss, "Default.qss"): records of an 80-character
// description and a 456-character sound text, no header. The sound text is a
// sound's parameters as 152 fields of 3 characters.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {
struct SoundRecord;
}

namespace vantor::files {

inline constexpr std::size_t kSoundDescriptionSize = 80;
inline constexpr std::size_t kSoundTextSize = 456;
inline constexpr std::size_t kSoundLibraryRecordSize = kSoundDescriptionSize + kSoundTextSize;
inline constexpr std::size_t kSoundTextFieldWidth = 3;
inline constexpr std::size_t kNormalSoundFields = 121;
inline constexpr std::size_t kDrumSoundFields = 152;
inline constexpr const char* kDefaultSoundLibrary = "Default.qss";

struct SoundLibraryEntry {
  std::string description;  // as stored (80 characters from a file)
  std::string soundText;    // as stored (456 characters from a file)
};

// Every whole record of the file; a remainder shorter than a record is ignored.
std::vector<SoundLibraryEntry> readSoundLibrary(std::string_view data);
// The file text: each description padded or cut to 80, each sound text to 456.
std::string writeSoundLibrary(const std::vector<SoundLibraryEntry>& entries);

// One value as a 3-character field: decimal, minus sign when negative, left
// aligned, padded with spaces. Values outside -99..999 are held at the limit.
std::string soundTextField(int value);
// The values of the fields of `text`, 3 characters each (a short last field
// included); a field that is not a number reads as 0.
std::vector<int> soundTextValues(std::string_view text);

// The sound as text: a normal sound's 121 fields and 93 spaces, or a drum
// sound's 152 fields (456 characters either way).
std::string Sound_To_Text(const SoundRecord& sound);
// Fills `sound` from a text: the first field picks the layout (0 normal, 1
// drum); fields the text does not hold leave their values. False (nothing
// changed) for a text without a first field or with a first field other than
// 0 or 1.
bool Text_To_Sound(std::string_view text, SoundRecord& sound);

// The default keyboard sound as a sound text: 121 fields, 363 characters
// ("Initialize" of the sound pop-up, "Add New" of the sound library).
const std::string& defaultSoundText();
inline constexpr const char* kInitialSoundName = "Initial Sound";

// Writes `copied` over the entries from position `at` on; what goes past the
// end of the list is appended (a position past the end appends all).
void pasteEntries(std::vector<SoundLibraryEntry>& entries, std::size_t at,
                  const std::vector<SoundLibraryEntry>& copied);

}  // namespace vantor::files
