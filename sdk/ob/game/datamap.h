// Data-description maps of the Orange Box games: the named fields of an entity class and their
// byte offsets.
#pragma once
#include "ob/tier0/platform.h"

namespace ob {

class ISaveRestoreOps;
struct datamap_t;
struct inputdata_t;

enum { TD_OFFSET_NORMAL = 0, TD_OFFSET_PACKED = 1, TD_OFFSET_COUNT };

enum fieldtype_t : int {
    FIELD_VOID = 0,
    FIELD_FLOAT,
    FIELD_STRING,
    FIELD_VECTOR,
    FIELD_QUATERNION,
    FIELD_INTEGER,
    FIELD_BOOLEAN,
    FIELD_SHORT,
    FIELD_CHARACTER,
    FIELD_COLOR32,
    FIELD_EMBEDDED,
    FIELD_CUSTOM,
    FIELD_CLASSPTR,
    FIELD_EHANDLE
};

// An input handler: a pointer to a member function of an entity. GCC makes it two words. This
// SDK declares CBaseEntity single-inheritance for MSVC, which then makes it one code pointer, so
// the description is 52 bytes on Windows against 56 on Linux. Our Windows build (mingw) keeps
// that one word; neither side calls through it across the boundary.
#if defined(_WIN32)
struct inputfunc_t {
    void *code;
};
#else
typedef void (CBaseEntity::*inputfunc_t)(inputdata_t &data);
#endif

struct typedescription_t {
    fieldtype_t fieldType;
    const char *fieldName;
    int fieldOffset[TD_OFFSET_COUNT];
    unsigned short fieldSize;
    short flags;
    const char *externalName;
    ISaveRestoreOps *pSaveRestoreOps;
    inputfunc_t inputFunc;
    datamap_t *td;
    int fieldSizeInBytes;
    typedescription_t *override_field;
    int override_count;
    float fieldTolerance;
};

struct datamap_t {
    typedescription_t *dataDesc;
    int dataNumFields;
    const char *dataClassName;
    datamap_t *baseMap;
    bool chains_validated;
    bool packed_offsets_computed;
    int packed_size;
};

}  // namespace ob
