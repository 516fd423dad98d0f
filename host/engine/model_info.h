// IVModelInfo over the precache table: model index -> model, its name and type.
#pragma once
#include "traps/model_info_traps.h"

namespace simhost {

class PrecacheTable;

// The rest of the table traps (ModelInfoTraps).
class ModelInfo final : public ModelInfoTraps {
public:
    explicit ModelInfo(const PrecacheTable &precache) : precache_(precache) {}
    const model_t *GetModel(int modelindex) const override;
    int GetModelIndex(const char *name) const override;
    const char *GetModelName(const model_t *model) const override;
    int GetModelType(const model_t *model) const override;

private:
    const PrecacheTable &precache_;
};

}  // namespace simhost
