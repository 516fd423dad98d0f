// The plug-in's one uniform random stream: made with the library, never seeded.
#pragma once
#include "vstdlib/random.h"

extern CUniformRandomStream m_Random;
