// Networked-property (send) tables and the server classes that publish them, as the Orange Box
// games build them. A property has a virtual destructor and is 80 bytes (Episode One's: 76), so a
// table's array of properties steps by 80; the exclude and parent-array names are two fields now,
// and the table's flags are bit-fields sharing one byte.
#pragma once
#include "ob/tier0/platform.h"

namespace ob {

class SendProp;
class SendTable;
class RecvProp;
class CSendTablePrecalc;
class CSendProxyRecipients;
struct DVariant;

// The kinds of property; nothing across the boundary depends on their numbers beyond these.
enum SendPropType : int {
    DPT_Int = 0,
    DPT_Float,
    DPT_Vector,
    DPT_VectorXY,
    DPT_String,
    DPT_Array,
    DPT_DataTable,
    DPT_NUMSendPropTypes
};

typedef void (*SendVarProxyFn)(const SendProp *pProp, const void *pStructBase, const void *pData, DVariant *pOut,
                               int iElement, int objectID);
typedef void *(*SendTableProxyFn)(const SendProp *pProp, const void *pStructBase, const void *pData,
                                  CSendProxyRecipients *pRecipients, int objectID);
typedef int (*ArrayLengthSendProxyFn)(const void *pStruct, int objectID);

class SendProp {
public:
    SendProp()
        : m_pMatchingRecvProp(nullptr),
          m_Type(DPT_Int),
          m_nBits(32),
          m_fLowValue(0.0f),
          m_fHighValue(0.0f),
          m_pArrayProp(nullptr),
          m_ArrayLengthProxy(nullptr),
          m_nElements(1),
          m_ElementStride(-1),
          m_pExcludeDTName(nullptr),
          m_pParentArrayPropName(nullptr),
          m_pVarName(nullptr),
          m_fHighLowMul(0.0f),
          m_Flags(0),
          m_ProxyFn(nullptr),
          m_DataTableProxyFn(nullptr),
          m_pDataTable(nullptr),
          m_Offset(0),
          m_pExtraData(nullptr) {}
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~SendProp() {}

    const char *GetName() const { return m_pVarName; }
    int GetOffset() const { return m_Offset; }
    SendTable *GetDataTable() const { return m_pDataTable; }
    SendPropType GetType() const { return m_Type; }

    RecvProp *m_pMatchingRecvProp;
    SendPropType m_Type;
    int m_nBits;
    float m_fLowValue;
    float m_fHighValue;
    SendProp *m_pArrayProp;
    ArrayLengthSendProxyFn m_ArrayLengthProxy;
    int m_nElements;
    int m_ElementStride;
    const char *m_pExcludeDTName;
    const char *m_pParentArrayPropName;
    const char *m_pVarName;
    float m_fHighLowMul;
    int m_Flags;
    SendVarProxyFn m_ProxyFn;
    SendTableProxyFn m_DataTableProxyFn;
    SendTable *m_pDataTable;
    int m_Offset;
    const void *m_pExtraData;
};

class SendTable {
public:
    int GetNumProps() const { return m_nProps; }
    SendProp *GetProp(int i) { return &m_pProps[i]; }
    const char *GetName() const { return m_pNetTableName; }

    SendProp *m_pProps;
    int m_nProps;
    const char *m_pNetTableName;
    CSendTablePrecalc *m_pPrecalc;
    bool m_bInitialized : 1;
    bool m_bHasBeenWritten : 1;
    bool m_bHasPropsEncodedAgainstCurrentTickCount : 1;
};

class ServerClass {
public:
    const char *GetName() const { return m_pNetworkName; }

    const char *m_pNetworkName;
    SendTable *m_pTable;
    ServerClass *m_pNext;
    int m_ClassID;
    int m_InstanceBaselineIndex;
};

}  // namespace ob
