// Records a round for a picture of it: from Start on, it reads the server's own records (the
// observer's effects, decals and entity changes, the engine's views and static decals, the
// game's hits) as they grow, and samples where players and props are, at every console line
// and after every frame. Finish writes the record: as a page to look at when the file name
// ends in .html, else as the JSON document the page embeds (round_json.h).
#pragma once
#include <map>
#include <string>

#include "mathlib/vector.h"
#include "round_record.h"

namespace simhost {

class SimServer;

class RoundRecorder {
public:
    explicit RoundRecorder(SimServer &server) : server_(server) {}

    // Starts gathering into a fresh record; a recording already running is dropped unwritten.
    void Start(const std::string &path);
    bool Recording() const { return recording_; }
    const std::string &Path() const { return path_; }
    // Gathers what is left, writes the file and stops. False with *error when it could not
    // be written (the record stays, the recording stops either way).
    bool Finish(std::string *error);

    // What the console printed: a line starting with "=== " opens the next step.
    void OnConsoleLine(const std::string &line);
    void OnFrame();
    // An explosion the game simulated (no entity of its own shows it).
    void NoteBlast(const std::string &weapon, const Vector &origin, float radius);

    const RoundRecord &Record() const { return record_; }

private:
    struct Seen {
        size_t effects = 0, gameDecals = 0, staticDecals = 0, entities = 0, views = 0, hits = 0;
    };
    void Gather();
    // The moment of this step at the tick: a record made during a frame carries the frame's
    // tick, while what is sampled after it (places) is as the next tick starts.
    int MomentAt(int tick);
    int MomentNow();
    void GatherPlayers();
    void GatherProps();
    void GatherHits();

    SimServer &server_;
    bool recording_ = false;
    std::string path_;
    RoundRecord record_;
    Seen seen_;
    std::map<int, RoundRecord::Player> lastPlayer_;  // by slot
    std::map<int, RoundRecord::Position> lastProp_;  // by entity index, props alive
};

}  // namespace simhost
