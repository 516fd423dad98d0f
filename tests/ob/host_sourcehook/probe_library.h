// A version-5 probe plug-in loaded from disk, the way Metamod:Source opens a plug-in.
#pragma once
#include <string>

#include "obprobe_api.h"

class ObProbeLibrary {
public:
    explicit ObProbeLibrary(const std::string &name);  // obprobe_<name> from the build's probe folder
    ~ObProbeLibrary() { Close(); }
    ObProbeLibrary(const ObProbeLibrary &) = delete;
    ObProbeLibrary &operator=(const ObProbeLibrary &) = delete;

    const ObProbeApi *Api() const { return api_; }
    void Close();

private:
    void *handle_ = nullptr;
    const ObProbeApi *api_ = nullptr;
};
