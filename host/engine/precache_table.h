// Precached models, decals and generic files: the same path always gets the same index, for
// the level it was precached in. Model index 0 is "none"; the world map is model 1 and its
// brush models "*1".."*N" follow.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "public/const.h"

// Opaque to plug-ins; the model-info service hands out pointers to these.
struct model_t {
    std::string name;
    modtype_t type;
};

namespace simhost {

// mod_brush for maps/*.bsp and "*N", mod_studio for .mdl, mod_sprite for .spr/.vmt.
modtype_t ModelTypeOfPath(const std::string &path);

class PrecacheTable {
public:
    static constexpr int kBrushModelsPerMap = 4;

    PrecacheTable();
    // A new level: everything is forgotten and the world's models come first.
    void StartLevel(const std::string &mapName);

    int Model(const char *path);
    int Decal(const char *name);
    int Generic(const char *path);
    bool IsModel(const char *path) const;
    bool IsDecal(const char *name) const;

    const model_t *ModelAt(int index) const;
    int ModelIndex(const char *path) const;  // -1 when not precached
    int ModelCount() const { return (int)models_.size(); }
    const std::vector<std::string> &Decals() const { return decals_; }
    const std::vector<std::string> &Generics() const { return generics_; }
    std::vector<std::string> ModelNames() const;

private:
    std::vector<std::unique_ptr<model_t>> models_;  // stable addresses for GetModel
    std::vector<std::string> decals_;                // index = position + 1
    std::vector<std::string> generics_;              // index = position + 1
};

}  // namespace simhost
