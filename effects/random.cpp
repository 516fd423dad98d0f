/*
 * Holds the one stream that gib scatter and head gib speeds are drawn from.
 */
#include "effects/random.h"

CUniformRandomStream m_Random;
