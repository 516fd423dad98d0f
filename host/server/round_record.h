// What a recording of a round holds: the server's own records (effects with their recipients
// and drops, decals, entities coming and going, view changes) and where players and props were,
// each stamped with the moment it was seen. A moment is one step of the script (a console line
// starting with "=== " opens the next step) at one tick; a script that runs many commands
// within one tick still has its steps apart.
#pragma once
#include <string>
#include <vector>

namespace simhost {

struct RoundPoint {
    float x = 0, y = 0, z = 0;
};

struct RoundRecord {
    struct Step {
        std::string title;
        int firstMoment;
    };
    struct Moment {
        int step;
        int tick;
    };
    struct Player {  // a player's state whenever it changed
        int moment;
        int slot;
        std::string name;
        bool bot;
        bool connected;
        bool alive;
        int team;
        int health;
        RoundPoint feet;
        RoundPoint eyes;
    };
    struct Effect {
        int moment;
        std::string name;
        RoundPoint origin;
        RoundPoint normal;
        float scale;
        int flags;
        int colour;
        std::vector<int> sent;     // the clients it reached
        std::vector<int> dropped;  // the clients already past 32 in that update
    };
    struct Shot {  // one hit a player's bullet made, from his eyes to where it struck
        int moment;
        int shooter;
        int victim;
        RoundPoint from;
        RoundPoint to;
        int hitgroup;
        float damage;
    };
    struct Blast {
        int moment;
        std::string weapon;
        RoundPoint origin;
        float radius;
    };
    struct Decal {
        int moment;
        bool game;  // the game's own (gone at a new round); else the engine's static decal
        std::string name;
        RoundPoint origin;
        int entity;
    };
    struct Entity {  // an entity came or went
        int moment;
        int index;
        std::string className;
        bool created;
    };
    struct Position {  // a prop's place whenever it moved
        int moment;
        int index;
        RoundPoint origin;
        bool resting;
    };
    struct View {
        int moment;
        int client;
        int entity;  // the entity the client sees through from now on (his own: back to himself)
    };
    struct Line {
        int moment;
        std::string text;
    };

    std::string game;
    std::string map;
    std::string gameBloodEffect;  // the effect the game itself sends where a bullet hits
    float tickInterval = 0;
    int budgetPerUpdate = 0;
    std::vector<Step> steps;
    std::vector<Moment> moments;
    std::vector<Player> players;
    std::vector<Effect> effects;
    std::vector<Shot> shots;
    std::vector<Blast> blasts;
    std::vector<Decal> decals;
    std::vector<int> decalClears;  // moments at which the game's decals went from every client
    std::vector<Entity> entities;
    std::vector<Position> positions;
    std::vector<View> views;
    std::vector<Line> console;
};

}  // namespace simhost
