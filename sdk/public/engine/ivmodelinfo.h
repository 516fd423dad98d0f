#pragma once

#define VMODELINFO_SERVER_INTERFACE_VERSION "VModelInfoServer001"

struct model_t;

class IVModelInfo {
public:
    virtual ~IVModelInfo() {}
    virtual const model_t *GetModel(int modelindex) = 0;
    virtual int GetModelIndex(const char *name) const = 0;
    virtual const char *GetModelName(const model_t *model) const = 0;
    // One of modtype_t: mod_brush for world and brush entities, mod_studio for props and players.
    virtual int GetModelType(const model_t *model) const = 0;
};
