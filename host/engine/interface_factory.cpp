/*
 * Answers interface requests by name through C function pointers. Such a pointer carries no
 * object, so the trampolines go through g_active, and Activate must run before they can find
 * anything. Engine and Server pass the name through Filtered, while EngineRaw looks straight into
 * the engine's map.
 */
#include "interface_factory.h"

namespace simhost {

namespace {

InterfaceFactory *g_active = nullptr;

// The status code is optional, so a null code is skipped.
void *Answer(void *found, int *code) {
    if (code) *code = found ? IFACE_OK : IFACE_FAILED;
    return found;
}

void *EngineTrampoline(const char *name, int *code) {
    return Answer(g_active ? g_active->Engine(name) : nullptr, code);
}
void *RawEngineTrampoline(const char *name, int *code) {
    return Answer(g_active ? g_active->EngineRaw(name) : nullptr, code);
}
void *ServerTrampoline(const char *name, int *code) {
    return Answer(g_active ? g_active->Server(name) : nullptr, code);
}

}  // namespace

InterfaceFactory::~InterfaceFactory() {
    // Destroying an instance that is not active must leave the active one in place.
    if (g_active == this) g_active = nullptr;
}

void InterfaceFactory::Activate() { g_active = this; }

CreateInterfaceFn InterfaceFactory::EngineFactory() { return &EngineTrampoline; }
CreateInterfaceFn InterfaceFactory::RawEngineFactory() { return &RawEngineTrampoline; }
CreateInterfaceFn InterfaceFactory::ServerFactory() { return &ServerTrampoline; }

template <class Lookup>
void *InterfaceFactory::Filtered(const char *asked, Lookup lookup) const {
    if (!asked) return nullptr;
    const std::string name = asked;
    // Offered under another name: asked by that other name, answered with the real one.
    for (const auto &r : options_.renamed) {
        // With "A" renamed to "B", asking for "B" looks up "A", and asking for "A" falls through
        // to the check below and gets null. Withholding goes by the real name, so a withheld "A"
        // is not reachable as "B" either.
        if (r.second == name) return options_.withheld.count(r.first) ? nullptr : lookup(r.first.c_str());
    }
    if (options_.renamed.count(name) || options_.withheld.count(name)) return nullptr;
    return lookup(asked);
}

void *InterfaceFactory::Engine(const char *name) const {
    return Filtered(name, [this](const char *n) { return EngineRaw(n); });
}

void *InterfaceFactory::Server(const char *name) const {
    // The game's factory gets no status pointer, because Answer sets the code from the result.
    return Filtered(name, [this](const char *n) -> void * { return game_ ? game_(n, nullptr) : nullptr; });
}

void *InterfaceFactory::EngineRaw(const char *name) const {
    if (!name) return nullptr;
    auto it = engine_.find(name);
    return it == engine_.end() ? nullptr : it->second;
}

}  // namespace simhost
