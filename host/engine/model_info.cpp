/*
 * Passes index and name lookups to the precache table and reads name and type from the model
 * itself, with "?" and mod_bad for null.
 */
#include "model_info.h"

#include "precache_table.h"

namespace simhost {

const model_t *ModelInfo::GetModel(int modelindex) const { return precache_.ModelAt(modelindex); }
int ModelInfo::GetModelIndex(const char *name) const { return precache_.ModelIndex(name); }
const char *ModelInfo::GetModelName(const model_t *model) const { return model ? model->name.c_str() : "?"; }
int ModelInfo::GetModelType(const model_t *model) const { return model ? model->type : mod_bad; }

}  // namespace simhost
