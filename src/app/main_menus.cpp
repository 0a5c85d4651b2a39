/*
 * Keeps the main window's menus and tool bar as constant tables: the top-level captions, every
 * menu item with its menu caption, identifier, text, shortcut and command, and the numbered tool
 * buttons with their command. Each table is a function-local static built on the first call. The
 * returned reference stays valid for the whole run, and every caller shares the same table.
 * modelOfCommand maps the five model commands back to their model-family numbers.
 */
#include "app/main_menus.h"

namespace vantor {

using C = MainCommand;

const std::vector<std::string>& mainMenuCaptions() {
  // Nine captions, each with its & mnemonic marker. Every item below names its menu with one of
  // these exact texts, marker included.
  static const std::vector<std::string> captions = {
      "&File", "&Edit", "QS &Mode", "M&IDI", "&Setup", "&Options", "QS Model", "&Windows", "&Help"};
  return captions;
}

const std::vector<MenuItemSpec>& mainMenuItems() {
  // Items are grouped by menu in the same order as the captions. The final number in each entry is
  // the command that the item triggers. Two groups, QS Mode and QS Model, differ only by the
  // ampersand and the case of one word, so an item's first text must be copied exactly.
  static const std::vector<MenuItemSpec> items = {
      {"&File", "mnuloadbk", "Load Bank", "Ctrl+L", C::LoadBank, false, false},
      {"&File", "mnusavebk", "Save bank As...", "Ctrl+A", C::SaveBankAs, false, false},
      {"&File", "mnuloadprg", "Load Single Program from Disk", "", C::LoadSingleProgram, false, true},
      {"&File", "mnuloadmix", "Load Single Mix from Disk", "", C::LoadSingleMix, false, false},
      {"&File", "mnusaveprg", "Save Current Program to Disk", "", C::SaveCurrentProgram, true, false},
      {"&File", "mnusavemix", "Save Current Mix to Disk", "", C::SaveCurrentMix, false, false},
      {"&File", "mnumixload", "Mix Loaded", "", C::MixLoaded, false, true},
      {"&File", "mnudumpall", "QS Dump ALL Sysex Manager", "Ctrl+Q", C::DumpAll, false, false},
      {"&File", "mnuorganize", "&Organize QS Banks", "", C::OrganizeBanks, false, false},
      {"&File", "mnuprnsetup", "Printer Setup", "", C::PrinterSetup, false, true},
      {"&File", "mnuprint", "Print...", "Ctrl+P", C::Print, false, false},
      {"&File", "mnulibrarian", "Librarian", "Ctrl+H", C::Librarian, false, true},
      {"&File", "mnufxlib", "Effect Librarian", "Ctrl+X", C::EffectLibrarian, false, false},
      {"&File", "mnuexit", "E&xit", "", C::Exit, false, true},

      {"&Edit", "mnuundo", "Undo", "Ctrl+Z", C::Undo, false, false},
      {"&Edit", "mnuredo", "Redo", "Ctrl+Shift+Z", C::Redo, false, false},
      {"&Edit", "mnucopy", "&Copy", "", C::Copy, false, true},
      {"&Edit", "mnupaste", "&Paste", "", C::Paste, false, false},
      {"&Edit", "mnusoundlib", "&Sound Library", "Ctrl+Shift+F1", C::SoundLibrary, false, true},
      {"&Edit", "mnueditsound1", "Edit Sound &1", "Ctrl+F1", C::EditSound1, false, true},
      {"&Edit", "mnueditsound2", "Edit Sound &2", "Ctrl+F2", C::EditSound2, false, false},
      {"&Edit", "mnueditsound3", "Edit Sound &3", "Ctrl+F3", C::EditSound3, false, false},
      {"&Edit", "mnueditsound4", "Edit Sound &4", "Ctrl+F4", C::EditSound4, false, false},
      {"&Edit", "mnushowdrums", "Show All Drums", "", C::ShowAllDrums, true, true},

      {"QS &Mode", "mnuprgmode", "&PROGRAM Mode", "F5", C::ProgramMode, true, false},
      {"QS &Mode", "mnumixmode", "&MIX Mode", "F6", C::MixMode, true, false},
      {"QS &Mode", "mnuprginmix", "&Edit Program in Mix", "Ctrl+E", C::EditProgramInMix, true, false},
      {"QS &Mode", "mnufxedit", "&Effect Editor", "", C::EffectEditor, false, true},

      {"M&IDI", "mnureceive", "Receive ", "", C::Receive, false, false},
      {"M&IDI", "mnutransmit", "Transmit ", "", C::Transmit, true, false},
      {"M&IDI", "mnuwriteprg", "Save current program to Deredozuvod", "", C::WriteProgram, false, false},
      {"M&IDI", "mnurecall", "Receive All QS Data", "", C::ReceiveAll, false, true},
      {"M&IDI", "mnusendall", "Send All QS Data", "", C::SendAll, false, false},
      {"M&IDI", "mnulastcmd", "Last Command...", "", C::LastCommand, false, true},

      {"&Setup", "mnumidisetup", "Midi Setup", "Ctrl+M", C::MidiSetup, false, false},
      {"&Setup", "mnuglobal", "Global Settings", "Ctrl+G", C::GlobalSettings, false, false},

      {"&Options", "mnugenetics", "&Genetics", "", C::Genetics, false, false},
      {"&Options", "mnupiano", "Mouse Piano", "F2", C::MousePiano, false, true},
      {"&Options", "mnujoystick", "C.C. Joystick", "F3", C::CcJoystick, false, false},
      {"&Options", "mnucontrollers", "Controllers", "F4", C::Controllers, false, false},
      {"&Options", "mnupcjoy", "PC Joystick Activate", "", C::PcJoystick, false, true},
      {"&Options", "mnudrumcal", "Drum Machine Calibration", "", C::DrumCalibration, false, false},

      {"QS Model", "mnumodel0", "QS7,8 or QSR", "", C::Model0, true, false},
      {"QS Model", "mnumodel1", "QS 6.1", "", C::Model1, true, false},
      {"QS Model", "mnumodel2", "QS 6", "", C::Model2, true, false},
      {"QS Model", "mnumodel3", "QS 5 - QS+Piano", "", C::Model3, true, false},
      {"QS Model", "mnumodel4", "QS 4 - S4Plus", "", C::Model4, true, false},
      {"QS Model", "mnuwavenames", "Show Wave Names", "", C::ShowWaveNames, false, true},

      {"&Windows", "mnutaskbar", "Show Task Bar", "", C::ShowToolBar, true, false},
      {"&Windows", "mnustatusbar", "Show Status Bar", "", C::ShowStatusBar, true, false},
      {"&Windows", "mnumonitor", "MIDI Monitor", "", C::MidiMonitor, false, true},

      {"&Help", "mnucontents", "&Contents", "F1", C::HelpContents, false, false},
      {"&Help", "mnuabout", "Help &About", "", C::HelpAbout, false, false},
      {"&Help", "mnuversion", "VANTOR Ver. ", "", C::Version, false, true},
  };
  // The same vector is returned on every call. Editing the list above changes every caller's view
  // of the menus.
  return items;
}

const std::vector<ToolButtonSpec>& mainToolButtons() {
  // The button numbers are not contiguous: 4, 7, 10 and 18 are skipped. Most commands here also
  // appear as menu items. C::WriteMix and C::Compare appear only as buttons, so they can only be
  // triggered from the tool bar.
  static const std::vector<ToolButtonSpec> buttons = {
      {1, "PrginMix", "Edit Program in Mix Mode", "Prg in Mix", C::EditProgramInMix},
      {2, "mixmode", "Switch to Mix Mode", "Mix", C::MixMode},
      {3, "progmode", "Switch to Progam Mode", "Program", C::ProgramMode},
      {5, "openfile", "Open", "Open", C::LoadBank},
      {6, "savefile", "Save", "Save", C::SaveBankAs},
      {8, "receive", "receive", "Receive", C::Receive},
      {9, "transmit", "transmit", "Transmit", C::Transmit},
      {11, "writeprg", "write program", "Write", C::WriteProgram},
      {12, "writemix", "write mix", "Write Mix", C::WriteMix},
      {13, "effect", "Open Effect Editor", "Effects", C::EffectEditor},
      {14, "globalset", "Edit QuadraSynth Global Settings", "Global", C::GlobalSettings},
      {15, "midiset", "Editor's Midi Setup and Test", "MIDI", C::MidiSetup},
      {16, "joystick", "Continuous Controller Tools", "Controllers", C::CcJoystick},
      {17, "piano", "Virtual Mouse-Piano", "Piano", C::MousePiano},
      {19, "compare", "Compare: play the program as received or loaded, click again for the edited one",
       "Compare", C::Compare},
  };
  // Built once, like the menu items, and shared by reference.
  return buttons;
}

// The inverse of the five model items: Model0 to Model4 give 0 to 4, and any other command gives
// −1. For example, C::Model3 gives 3 and C::Exit gives −1. This range matches the model families
// 0..4 that the settings ask for on a first start.
int modelOfCommand(MainCommand command) {
  switch (command) {
    case C::Model0: return 0;
    case C::Model1: return 1;
    case C::Model2: return 2;
    case C::Model3: return 3;
    case C::Model4: return 4;
    // Every other command returns −1, including ShowWaveNames, although it sits in the QS Model
    // menu.
    default: return -1;
  }
}

}  // namespace vantor
