// A probe plug-in loaded from disk, the way Metamod opens a plug-in.
#pragma once
#include <string>

#include "shprobe_api.h"

class ProbeLibrary {
public:
    explicit ProbeLibrary(const std::string &name);  // shprobe_<name> from the build's probe folder
    ~ProbeLibrary() { Close(); }
    ProbeLibrary(const ProbeLibrary &) = delete;
    ProbeLibrary &operator=(const ProbeLibrary &) = delete;

    const ShProbeApi *Api() const { return api_; }
    bool Loaded() const { return handle_ != nullptr; }
    void Close();

private:
    void *handle_ = nullptr;
    const ShProbeApi *api_ = nullptr;
};
