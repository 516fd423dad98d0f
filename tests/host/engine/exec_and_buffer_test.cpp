// exec from the real disk and the command buffer between frames.
#include <gtest/gtest.h>

#include "engine/command_buffer.h"
#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/console_output.h"
#include "engine/cvar_registry.h"
#include "engine/engine_command.h"
#include "test_support.h"

using enginetest::AnyLineContains;

namespace {

class ExecTest : public ::testing::Test {
protected:
    ExecTest() : console(registry, output), buffer(console), commands(registry) {
        commands.Add<simhost::EchoCommand>(console);
        // The game directory lies inside the temporary one, and exec reads from the cfg directory
        // below it.
        commands.Add<simhost::ExecCommand>(console, dir.Path() + "/cstrike");
    }
    // Goes straight through the console, so commands run at once and the buffer is not involved.
    std::vector<std::string> Run(const std::string &text) {
        output.Clear();
        console.ExecuteText(text);
        return output.Lines();
    }

    enginetest::TempDir dir;
    simhost::CvarRegistry registry;
    simhost::ConsoleOutput output;
    simhost::Console console;
    simhost::CommandBuffer buffer;
    simhost::CommandSet commands;
};

TEST_F(ExecTest, RunsConfigsFromTheGameDirectory) {
    dir.Write("cstrike/cfg/crimzor/crimzor.cfg", "echo one // a comment\r\necho \"two; three\"\n");
    // The comment and the carriage return are gone, but echo prints its raw arguments, so the
    // quotes stay.
    EXPECT_EQ(Run("exec crimzor/crimzor.cfg"),
              (std::vector<std::string>{"Execing config: crimzor/crimzor.cfg", "one", "\"two; three\""}));
    // A backslash works as a separator and a missing .cfg is added to find the file, while the
    // reply repeats the name as typed.
    EXPECT_EQ(Run("exec crimzor\\crimzor"), (std::vector<std::string>{"Execing config: crimzor\\crimzor", "one", "\"two; three\""}));
}

TEST_F(ExecTest, RefusesMissingFilesAndPathsOutsideCfg) {
    // This file does exist, one level above cfg, so its refusal comes from the path and not from a
    // missing file. The answer is the same in both cases.
    dir.Write("cstrike/secret.cfg", "echo leaked\n");
    for (const char *name : {"missing", "../secret.cfg", "/etc/passwd", "C:/x.cfg", ""}) {
        auto lines = Run(std::string("exec \"") + name + "\"");
        EXPECT_EQ(lines, (std::vector<std::string>{std::string("exec: couldn't exec ") + name})) << name;
    }
}

TEST_F(ExecTest, AConfigThatExecutesItselfStopsAtTheDepthLimit) {
    // The echo comes before the nested exec, so each level that runs prints one round, and
    // counting them gives the depth reached.
    dir.Write("cstrike/cfg/loop.cfg", "echo round\nexec loop\n");
    auto lines = Run("exec loop");
    int rounds = 0;
    for (const auto &l : lines) rounds += l == "round";
    EXPECT_EQ(rounds, simhost::Console::kMaxExecDepth);
    EXPECT_TRUE(AnyLineContains(lines, "nested too deeply"));
}

TEST_F(ExecTest, BufferedTextWaitsForItsPassAndKeepsItsOrder) {
    // Text queued while the buffer runs comes after what was already waiting.
    commands.Add<simhost::FunctionCommand>(console, "queue_more", "", [&](const simhost::CommandArgs &) {
        buffer.Append("echo queued later\n");
    });
    buffer.Append("echo first; queue_more\necho second\n");
    EXPECT_TRUE(output.Lines().empty());
    // A single pass also runs text added during it. queue_more appends while "echo second" is
    // still waiting, so the new line goes behind it and is printed last.
    buffer.Execute();
    EXPECT_EQ(output.Lines(), (std::vector<std::string>{"first", "second", "queued later"}));
}

}  // namespace
