#pragma once
// The version numbers live with the model, where every program reads them; this name stays for the windows.
#include "model/version.h"
