#pragma once
// The settings live beside the MIDI host that uses them; this name stays for the windows.
#include "midi/settings.h"
