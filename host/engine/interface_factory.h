// The two factories plug-ins see: the engine's (interfaces by versioned name) and the game
// image's, each filtered by options so a test can withhold a name or offer it only under a
// later version. Factories are plain C function pointers, so static trampolines reach the
// one active InterfaceFactory (one server per process at a time).
#pragma once
#include <map>
#include <set>
#include <string>

#include "tier0/platform.h"

namespace simhost {

struct InterfaceOptions {
    // Names no factory handed to plug-ins answers (engine or game side).
    std::set<std::string> withheld;
    // name -> the only name it is offered under, e.g. "VEngineServer021" -> "VEngineServer022".
    std::map<std::string, std::string> renamed;
};

class InterfaceFactory {
public:
    explicit InterfaceFactory(InterfaceOptions options = {}) : options_(std::move(options)) {}
    ~InterfaceFactory();
    InterfaceFactory(const InterfaceFactory &) = delete;
    InterfaceFactory &operator=(const InterfaceFactory &) = delete;

    void OfferEngine(const std::string &name, void *iface) { engine_[name] = iface; }
    void SetGameFactory(CreateInterfaceFn game) { game_ = game; }
    CreateInterfaceFn GameFactory() const { return game_; }

    // Lookups through the options, as plug-ins get them.
    void *Engine(const char *name) const;
    void *Server(const char *name) const;
    // The engine's own answer, as the game image gets it at DLLInit.
    void *EngineRaw(const char *name) const;

    // Makes this the factory the trampolines answer from (until another is activated or
    // this one is destroyed).
    void Activate();

    static CreateInterfaceFn EngineFactory();     // filtered: for Metamod's engineFactory()
    static CreateInterfaceFn RawEngineFactory();  // unfiltered: for the game's DLLInit
    static CreateInterfaceFn ServerFactory();     // filtered: for Metamod's serverFactory()

private:
    template <class Lookup>
    void *Filtered(const char *asked, Lookup lookup) const;

    InterfaceOptions options_;
    std::map<std::string, void *> engine_;
    CreateInterfaceFn game_ = nullptr;
};

}  // namespace simhost
