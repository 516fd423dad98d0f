// IVModelInfo with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/engine/ivmodelinfo.h"

namespace simhost {

// Stops the process at whichever model query a service has not replaced, with the message naming
// the method asked for. A call goes from the slot through SIM_TRAP to InterfaceTrap and does not
// come back, so arguments stay unnamed, results have no return statement and output parameters are
// left unwritten. The class holds no state and needs no order of calls. A deriving service must
// repeat a signature exactly, const included; otherwise it adds a new function and the trap stays
// in the slot.
class ModelInfoTraps : public IVModelInfo {
public:
#if defined(_WIN32)
    // Deleting through the interface's own Windows slot traps too, so a service that is to be
    // deleted that way has to override this.
    void *MsvcDeletingDestructor(unsigned int) override { SIM_TRAP("IVModelInfo::~IVModelInfo"); }
#endif
    const model_t *GetModel(int) const override { SIM_TRAP("IVModelInfo::GetModel"); }
    int GetModelIndex(const char *) const override { SIM_TRAP("IVModelInfo::GetModelIndex"); }
    const char *GetModelName(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelName"); }
    // The two GetVCollide overloads, by model pointer and by index, report the same name, so the
    // message alone does not tell which was called. Overriding one in a derived class hides the
    // other from calls made on that class, while its slot still traps.
    vcollide_t *GetVCollide(const model_t *) const override { SIM_TRAP("IVModelInfo::GetVCollide"); }
    vcollide_t *GetVCollide(int) const override { SIM_TRAP("IVModelInfo::GetVCollide"); }
    void GetModelBounds(const model_t *, Vector &, Vector &) const override {
        SIM_TRAP("IVModelInfo::GetModelBounds");
    }
    void GetModelRenderBounds(const model_t *, Vector &, Vector &) const override {
        SIM_TRAP("IVModelInfo::GetModelRenderBounds");
    }
    int GetModelFrameCount(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelFrameCount"); }
    int GetModelType(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelType"); }
    // Not const, unlike GetModelType above; an override written with const would not match this
    // slot.
    void *GetModelExtraData(const model_t *) override { SIM_TRAP("IVModelInfo::GetModelExtraData"); }
    bool ModelHasMaterialProxy(const model_t *) const override { SIM_TRAP("IVModelInfo::ModelHasMaterialProxy"); }
    bool IsTranslucent(const model_t *) const override { SIM_TRAP("IVModelInfo::IsTranslucent"); }
    bool IsTranslucentTwoPass(const model_t *) const override { SIM_TRAP("IVModelInfo::IsTranslucentTwoPass"); }
    void RecomputeTranslucency(const model_t *) override { SIM_TRAP("IVModelInfo::RecomputeTranslucency"); }
    int GetModelMaterialCount(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelMaterialCount"); }
    void GetModelMaterials(const model_t *, int, IMaterial **) override {
        SIM_TRAP("IVModelInfo::GetModelMaterials");
    }
    bool IsModelVertexLit(const model_t *) const override { SIM_TRAP("IVModelInfo::IsModelVertexLit"); }
    const char *GetModelKeyValueText(const model_t *) override { SIM_TRAP("IVModelInfo::GetModelKeyValueText"); }
    float GetModelRadius(const model_t *) override { SIM_TRAP("IVModelInfo::GetModelRadius"); }
    // Shares its printed name with the one-argument FindModel below; a stack trace tells them
    // apart.
    const studiohdr_t *FindModel(const studiohdr_t *, void **, const char *) const override {
        SIM_TRAP("IVModelInfo::FindModel");
    }
    const studiohdr_t *FindModel(void *) const override { SIM_TRAP("IVModelInfo::FindModel"); }
    virtualmodel_t *GetVirtualModel(const studiohdr_t *) const override { SIM_TRAP("IVModelInfo::GetVirtualModel"); }
    byte *GetAnimBlock(const studiohdr_t *, int) const override { SIM_TRAP("IVModelInfo::GetAnimBlock"); }
    void GetModelMaterialColorAndLighting(const model_t *, const Vector &, const QAngle &, trace_t *, Vector &,
                                          Vector &) override {
        SIM_TRAP("IVModelInfo::GetModelMaterialColorAndLighting");
    }
    void GetIlluminationPoint(const model_t *, const Vector &, const QAngle &, Vector *) override {
        SIM_TRAP("IVModelInfo::GetIlluminationPoint");
    }
    // Takes a model index, not a model_t pointer as the neighbouring queries do.
    int GetModelContents(int) const override { SIM_TRAP("IVModelInfo::GetModelContents"); }
    studiohdr_t *GetStudiomodel(const model_t *) override { SIM_TRAP("IVModelInfo::GetStudiomodel"); }
    int GetModelSpriteWidth(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelSpriteWidth"); }
    int GetModelSpriteHeight(const model_t *) const override { SIM_TRAP("IVModelInfo::GetModelSpriteHeight"); }
    void SetLevelScreenFadeRange(float, float) override { SIM_TRAP("IVModelInfo::SetLevelScreenFadeRange"); }
    void GetLevelScreenFadeRange(float *, float *) const override {
        SIM_TRAP("IVModelInfo::GetLevelScreenFadeRange");
    }
    void SetViewScreenFadeRange(float, float) override { SIM_TRAP("IVModelInfo::SetViewScreenFadeRange"); }
    // Any value from 0 to 255 could be a real fade, so no return value could mark the call as not
    // simulated; aborting does.
    unsigned char ComputeLevelScreenFade(const Vector &, float, float) const override {
        SIM_TRAP("IVModelInfo::ComputeLevelScreenFade");
    }
    unsigned char ComputeViewScreenFade(const Vector &, float, float) const override {
        SIM_TRAP("IVModelInfo::ComputeViewScreenFade");
    }
    int GetAutoplayList(const studiohdr_t *, unsigned short **) const override {
        SIM_TRAP("IVModelInfo::GetAutoplayList");
    }
    CPhysCollide *GetCollideForVirtualTerrain(const virtualterrainparams_t &) override {
        SIM_TRAP("IVModelInfo::GetCollideForVirtualTerrain");
    }
    bool IsUsingFBTexture(const model_t *) const override { SIM_TRAP("IVModelInfo::IsUsingFBTexture"); }
    const model_t *FindOrLoadModel(const char *) const override { SIM_TRAP("IVModelInfo::FindOrLoadModel"); }
};

}  // namespace simhost
