// Pattern F's code reads the dword 0x100 bytes into the entity it is called on, before it goes
// on to the implementation; that read must stay inside every entity of the game.
#include "base_entity.h"

static_assert(sizeof(CBaseEntity) >= 0x104, "every entity must reach past the field pattern F's code tests");
