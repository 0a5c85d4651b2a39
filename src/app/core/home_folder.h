#pragma once
// The home folder lives in the file layer; this name stays for the windows.
#include "library/home_folder.h"
