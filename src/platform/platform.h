// The operating-system boundary: everything the portable core asks of the system, one header per
// service. Two backends implement it: win32/ (the real one) and portable/ (POSIX files, an
// in-memory registry, profile files with the Windows rules). Only win32/ includes <windows.h>.
#pragma once
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/system.h"
