#pragma once

#define INTERFACEVERSION_STATICPROPMGR_SERVER "StaticPropMgrServer002"

class IHandleEntity;

class IStaticPropMgrServer {
public:
    virtual ~IStaticPropMgrServer() {}
    virtual bool IsStaticProp(IHandleEntity *pHandleEntity) const = 0;
    virtual int GetStaticPropCount() const = 0;
};
