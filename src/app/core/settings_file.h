#pragma once
// "Vantor.ini": the editor's settings as 19 text lines ended by CR LF, kept in
// the home folder. Parsing and formatting are plain functions so that the rules
// can be checked without a window; Read_Settings / Write_Settings touch the file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "midi/settings.h"

namespace vantor {

inline constexpr const char* kSettingsFileName = "Vantor.ini";
// Only the head of the file is read; the 19 lines need far less.
inline constexpr std::size_t kSettingsReadLimit = 1000;

// The leading numeric part of a text (blanks before it skipped, an optional
// sign, digits); a text without digits reads as 0.
long leadingNumber(std::string_view text);

// Takes the settings from the bytes of a non-empty file. Lines 1 and 2 are
// kept as text; the model (line 17) is read once into `model`; a flag line that is neither "True" nor "False" leaves its flag
// as it is. Every value is checked against its range and falls back to its
// default when outside it (device positions are checked against the device
// lists at start-up).
void parseSettings(std::string_view fileBytes, EditorSettings& settings);

// The file's text: "[Vantor]" and lines 1..18 from the current values (lines 1
// and 2 from settingsLines), each ended by CR LF.
std::string formatSettings(const EditorSettings& settings);

// Fills every line of settingsLines from the fields (the two reserved lines
// stay as they are).
void syncSettingsLines(EditorSettings& settings);

// Asks the user for the model family 0..4 (the dialog QmodCh in the program).
using AskModel = std::function<int()>;

struct SettingsReadResult {
  bool firstStart = false;  // the file was missing or empty: defaults, model asked, file written
  bool written = true;      // false when the new file of a first start could not be written
  std::string error;        // why the write failed
};

// Read_Settings: reads "Vantor.ini" in `home`. A missing or empty file is a
// first start: the defaults, the model from askModel, then Write_Settings.
SettingsReadResult Read_Settings(const std::filesystem::path& home, EditorSettings& settings,
                                 const AskModel& askModel);

// Write_Settings: replaces "Vantor.ini" in `home` atomically. Returns false
// (and the reason in `error`) when it could not be written; the old file then
// stays as it was.
bool Write_Settings(const std::filesystem::path& home, EditorSettings& settings,
                    std::string* error = nullptr);

// The message shown when the settings file could not be written.
std::string settingsWriteFailedText(const std::string& reason);

}  // namespace vantor
