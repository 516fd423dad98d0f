// Networked-property (send) tables and the server classes that publish them.
#pragma once

// Describes how the game publishes networked fields, so that a field's byte offset can be found by
// name. ServerClass records form a list through m_pNext; each points to a SendTable, whose
// properties may lead to nested tables through m_pDataTable. GetProp checks no bounds, so keep the
// index below GetNumProps.
class SendTable;

enum SendPropType { DPT_Int = 0, DPT_Float, DPT_Vector, DPT_String, DPT_Array, DPT_DataTable };

class SendProp {
public:
    const char *GetName() const { return m_pVarName; }
    int GetOffset() const { return m_Offset; }
    SendTable *GetDataTable() const { return m_pDataTable; }
    SendPropType GetType() const { return m_Type; }

    SendPropType m_Type;
    const char *m_pVarName;
    int m_Offset;
    SendTable *m_pDataTable;
};

class SendTable {
public:
    int GetNumProps() const { return m_nProps; }
    SendProp *GetProp(int i) { return &m_pProps[i]; }
    const char *GetName() const { return m_pNetTableName; }

    SendProp *m_pProps;
    int m_nProps;
    const char *m_pNetTableName;
};

class ServerClass {
public:
    const char *GetName() const { return m_pNetworkName; }

    const char *m_pNetworkName;
    SendTable *m_pTable;
    ServerClass *m_pNext;
    int m_ClassID;
};
