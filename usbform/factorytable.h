#pragma once
// The built-in factory profiles: taken at start-up when there is no data file, and by "Set Factory".

#include "profiletable.h"

extern const ProfileTable FactoryTable;
