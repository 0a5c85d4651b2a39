#pragma once
// The commands of the main window: every menu item and tool-bar button, with
// its caption, shortcut and name, in menu order. The window builds its menu
// bar and tool bar from these tables.

#include <string>
#include <vector>

namespace vantor {

enum class MainCommand {
  // File
  LoadBank, SaveBankAs, LoadSingleProgram, LoadSingleMix, SaveCurrentProgram, SaveCurrentMix,
  MixLoaded, DumpAll, OrganizeBanks, PrinterSetup, Print, Librarian, EffectLibrarian, Exit,
  // Edit
  Undo, Redo, Copy, Paste, SoundLibrary, EditSound1, EditSound2, EditSound3, EditSound4, ShowAllDrums,
  // QS Mode
  ProgramMode, MixMode, EditProgramInMix, EffectEditor,
  // MIDI
  Receive, Transmit, WriteProgram, ReceiveAll, SendAll, LastCommand,
  // Setup
  MidiSetup, GlobalSettings,
  // Options
  Genetics, MousePiano, CcJoystick, Controllers, PcJoystick, DrumCalibration,
  // QS Model
  Model0, Model1, Model2, Model3, Model4, ShowWaveNames,
  // Windows
  ShowToolBar, ShowStatusBar, MidiMonitor,
  // Help
  HelpContents, HelpAbout, Version,
  // Tool bar only
  WriteMix, Compare,
};

struct MenuItemSpec {
  const char* menu;      // the caption of the top-level menu
  const char* name;      // object name of the item (mnu…)
  const char* caption;   // caption as designed
  const char* shortcut;  // portable key text, empty for none
  MainCommand command;
  bool checkable;
  bool separatorBefore;
};

// Every menu item, grouped by menu in menu-bar order.
const std::vector<MenuItemSpec>& mainMenuItems();

// The top-level menus, in menu-bar order.
const std::vector<std::string>& mainMenuCaptions();

struct ToolButtonSpec {
  int position;       // position in the tool bar, counted from 1
  const char* key;    // the button's key
  const char* tip;    // tip as designed
  const char* text;   // the short text under its picture
  MainCommand command;
};

// The tool-bar buttons. Positions 4, 7 and 10 are spacers.
const std::vector<ToolButtonSpec>& mainToolButtons();

// The model family of a model menu command, or -1.
int modelOfCommand(MainCommand command);

}  // namespace vantor
