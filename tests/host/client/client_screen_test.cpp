// What a game client puts on screen from the bytes of SayText, ShowMenu and VGUIMenu, and
// the bytes it cannot make sense of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client_screen.h"

using simclient::Bytes;
using simclient::ClientScreen;

namespace {
// Encodes a string as these messages carry it, the characters followed by one zero byte. Str("hi")
// gives three bytes, so a case that needs unterminated text must spell its bytes out instead.
Bytes Str(const std::string &text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Builds the four-byte head and the text of a ShowMenu message. The slot mask goes low byte first,
// so 0x3FF becomes FF 03. A time of -1 becomes the byte 0xFF, which the screen has to read back as
// signed.
Bytes Menu(int slots, int time, int more, const std::string &text) {
    return Cat({{(unsigned char)(slots & 0xFF), (unsigned char)(slots >> 8), (unsigned char)time,
                 (unsigned char)more},
                Str(text)});
}
}  // namespace

TEST(ClientScreen, ChatLinesKeepTheSenderAndTheChatFlag) {
    ClientScreen screen;
    // One message with two newlines must give two chat lines that share its sender and flag, which
    // is why three lines are expected from two messages.
    screen.Receive("SayText", Cat({{0}, Str("[VRAX] one\n[VRAX] two\n"), {1}}));
    screen.Receive("SayText", Cat({{5}, Str("console only"), {0}}));
    ASSERT_EQ(screen.Chat().size(), 3u);
    EXPECT_EQ(screen.Chat()[0].text, "[VRAX] one");
    EXPECT_EQ(screen.Chat()[1].text, "[VRAX] two");
    EXPECT_TRUE(screen.Chat()[1].chat);
    EXPECT_EQ(screen.Chat()[2].sender, 5);
    EXPECT_FALSE(screen.Chat()[2].chat);
    EXPECT_TRUE(screen.Problems().empty());
}

TEST(ClientScreen, MenuChunksAppendWhileMoreIsToComeAndOpenOnTheLast) {
    ClientScreen screen;
    screen.Receive("ShowMenu", Menu(0x200, -1, 1, "first "));
    EXPECT_FALSE(screen.Menu().open) << "not before the final chunk";
    screen.Receive("ShowMenu", Menu(0x3FF, -1, 0, "second"));
    EXPECT_TRUE(screen.Menu().open);
    EXPECT_EQ(screen.Menu().text, "first second");
    // The ten mask bits stand for the keys 1 to 9 and then 0. The mask of the last chunk decides:
    // the first chunk sent 0x200 alone, yet all ten keys are valid here.
    EXPECT_EQ(screen.Menu().Keys(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(screen.Menu().displayTime, -1);

    // A chunk that is not awaited replaces the text; a time above 0 closes it later.
    screen.Receive("ShowMenu", Menu(0x3, 15, 0, "other"));
    EXPECT_EQ(screen.Menu().text, "other");
    EXPECT_EQ(screen.Menu().Keys(), (std::vector<int>{1, 2}));
    EXPECT_EQ(screen.Menu().displayTime, 15);

    // The stored text holds 512 characters at most.
    const std::string part(200, 'a');
    screen.Receive("ShowMenu", Menu(0x200, -1, 1, part));
    screen.Receive("ShowMenu", Menu(0x200, -1, 1, part));
    screen.Receive("ShowMenu", Menu(0x3FF, -1, 0, part));
    // Three chunks of 200 make 600 characters, so the last 88 are cut off without a problem being
    // reported.
    EXPECT_EQ(screen.Menu().text, std::string(512, 'a'));

    // No valid slot hides the menu; the text is not read then.
    screen.Receive("ShowMenu", Cat({{0, 0, 0xFF, 0}}));
    EXPECT_FALSE(screen.Menu().open);
    // The hiding message ended after its four-byte head, so an attempt to read a text from it
    // would have shown up here.
    EXPECT_TRUE(screen.Problems().empty());
}

TEST(ClientScreen, PanelsCarryTheirKeyValuesInOrder) {
    ClientScreen screen;
    // The two bytes after the panel name are the show flag and the number of key and value pairs
    // that follow, here 2.
    screen.Receive("VGUIMenu", Cat({Str("info"), {1, 2}, Str("title"), Str("T"), Str("msg"), Str("http://x/")}));
    ASSERT_EQ(screen.Panels().size(), 1u);
    EXPECT_EQ(screen.Panels()[0].name, "info");
    EXPECT_TRUE(screen.Panels()[0].show);
    EXPECT_EQ(screen.Panels()[0].keys,
              (std::vector<std::pair<std::string, std::string>>{{"title", "T"}, {"msg", "http://x/"}}));
    // A key the panel was not sent answers with an empty string.
    EXPECT_EQ(screen.Panels()[0].Value("type"), "");
}

TEST(ClientScreen, BytesThatDoNotFitTheLayoutAreReported) {
    struct Case {
        const char *name;
        Bytes bytes;
        const char *why;
    };
    // Each entry breaks off or overruns at a different field. The first panel case announces two
    // pairs but carries one, so reading fails at the second key's name.
    const Case cases[] = {
        {"SayText", {0, 'h', 'i'}, "text: no terminating zero"},
        {"SayText", Cat({{0}, Str("hi")}), "chat flag: message ended"},
        {"SayText", Cat({{0}, Str("hi"), {1, 7, 7}}), "2 bytes left over"},
        {"ShowMenu", {0xFF, 0x03, 0xFF}, "more to come: message ended"},
        {"ShowMenu", {0xFF, 0x03, 0xFF, 0, 'a'}, "text: no terminating zero"},
        {"VGUIMenu", Cat({Str("info"), {1, 2}, Str("title"), Str("T")}), "key name: no terminating zero"},
        {"VGUIMenu", {}, "panel name: no terminating zero"},
    };
    for (const Case &c : cases) {
        // A new screen for each case keeps the count at exactly one problem, whatever the case
        // before it left behind.
        ClientScreen screen;
        screen.Receive(c.name, c.bytes);
        ASSERT_EQ(screen.Problems().size(), 1u) << c.name << " / " << c.why;
        EXPECT_NE(screen.Problems()[0].find(c.name), std::string::npos) << screen.Problems()[0];
        EXPECT_NE(screen.Problems()[0].find(c.why), std::string::npos) << screen.Problems()[0];
        // A message that fails part way must change nothing on screen, even if its first fields
        // were readable.
        EXPECT_TRUE(screen.Chat().empty() && !screen.Menu().open && screen.Panels().empty());
    }
}
