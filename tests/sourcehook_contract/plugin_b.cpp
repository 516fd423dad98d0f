// Compiles the same scripted plug-in again under plugin_b, as a second, separate plug-in with its
// own single instance.
#define SCRIPTED_NS plugin_b
#include "scripted_plugin.inc"

contract::ScriptedPlugin &contract::PluginB() {
    static plugin_b::Plugin plugin;
    return plugin;
}
