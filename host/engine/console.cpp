#include "console.h"

#include <cstdio>

#include "console_output.h"
#include "cvar_registry.h"
#include "tier1/convar.h"

namespace simhost {

namespace {

std::string FloatText(float f) {
    char text[64];
    std::snprintf(text, sizeof(text), "%f", (double)f);
    return text;
}

// The value a variable gets from `name value...`: the raw argument text, with one pair of
// enclosing quotes removed, so values with spaces work quoted or not.
std::string ValueOf(const CommandArgs &args) {
    if (args.Argc() == 2) return args.Argv(1);
    std::string raw = args.Args();
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
    return raw;
}

}  // namespace

std::string DescribeConVarLine(ConVar &var) {
    std::string line = "\"" + std::string(var.GetName()) + "\" = \"" + var.GetString() + "\" ( def. \"" +
                       (var.GetDefault() ? var.GetDefault() : "") + "\" )";
    float bound = 0;
    if (var.GetMin(bound)) line += " min. " + FloatText(bound);
    if (var.GetMax(bound)) line += " max. " + FloatText(bound);
    return line;
}

void Console::ExecuteText(const std::string &text) {
    for (const CommandPiece &piece : SplitCommands(text)) {
        if (piece.tooLong) {
            output_.PrintLine("Cbuf_Execute: command of " + std::to_string(piece.text.size()) +
                              " characters dropped (the limit is " + std::to_string(kMaxCommandLength - 2) + ")");
            continue;
        }
        ExecuteCommand(piece.text);
    }
}

void Console::ExecuteCommand(const std::string &command) {
    CommandArgs args = CommandArgs::Parse(command);
    if (args.Argc() == 0) return;
    ConCommandBase *entry = registry_.FindCommandBase(args.Argv(0));
    if (!entry) {
        output_.PrintLine("Unknown command \"" + args.Name() + "\"");
        return;
    }
    if (entry->IsCommand()) {
        ConCommand *cmd = static_cast<ConCommand *>(entry);
        RunWithArgs(args, [cmd] { cmd->Dispatch(); });
        return;
    }
    ConVar *var = static_cast<ConVar *>(entry);
    if (args.Argc() == 1) Describe(*var);
    else Assign(*var, args);
}

const CommandArgs &Console::CurrentArgs() const {
    static const CommandArgs kNone;
    return stack_.empty() ? kNone : stack_.back();
}

void Console::RunWithArgs(const CommandArgs &args, const std::function<void()> &fn) {
    // A command may run others (exec, a plug-in calling ServerExecute); each finds its own
    // arguments, and the outer one finds its own again afterwards.
    stack_.push_back(args);
    struct Pop {
        std::vector<CommandArgs> &s;
        ~Pop() { s.pop_back(); }
    } pop{stack_};
    fn();
}

void Console::Describe(ConVar &var) {
    output_.PrintLine(DescribeConVarLine(var));
    const char *help = var.GetHelpText();
    if (help && *help) output_.PrintLine(std::string(" - ") + help);
}

void Console::Assign(ConVar &var, const CommandArgs &args) {
    std::string value = ValueOf(args);
    // The variable clamps and calls its change callback itself.
    var.SetValue(value.c_str());
}

}  // namespace simhost
