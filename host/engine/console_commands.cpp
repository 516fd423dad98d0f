/*
 * Prints text, runs script files, lists the registered variables and commands, and sends server
 * chat. Each Run takes already parsed arguments and answers through the console's output. Running
 * a script feeds the file back into the same console, so its commands may run further scripts; the
 * console's exec depth, shared by all of them, bounds that nesting. Chat also goes to the server
 * log and to an optional callback.
 */
#include "console_commands.h"


#include "console.h"
#include "console_output.h"
#include "cvar_registry.h"
#include "file_paths.h"
#include "server_log.h"
#include "vstdlib/strtools.h"

namespace simhost {

namespace {

std::string Pad(const std::string &s, size_t width) { return s.size() >= width ? s : s + std::string(width - s.size(), ' '); }

// Names follow table order: FCVAR_NOTIFY with FCVAR_GAMEDLL gives "game, nf". Flags without a row
// are left out.
std::string FlagNames(int flags) {
    static const struct { int bit; const char *name; } kNames[] = {
        {FCVAR_GAMEDLL, "game"},    {FCVAR_CLIENTDLL, "client"}, {FCVAR_PROTECTED, "prot"},
        {FCVAR_SPONLY, "sp"},       {FCVAR_ARCHIVE, "a"},        {FCVAR_NOTIFY, "nf"},
        {FCVAR_USERINFO, "user"},   {FCVAR_REPLICATED, "rep"},   {FCVAR_CHEAT, "cheat"},
        {FCVAR_PLUGIN, "plugin"},
    };
    std::string out;
    for (const auto &n : kNames) {
        if (!(flags & n.bit)) continue;
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

// Removes one outer pair only: "a" b "c" becomes a" b "c.
std::string Unquoted(const std::string &raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

}  // namespace

void EchoCommand::Run(const CommandArgs &args) { console_.Output().PrintLine(args.Args()); }

void ExecCommand::Run(const CommandArgs &args) {
    ConsoleOutput &out = console_.Output();
    if (args.Argc() < 2) {
        out.PrintLine("exec <filename>: execute a script file");
        return;
    }
    const std::string name = args.Argv(1);
    // The outermost exec sees depth 0, so sixteen levels run and a seventeenth is refused.
    if (console_.ExecDepth() >= Console::kMaxExecDepth) {
        out.PrintLine("exec: " + name + ": configs nested too deeply, not executed");
        return;
    }
    std::string relative = name;
    // server becomes server.cfg, while a.CFG stays as it is; the length test keeps the pointer
    // inside the string.
    if (relative.size() < 4 || Q_stricmp(relative.c_str() + relative.size() - 4, ".cfg") != 0) relative += ".cfg";
    std::string path;
    std::string text;
    if (!ResolveInside(gameDir_ + "/cfg", relative, &path) || !ReadWholeFile(path, &text)) {
        out.PrintLine("exec: couldn't exec " + name);
        return;
    }
    out.PrintLine("Execing config: " + name);
    // Must live until ExecuteText returns, as its destructor lowers the depth again.
    Console::ExecScope scope(console_);
    console_.ExecuteText(text);
}

void CvarListCommand::Run(const CommandArgs &args) {
    ConsoleOutput &out = console_.Output();
    std::string prefix = args.Argc() > 1 ? args.Argv(1) : "";
    auto found = console_.Registry().Matching(prefix);
    out.PrintLine("cvar list");
    out.PrintLine("--------------");
    for (ConCommandBase *entry : found) {
        std::string value = entry->IsCommand() ? "cmd" : static_cast<ConVar *>(entry)->GetString();
        out.PrintLine(Pad(entry->GetName(), 40) + " : " + Pad(value, 8) + " : " + Pad(FlagNames(entry->GetFlags()), 16) +
                      " : " + (entry->GetHelpText() ? entry->GetHelpText() : ""));
    }
    out.PrintLine("--------------");
    std::string tail = std::to_string(found.size()) + " convars/concommands";
    if (!prefix.empty()) tail += " for [" + prefix + "]";
    out.PrintLine(tail);
}

void SayCommand::Run(const CommandArgs &args) {
    if (args.Argc() < 2) return;
    // Uses the raw text rather than joined tokens, so inner spacing survives.
    std::string text = Unquoted(args.Args());
    console_.Output().PrintLine("Console: " + text);
    log_.Add("\"Console<0><Console><Console>\" say \"" + text + "\"");
    if (chat_) chat_(text);
}

}  // namespace simhost
