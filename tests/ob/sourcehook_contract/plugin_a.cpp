// Gives macro_plugin.inc its own namespace and tag, then hands out one function-local static
// plugin.
#define MACRO_NS macro_plugin_a
#define MACRO_TAG "A"
#include "macro_plugin.inc"

obcontract::MacroPlugin &obcontract::PluginA() {
    static macro_plugin_a::Plugin plugin;
    return plugin;
}
