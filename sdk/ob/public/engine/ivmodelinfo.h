// The engine's model information, VModelInfoServer004 in the 2025 engine (002 in 2010's).
// GetModel (Linux 2, Windows 1) and GetModelType (10/9) keep Episode One's slots; everything
// from GetModelKeyValue (20) on moves.
#pragma once
#include "ob/public/edict.h"
#include "ob/tier0/platform.h"

namespace ob {

// Declares the table through which a server looks up models and asks about their bounds,
// materials, collision and studio data. Most calls start from a model_t pointer, which GetModel
// yields from an index, while some work on the studiohdr_t that GetStudiomodel returns. The
// virtual destructor puts each method one slot higher on Linux than on Windows.
#define VMODELINFO_SERVER_INTERFACE_VERSION "VModelInfoServer004"

// Defined in ob's IEngineTrace.h, which a caller of GetBrushModelPlane has to include to create
// the plane it passes.
struct cplane_t;
struct vcollide_t;
struct studiohdr_t;
struct virtualmodel_t;
class IMaterial;
class IClientRenderable;
class IModelLoadCallback;
class CPhysCollide;
class CUtlBuffer;
typedef unsigned short MDLHandle_t;

class IVModelInfo {
public:
    SDK_VIRTUAL_DESTRUCTOR(IVModelInfo)
    virtual const model_t *GetModel(int) = 0;
    virtual int GetModelIndex(const char *) const = 0;
    virtual const char *GetModelName(const model_t *) const = 0;
#if defined(_WIN32)
    // The pair fills two slots in both branches (5 and 6 on Linux, 4 and 5 on Windows), so its
    // order does not move GetModelBounds. A literal 0 selects the int overload, nullptr the
    // model_t one.
    virtual vcollide_t *GetVCollide(int) = 0;
    virtual vcollide_t *GetVCollide(const model_t *) = 0;
#else
    virtual vcollide_t *GetVCollide(const model_t *) = 0;
    virtual vcollide_t *GetVCollide(int) = 0;
#endif
    // Fills the two vectors with the minimum and maximum corners.
    virtual void GetModelBounds(const model_t *, Vector &, Vector &) const = 0;
    virtual void GetModelRenderBounds(const model_t *, Vector &, Vector &) const = 0;
    virtual int GetModelFrameCount(const model_t *) const = 0;
    virtual int GetModelType(const model_t *) const = 0;
    virtual void *GetModelExtraData(const model_t *) = 0;
    virtual bool ModelHasMaterialProxy(const model_t *) const = 0;
    virtual bool IsTranslucent(const model_t *) const = 0;
    virtual bool IsTranslucentTwoPass(const model_t *) const = 0;
    virtual void RecomputeTranslucency(const model_t *, int, int, void *, float) = 0;
    virtual int GetModelMaterialCount(const model_t *) const = 0;
    // The int is the capacity of the array. Call GetModelMaterialCount first and size the array
    // from it.
    virtual void GetModelMaterials(const model_t *, int, IMaterial **) = 0;
    virtual bool IsModelVertexLit(const model_t *) const = 0;
    virtual const char *GetModelKeyValueText(const model_t *) = 0;
    virtual bool GetModelKeyValue(const model_t *, CUtlBuffer &) = 0;
    virtual float GetModelRadius(const model_t *) = 0;
#if defined(_WIN32)
    // Slots 22 and 23 on Linux, 21 and 22 on Windows, in either order.
    virtual const studiohdr_t *FindModel(void *) const = 0;
    virtual const studiohdr_t *FindModel(const studiohdr_t *, void **, const char *) const = 0;
#else
    virtual const studiohdr_t *FindModel(const studiohdr_t *, void **, const char *) const = 0;
    virtual const studiohdr_t *FindModel(void *) const = 0;
#endif
    virtual virtualmodel_t *GetVirtualModel(const studiohdr_t *) const = 0;
    virtual byte *GetAnimBlock(const studiohdr_t *, int) const = 0;
    virtual void GetModelMaterialColorAndLighting(const model_t *, const Vector &, const QAngle &, trace_t *, Vector &,
                                                  Vector &) = 0;
    virtual void GetIlluminationPoint(const model_t *, IClientRenderable *, const Vector &, const QAngle &,
                                      Vector *) = 0;
    virtual int GetModelContents(int) = 0;
    virtual studiohdr_t *GetStudiomodel(const model_t *) = 0;
    virtual int GetModelSpriteWidth(const model_t *) const = 0;
    virtual int GetModelSpriteHeight(const model_t *) const = 0;
    virtual void SetLevelScreenFadeRange(float, float) = 0;
    virtual void GetLevelScreenFadeRange(float *, float *) const = 0;
    virtual void SetViewScreenFadeRange(float, float) = 0;
    virtual unsigned char ComputeLevelScreenFade(const Vector &, float, float) const = 0;
    virtual unsigned char ComputeViewScreenFade(const Vector &, float, float) const = 0;
    // Returns the number of entries and points the second argument at the list, which the caller
    // does not own.
    virtual int GetAutoplayList(const studiohdr_t *, unsigned short **) const = 0;
    virtual CPhysCollide *GetCollideForVirtualTerrain(int) = 0;
    virtual bool IsUsingFBTexture(const model_t *, int, int, void *) const = 0;
    // From here to CleanupDynamicModels the methods are not pure, but they still hold slots 40 to
    // 46 on Linux (39 to 45 on Windows). Removing them would shift GetCacheHandle and what follows
    // by seven.
    virtual const model_t *FindOrLoadModel(const char *);
    virtual void InitDynamicModels();
    virtual void ShutdownDynamicModels();
    virtual void AddDynamicModel(const char *, int);
    virtual void ReferenceModel(int);
    virtual void UnreferenceModel(int);
    virtual void CleanupDynamicModels(bool);
    virtual MDLHandle_t GetCacheHandle(const model_t *) const = 0;
    virtual int GetBrushModelPlaneCount(const model_t *) const = 0;
    // The plane index runs from 0 to GetBrushModelPlaneCount minus 1.
    virtual void GetBrushModelPlane(const model_t *, int, cplane_t &, Vector *) const = 0;
    virtual int GetSurfacepropsForVirtualTerrain(int) = 0;
    virtual void OnLevelChange() = 0;
    virtual int GetModelClientSideIndex(const char *) const = 0;
    virtual int RegisterDynamicModel(const char *, bool) = 0;
    virtual bool IsDynamicModelLoading(int) = 0;
    // Balance each call with ReleaseDynamicModel, so that the model is neither dropped while in
    // use nor kept for good.
    virtual void AddRefDynamicModel(int) = 0;
    virtual void ReleaseDynamicModel(int) = 0;
    // Unregister with the same index and callback before the callback object is destroyed, or the
    // engine is left holding a dead pointer.
    virtual bool RegisterModelLoadCallback(int, IModelLoadCallback *, bool) = 0;
    virtual void UnregisterModelLoadCallback(int, IModelLoadCallback *) = 0;
};

}  // namespace ob
