/*
 * Gives out indexes for models, decals and generic files, adding a path on first use and finding
 * it again through its canonical form. StartLevel empties the three lists and lays down the fixed
 * head of the model list, so indexes and model_t pointers from an earlier level are no longer
 * valid. Lookups walk a list from the front and build a canonical copy of the entries they pass.
 */
#include "precache_table.h"

#include "vstdlib/strtools.h"

namespace simhost {

namespace {

bool EndsWithNoCase(const std::string &s, const char *suffix) {
    size_t n = std::string(suffix).size();
    // The length test comes first so that the pointer cannot start before the beginning of a short
    // string.
    return s.size() >= n && Q_stricmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Paths compare without regard to case or the kind of slash, as the engine's file names do.
std::string Canonical(const char *path) {
    std::string out = path ? path : "";
    for (char &c : out) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    }
    return out;
}

int IndexIn(const std::vector<std::string> &list, const std::string &canon) {
    for (size_t i = 0; i < list.size(); ++i)
        if (Canonical(list[i].c_str()) == canon) return (int)i + 1;
    // 0 is free to mean "absent" because found positions are returned plus one.
    return 0;
}

}  // namespace

modtype_t ModelTypeOfPath(const std::string &path) {
    if (!path.empty() && path[0] == '*') return mod_brush;
    if (EndsWithNoCase(path, ".bsp")) return mod_brush;
    if (EndsWithNoCase(path, ".mdl")) return mod_studio;
    if (EndsWithNoCase(path, ".spr") || EndsWithNoCase(path, ".vmt")) return mod_sprite;
    return mod_bad;
}

PrecacheTable::PrecacheTable() { StartLevel(""); }

void PrecacheTable::StartLevel(const std::string &mapName) {
    models_.clear();
    decals_.clear();
    generics_.clear();
    // The placeholder takes position 0, so a real model's index is simply its position.
    models_.push_back(std::make_unique<model_t>(model_t{"", mod_bad}));
    if (mapName.empty()) return;
    Model(("maps/" + mapName + ".bsp").c_str());
    // For a map "test", maps/test.bsp is model 1, "*1" to "*4" are 2 to 5, and the next new model
    // gets 6.
    for (int i = 1; i <= kBrushModelsPerMap; ++i) Model(("*" + std::to_string(i)).c_str());
}

int PrecacheTable::Model(const char *path) {
    if (!path || !*path) return 0;
    int found = ModelIndex(path);
    if (found > 0) return found;
    models_.push_back(std::make_unique<model_t>(model_t{path, ModelTypeOfPath(path)}));
    // The list has already grown here: with 6 entries before the call, the new one sits at
    // position 6.
    return (int)models_.size() - 1;
}

int PrecacheTable::Decal(const char *name) {
    if (!name || !*name) return 0;
    int found = IndexIn(decals_, Canonical(name));
    if (found) return found;
    decals_.push_back(name);
    // Without a placeholder the new size is the index, so the first decal gets 1.
    return (int)decals_.size();
}

int PrecacheTable::Generic(const char *path) {
    if (!path || !*path) return 0;
    int found = IndexIn(generics_, Canonical(path));
    if (found) return found;
    generics_.push_back(path);
    return (int)generics_.size();
}

bool PrecacheTable::IsModel(const char *path) const { return ModelIndex(path) > 0; }
bool PrecacheTable::IsDecal(const char *name) const { return name && IndexIn(decals_, Canonical(name)) > 0; }

const model_t *PrecacheTable::ModelAt(int index) const {
    if (index <= 0 || index >= (int)models_.size()) return nullptr;
    return models_[index].get();
}

int PrecacheTable::ModelIndex(const char *path) const {
    if (!path || !*path) return -1;
    std::string canon = Canonical(path);
    for (size_t i = 1; i < models_.size(); ++i)
        if (Canonical(models_[i]->name.c_str()) == canon) return (int)i;
    return -1;
}

std::vector<std::string> PrecacheTable::ModelNames() const {
    std::vector<std::string> names;
    for (const auto &m : models_) names.push_back(m->name);
    return names;
}

}  // namespace simhost
