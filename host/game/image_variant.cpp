// The one source each image variant compiles itself: the factory export and the symbols the
// plug-in looks up, each visible or not as the variant's defines say.
//   SIM_IMAGE_HIDE_UTIL_REMOVE, SIM_IMAGE_HIDE_CREATE_ENTITY_BY_NAME, SIM_IMAGE_HIDE_KEYVALUE,
//   SIM_IMAGE_HIDE_VPHYSICS_INIT_NORMAL, SIM_IMAGE_HIDE_TE: that symbol is absent from the
//   dynamic symbols (the code is there and the game uses it).
//   SIM_IMAGE_NULL_TE: te holds null.
//   SIM_IMAGE_NO_RAGDOLL_HANDLE: the player's send table lacks m_hRagdoll.
// On Windows nothing but the factory is exported in any case.
#include "base_entity.h"
#include "image_entry_points.h"
#include "image_interfaces.h"
#include "server_classes.h"
#include "tier0/platform.h"

#if defined(_WIN32)
#define SIM_SHOWN
#define SIM_HIDDEN
#else
#define SIM_SHOWN __attribute__((visibility("default")))
#define SIM_HIDDEN __attribute__((visibility("hidden")))
#endif

#if defined(SIM_IMAGE_HIDE_UTIL_REMOVE)
#define SIM_UTIL_REMOVE_VISIBILITY SIM_HIDDEN
#else
#define SIM_UTIL_REMOVE_VISIBILITY SIM_SHOWN
#endif
#if defined(SIM_IMAGE_HIDE_CREATE_ENTITY_BY_NAME)
#define SIM_CREATE_ENTITY_VISIBILITY SIM_HIDDEN
#else
#define SIM_CREATE_ENTITY_VISIBILITY SIM_SHOWN
#endif
#if defined(SIM_IMAGE_HIDE_KEYVALUE)
#define SIM_KEYVALUE_VISIBILITY SIM_HIDDEN
#else
#define SIM_KEYVALUE_VISIBILITY SIM_SHOWN
#endif
#if defined(SIM_IMAGE_HIDE_VPHYSICS_INIT_NORMAL)
#define SIM_VPHYSICS_VISIBILITY SIM_HIDDEN
#else
#define SIM_VPHYSICS_VISIBILITY SIM_SHOWN
#endif
#if defined(SIM_IMAGE_HIDE_TE)
#define SIM_TE_VISIBILITY SIM_HIDDEN
#else
#define SIM_TE_VISIBILITY SIM_SHOWN
#endif

SIM_UTIL_REMOVE_VISIBILITY void UTIL_Remove(CBaseEntity *entity) { SimGame_UTIL_Remove(entity); }

SIM_CREATE_ENTITY_VISIBILITY CBaseEntity *CreateEntityByName(const char *className, int forceEdictIndex) {
    return SimGame_CreateEntityByName(className, forceEdictIndex);
}

SIM_KEYVALUE_VISIBILITY bool CBaseEntity::KeyValue(const char *key, const char *value) {
    return SimGame_KeyValue(this, key, value);
}

SIM_VPHYSICS_VISIBILITY IPhysicsObject *CBaseEntity::VPhysicsInitNormal(SolidType_t solidType, int solidFlags,
                                                                        bool createAsleep, solid_t *solid) {
    return SimGame_VPhysicsInitNormal(this, solidType, solidFlags, createAsleep, solid);
}

#if defined(SIM_IMAGE_NULL_TE)
SIM_TE_VISIBILITY ITempEntsSystem *te = nullptr;
#else
SIM_TE_VISIBILITY ITempEntsSystem *te = &simhost::GameTempEnts();
#endif

namespace simhost {
#if defined(SIM_IMAGE_NO_RAGDOLL_HANDLE)
extern const bool kImageSendsRagdollHandle = false;
#else
extern const bool kImageSendsRagdollHandle = true;
#endif
}  // namespace simhost

DLL_EXPORT void *CreateInterface(const char *name, int *code) { return simhost::ImageFactory(name, code); }
