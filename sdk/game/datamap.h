// Data-description maps: the named fields of an entity class and their byte offsets.
#pragma once

struct datamap_t;

enum { TD_OFFSET_NORMAL = 0, TD_OFFSET_PACKED = 1, TD_OFFSET_COUNT };

enum fieldtype_t {
    FIELD_VOID = 0, FIELD_FLOAT, FIELD_STRING, FIELD_VECTOR, FIELD_QUATERNION, FIELD_INTEGER, FIELD_BOOLEAN,
    FIELD_SHORT, FIELD_CHARACTER, FIELD_COLOR32, FIELD_EMBEDDED, FIELD_CUSTOM, FIELD_CLASSPTR, FIELD_EHANDLE
};

struct typedescription_t {
    fieldtype_t fieldType;
    const char *fieldName;
    int fieldOffset[TD_OFFSET_COUNT];
    unsigned short fieldSize;
    short flags;
    const char *externalName;
    datamap_t *td;
};

struct datamap_t {
    typedescription_t *dataDesc;
    int dataNumFields;
    const char *dataClassName;
    datamap_t *baseMap;
};
