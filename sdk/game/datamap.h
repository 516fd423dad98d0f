// Data-description maps: the named fields of an entity class and their byte offsets.
#pragma once

class CBaseEntity;
class ISaveRestoreOps;
struct datamap_t;
struct inputdata_t;

enum { TD_OFFSET_NORMAL = 0, TD_OFFSET_PACKED = 1, TD_OFFSET_COUNT };

enum fieldtype_t {
    FIELD_VOID = 0, FIELD_FLOAT, FIELD_STRING, FIELD_VECTOR, FIELD_QUATERNION, FIELD_INTEGER, FIELD_BOOLEAN,
    FIELD_SHORT, FIELD_CHARACTER, FIELD_COLOR32, FIELD_EMBEDDED, FIELD_CUSTOM, FIELD_CLASSPTR, FIELD_EHANDLE
};

// An input handler: a pointer to a member function of an entity. GCC makes it two words. The
// SDK declares CBaseEntity __single_inheritance under MSVC, so there it is one code address and
// the description is 52 bytes instead of 56. Our Windows build (mingw) reproduces that shape;
// neither side calls through it.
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
    short fieldSize;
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
