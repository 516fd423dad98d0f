// Compiles the shared scripted plug-in under the namespace plugin_a and hands out its single
// instance, built on the first call.
#define SCRIPTED_NS plugin_a
#include "scripted_plugin.inc"

contract::ScriptedPlugin &contract::PluginA() {
    static plugin_a::Plugin plugin;
    return plugin;
}
