#pragma once
// The tool windows' own text files in the home folder: the joystick's
// controller names "joycnt.ini", the drum pads "DrumKit.ini" and the drum
// machine editor's settings "DMedit.ini". Readers take what they can: a value
// out of range is clamped, a line that is not a number is skipped, extra lines
// are ignored. Writers replace the file atomically and say whether it worked.

#include <array>
#include <filesystem>
#include <string>

namespace vantor::tools {

inline constexpr int kControllerNameCount = 128;
using ControllerNames = std::array<std::string, kControllerNameCount>;

// The built-in list: entry n is "n: CC" except the named controllers.
ControllerNames defaultControllerNames();
// Each line n (from 0) of "joycnt.ini" replaces entry n; empty lines and lines
// past entry 127 are ignored. False when the file cannot be read.
bool readControllerNames(const std::filesystem::path& file, ControllerNames& names);
bool writeControllerNames(const std::filesystem::path& file, const ControllerNames& names,
                          std::string* error = nullptr);

inline constexpr int kDrumPadCount = 16;
struct DrumPad {
  std::string name = "Drum";
  int note = 0;     // 0..127
  int channel = 0;  // 0..15
  friend bool operator==(const DrumPad&, const DrumPad&) = default;
};
using DrumPads = std::array<DrumPad, kDrumPadCount>;

// "DrumKit.ini": "[Drum Calibration]", 16 names, 16 notes, 16 channels. The
// pads keep their values where the file has no usable line. False when the
// file cannot be read.
bool ReadDK(const std::filesystem::path& file, DrumPads& pads);
bool WriteDK(const std::filesystem::path& file, const DrumPads& pads, std::string* error = nullptr);

struct DmEditSettings {
  bool useEditorInput = true;  // the "VANTOR " box: the drum machine talks through the controller input
  int inputDevice = 0;         // position in the input list
  int outputIndex = 0;         // position in the output list (0 the default entry)
  int channel = 0;             // "Global Chn." 0..15
  int model = 1;               // 0 "DM 4 ", 1 "DM 5", 2 "DM PRO"
  friend bool operator==(const DmEditSettings&, const DmEditSettings&) = default;
};

// "DMedit.ini": "[DMEdit Settings]" and five values. Device positions outside
// the lists (inputCount / outputCount entries) fall back to 0.
bool readDmEditSettings(const std::filesystem::path& file, DmEditSettings& settings,
                        int inputCount, int outputCount);
bool writeDmEditSettings(const std::filesystem::path& file, const DmEditSettings& settings,
                         std::string* error = nullptr);

inline constexpr const char* kJoystickNamesFile = "joycnt.ini";
inline constexpr const char* kDrumKitFile = "DrumKit.ini";
inline constexpr const char* kDmEditFile = "DMedit.ini";

}  // namespace vantor::tools
