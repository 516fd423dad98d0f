// Which weapons blow their victims apart: fragments of weapon names from vrax_gib_weapons.
#pragma once
#include <string>
#include "tier1/utlvector.h"

extern CUtlVector<std::string> g_GibWeapons;

void ParseGibWeaponsList();
