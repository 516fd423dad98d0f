// What Metamod keeps about one loaded plug-in.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shared_library.h"

class ISmmPlugin;
class ConCommandBase;
class IMetamodListener;

namespace simhost {

enum class PluginStatus { Loading, Running, Paused };

struct PluginRecord {
    int id = 0;
    std::string file;     // the name it was loaded by, as the operator or loader file gave it
    std::string path;     // where it was loaded from
    std::string pathKey;  // SamePathKey(path)
    std::string alias;
    std::unique_ptr<SharedLibrary> library;
    ISmmPlugin *api = nullptr;
    int apiVersion = 0;
    PluginStatus status = PluginStatus::Loading;
    // Registered through ISmmAPI; unregistered when the plug-in goes.
    std::vector<ConCommandBase *> commands;
    std::vector<IMetamodListener *> listeners;
};

}  // namespace simhost
