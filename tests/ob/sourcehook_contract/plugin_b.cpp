// Same include with a second namespace and tag, so both plugins can coexist.
#define MACRO_NS macro_plugin_b
#define MACRO_TAG "B"
#include "macro_plugin.inc"

obcontract::MacroPlugin &obcontract::PluginB() {
    static macro_plugin_b::Plugin plugin;
    return plugin;
}
