#pragma once

// Who receives one message or temporary entity.
class IRecipientFilter {
public:
    virtual ~IRecipientFilter() {}
    virtual bool IsReliable() const = 0;
    virtual bool IsInitMessage() const = 0;
    virtual int GetRecipientCount() const = 0;
    virtual int GetRecipientIndex(int slot) const = 0;
};
