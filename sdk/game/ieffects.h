// The game's small effects (IEffects001), a prediction system like the temporary entities.
#pragma once
#include "game/iprediction_system.h"
#include "mathlib/vector.h"

// Lets the plug-in ask the game for small effects such as beams, smoke and sparks through one
// abstract interface. The methods are pure virtual, so the game's object does the work and the
// declaration supplies only signatures and slot order. None of the calls takes a recipient filter
// or a delay.
#define IEFFECTS_INTERFACE_VERSION "IEffects001"

class IEffects : public IPredictionSystem {
public:
    // Frame, width, colour and speed values are unsigned char, so a larger int is reduced modulo
    // 256: a width of 300 arrives as 44.
    virtual void Beam(const Vector &Start, const Vector &End, int nModelIndex, int nHaloIndex,
                      unsigned char frameStart, unsigned char frameRate, float flLife, unsigned char width,
                      unsigned char endWidth, unsigned char fadeLength, unsigned char noise, unsigned char red,
                      unsigned char green, unsigned char blue, unsigned char brightness, unsigned char speed) = 0;
    virtual void Smoke(const Vector &origin, int modelIndex, float scale, float framerate) = 0;
    virtual void Sparks(const Vector &position, int nMagnitude = 1, int nTrailLength = 1,
                        const Vector *pvecDir = nullptr) = 0;
    virtual void Dust(const Vector &pos, const Vector &dir, float size, float speed) = 0;
    virtual void MuzzleFlash(const Vector &vecOrigin, const QAngle &vecAngles, float flScale, int iType) = 0;
    virtual void MetalSparks(const Vector &position, const Vector &direction) = 0;
    virtual void EnergySplash(const Vector &position, const Vector &direction, bool bExplosive = false) = 0;
    virtual void Ricochet(const Vector &position, const Vector &direction) = 0;
    virtual float Time() = 0;
    virtual bool IsServer() = 0;
    virtual void SuppressEffectsSounds(bool bSuppress) = 0;
};
