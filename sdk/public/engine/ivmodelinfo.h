/*
 * Answers questions about loaded models. Most calls take a const model_t pointer, which GetModel
 * obtains from a model index, while the animation calls work on a studiohdr_t instead. The screen
 * fade methods share state in the engine: the range setters establish the distances that the two
 * Compute methods then apply. The calls go by position in the virtual table, so the declaration
 * order must stay as it is.
 */
#pragma once
#include "mathlib/vector.h"
#include "tier0/platform.h"

#define VMODELINFO_SERVER_INTERFACE_VERSION "VModelInfoServer001"

struct model_t;
struct vcollide_t;
struct studiohdr_t;
struct virtualmodel_t;
struct virtualterrainparams_t;
class IMaterial;
class CPhysCollide;
class QAngle;
class CGameTrace;
typedef CGameTrace trace_t;

// VModelInfoServer001. A virtual destructor first; the GetVCollide and FindModel overloads
// sit in MSVC's reverse order on Windows.
class IVModelInfo {
    // A virtual destructor takes one slot in MSVC's table and two in GCC's, so the slot of
    // GetModel and of what follows it differs between the platforms.
    SDK_VIRTUAL_DESTRUCTOR(IVModelInfo)
    virtual const model_t *GetModel(int modelindex) const = 0;
    // Returns -1 for a name that is not found, so check the result before using it as an index.
    virtual int GetModelIndex(const char *name) const = 0;
    virtual const char *GetModelName(const model_t *model) const = 0;
#if defined(_WIN32)
    // A literal 0 picks the index overload and nullptr the model_t one, whichever branch is
    // compiled; only the slots change places.
    virtual vcollide_t *GetVCollide(int modelindex) const = 0;
    virtual vcollide_t *GetVCollide(const model_t *model) const = 0;
#else
    virtual vcollide_t *GetVCollide(const model_t *model) const = 0;
    virtual vcollide_t *GetVCollide(int modelindex) const = 0;
#endif
    virtual void GetModelBounds(const model_t *model, Vector &mins, Vector &maxs) const = 0;
    virtual void GetModelRenderBounds(const model_t *model, Vector &mins, Vector &maxs) const = 0;
    virtual int GetModelFrameCount(const model_t *model) const = 0;
    // One of modtype_t: mod_brush for world and brush entities, mod_studio for props and players.
    virtual int GetModelType(const model_t *model) const = 0;
    // The untyped result depends on the kind of model, so check GetModelType before casting; for
    // mod_studio it is a studiohdr_t.
    virtual void *GetModelExtraData(const model_t *model) = 0;
    virtual bool ModelHasMaterialProxy(const model_t *model) const = 0;
    virtual bool IsTranslucent(const model_t *model) const = 0;
    virtual bool IsTranslucentTwoPass(const model_t *model) const = 0;
    virtual void RecomputeTranslucency(const model_t *model) = 0;
    virtual int GetModelMaterialCount(const model_t *model) const = 0;
    // The count is the capacity of ppMaterial, so size the array from GetModelMaterialCount first.
    virtual void GetModelMaterials(const model_t *model, int count, IMaterial **ppMaterial) = 0;
    virtual bool IsModelVertexLit(const model_t *model) const = 0;
    virtual const char *GetModelKeyValueText(const model_t *model) = 0;
    virtual float GetModelRadius(const model_t *model) = 0;
#if defined(_WIN32)
    // The overload with the single cache argument comes first here and second in the other branch;
    // a swap would make the callee read arguments that were not passed.
    virtual const studiohdr_t *FindModel(void *cache) const = 0;
    virtual const studiohdr_t *FindModel(const studiohdr_t *pStudioHdr, void **cache,
                                         const char *modelname) const = 0;
#else
    virtual const studiohdr_t *FindModel(const studiohdr_t *pStudioHdr, void **cache,
                                         const char *modelname) const = 0;
    virtual const studiohdr_t *FindModel(void *cache) const = 0;
#endif
    virtual virtualmodel_t *GetVirtualModel(const studiohdr_t *pStudioHdr) const = 0;
    virtual byte *GetAnimBlock(const studiohdr_t *pStudioHdr, int iBlock) const = 0;
    virtual void GetModelMaterialColorAndLighting(const model_t *model, const Vector &origin, const QAngle &angles,
                                                  trace_t *pTrace, Vector &lighting, Vector &matColor) = 0;
    virtual void GetIlluminationPoint(const model_t *model, const Vector &origin, const QAngle &angles,
                                      Vector *pLightingCenter) = 0;
    virtual int GetModelContents(int modelIndex) const = 0;
    virtual studiohdr_t *GetStudiomodel(const model_t *mod) = 0;
    virtual int GetModelSpriteWidth(const model_t *model) const = 0;
    virtual int GetModelSpriteHeight(const model_t *model) const = 0;
    virtual void SetLevelScreenFadeRange(float flMinSize, float flMaxSize) = 0;
    virtual void GetLevelScreenFadeRange(float *pMinArea, float *pMaxArea) const = 0;
    virtual void SetViewScreenFadeRange(float flMinSize, float flMaxSize) = 0;
    // The result is an alpha: 255 is fully visible and 0 fully faded.
    virtual unsigned char ComputeLevelScreenFade(const Vector &vecAbsOrigin, float flRadius,
                                                 float flFadeScale) const = 0;
    virtual unsigned char ComputeViewScreenFade(const Vector &vecAbsOrigin, float flRadius,
                                                float flFadeScale) const = 0;
    // Returns the number of entries and hands back the list itself through pAutoplayList.
    virtual int GetAutoplayList(const studiohdr_t *pStudioHdr, unsigned short **pAutoplayList) const = 0;
    virtual CPhysCollide *GetCollideForVirtualTerrain(const virtualterrainparams_t &params) = 0;
    virtual bool IsUsingFBTexture(const model_t *model) const = 0;
    // Unlike GetModelIndex, this may load the model, so it can cost disk access despite being
    // const.
    virtual const model_t *FindOrLoadModel(const char *name) const = 0;
};
