// The classes the version-5 contract tests hook: plain classes with virtual functions, shaped
// like the game's interfaces whose prototypes the facts measured.
#pragma once
#include <string>
#include <vector>

namespace obcontract {

extern std::vector<std::string> *g_log;  // the test core's log, shared with the originals
inline void Note(const std::string &line) { g_log->push_back(line); }

struct CommandLike {  // the size of CCommand
    char bytes[1288];
};
struct DamageLike {  // the size of the css branch's CTakeDamageInfo
    char bytes[100];
};
struct VectorLike {
    float x, y, z;
};

class Game {
public:
    virtual bool LevelInit(const char *map, const char *entities, const char *old, const char *landmark,
                           bool loadGame, bool background) {  // slot 0
        Note(std::string("orig LevelInit(") + map + ")");
        return loadGame;
    }
    virtual void LevelShutdown() { Note("orig LevelShutdown()"); }  // slot 1
    virtual void ClientCommand(void *edict, const CommandLike &args) {  // slot 2
        Note(std::string("orig ClientCommand(") + args.bytes + ")");
    }
    virtual int Value(int x) {  // slot 3
        Note("orig Value(" + std::to_string(x) + ")");
        return x * 10;
    }
    virtual int &Cell(int i) {  // slot 4
        Note("orig Cell(" + std::to_string(i) + ")");
        return cells[i];
    }
    virtual void Say(int who, const char *fmt, ...);  // slot 5
    virtual void TraceAttack(const DamageLike &info, const VectorLike &dir, void *trace, void *acc) {  // slot 6
        Note(std::string("orig TraceAttack(") + info.bytes + "," + std::to_string(static_cast<int>(dir.x)) + ")");
    }
    virtual int Nine(int a, int b, int c, int d, int e, int f, int g, int h, int i) {  // slot 7
        return a + b + c + d + e + f + g + h + i;
    }
    int Plain(int x) { return x; }  // not virtual: cannot be hooked

    int cells[4] = {1, 2, 3, 4};
};

class Left {
public:
    virtual int LeftValue() { return 1; }
    int left = 0;
};
class Second {
public:
    virtual int Twice(int x) {
        Note("orig Twice(" + std::to_string(x) + ")");
        return 2 * x;
    }
};
// Twice is reached from a Multi* through a this-pointer offset.
class Multi : public Left, public Second {};

}  // namespace obcontract
