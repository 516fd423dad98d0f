// The base of the game's effect systems: a virtual destructor and a few fields of its own.
#pragma once
#include "tier0/platform.h"

class CBaseEntity;

class IPredictionSystem {
public:
    IPredictionSystem() : m_pNextSystem(nullptr), m_bSuppressEvent(false), m_pSuppressHost(nullptr),
                          m_nStatusPushed(0) {}
    SDK_VIRTUAL_DESTRUCTOR(IPredictionSystem)

    IPredictionSystem *m_pNextSystem;
    bool m_bSuppressEvent;
    CBaseEntity *m_pSuppressHost;
    int m_nStatusPushed;
};
