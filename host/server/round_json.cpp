/*
 * Writes a RoundRecord as JSON by appending to a single string from front to back. RoundJson emits
 * the round's general fields, then one array per kind of event, through a JsonOut whose
 * one-argument methods write a bare value and whose overloads with a name write the key first. The
 * commas between keys depend on one flag, first_, which Key and Array share, so keys must go
 * through Key. Rows refer to time by an index into the moments array.
 */
#include "round_json.h"

#include <cmath>
#include <cstdio>

namespace simhost {
namespace {

// Nothing here checks the document's structure: the caller writes the outer braces itself with
// Raw.
class JsonOut {
public:
    std::string text;

    void Raw(const char *s) { text += s; }
    void Number(double v) {
        // JSON has no notation for NaN or infinity, so they become null.
        if (!std::isfinite(v)) return Raw("null");
        char buffer[32];
        // Seven significant digits suit values that began as floats: 0.015f widened to double is
        // about 0.0149999997 and prints as 0.015. The longest result, with sign and exponent, is
        // well under 32 characters.
        std::snprintf(buffer, sizeof(buffer), "%.7g", v);
        text += buffer;
    }
    void Int(long long v) { text += std::to_string(v); }
    void Bool(bool v) { Raw(v ? "true" : "false"); }
    // Markup characters are escaped too, so no text can end the page's script element.
    void String(const std::string &s) {
        text += '"';
        // The unsigned type keeps bytes from 0x80 up out of the "below 0x20" test, which they
        // would meet as negative chars. UTF-8 sequences therefore pass through unchanged.
        for (unsigned char c : s) {
            switch (c) {
                case '"': text += "\\\""; break;
                case '\\': text += "\\\\"; break;
                case '\n': text += "\\n"; break;
                case '\t': text += "\\t"; break;
                default:
                    if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x7f) {
                        char buffer[8];
                        std::snprintf(buffer, sizeof(buffer), "\\u%04x", c);
                        text += buffer;
                    } else {
                        text += static_cast<char>(c);
                    }
            }
        }
        text += '"';
    }
    void Point(const RoundPoint &p) {
        Raw("[");
        Number(p.x);
        Raw(",");
        Number(p.y);
        Raw(",");
        Number(p.z);
        Raw("]");
    }
    void Ints(const std::vector<int> &values) {
        Raw("[");
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) Raw(",");
            Int(values[i]);
        }
        Raw("]");
    }
    void Key(const char *name) {
        // The comma goes before a key rather than after a value, so no caller has to know which
        // field is the last.
        if (!first_) Raw(",");
        first_ = false;
        String(name);
        Raw(":");
    }
    void Int(const char *name, long long v) {
        Key(name);
        Int(v);
    }
    void Number(const char *name, double v) {
        Key(name);
        Number(v);
    }
    void Bool(const char *name, bool v) {
        Key(name);
        Bool(v);
    }
    void String(const char *name, const std::string &v) {
        Key(name);
        String(v);
    }
    void Point(const char *name, const RoundPoint &v) {
        Key(name);
        Point(v);
    }
    void Ints(const char *name, const std::vector<int> &v) {
        Key(name);
        Ints(v);
    }
    // One array of objects, one per line so the document stays readable.
    template <typename T, typename Fields>
    void Array(const char *name, const std::vector<T> &items, Fields fields) {
        // The line break precedes the key's comma, so an array after another field starts its line
        // with a comma, as in ,"steps":[.
        Raw("\n");
        Key(name);
        Raw("[");
        for (size_t i = 0; i < items.size(); ++i) {
            Raw(i ? ",\n{" : "\n{");
            // Each object starts its own list of keys, so its first key must get no comma.
            first_ = true;
            fields(items[i]);
            Raw("}");
        }
        Raw("]");
        // Back in the enclosing object, where the array's own key already stands, so the next key
        // needs a comma even if the last callback wrote no key.
        first_ = false;
    }

private:
    bool first_ = true;
};

}  // namespace

std::string RoundJson(const RoundRecord &r) {
    JsonOut j;
    j.Raw("{");
    j.String("format", "crimzor-round/1");
    j.String("game", r.game);
    j.String("map", r.map);
    j.String("gameBloodEffect", r.gameBloodEffect);
    j.Number("tickInterval", r.tickInterval);
    j.Int("budgetPerUpdate", r.budgetPerUpdate);
    // The callbacks capture j by reference and must write to it, since Array has just set its
    // comma flag for their object.
    j.Array("steps", r.steps, [&](const RoundRecord::Step &s) {
        j.String("title", s.title);
        // An index into the moments array below, not a tick.
        j.Int("first", s.firstMoment);
    });
    j.Array("moments", r.moments, [&](const RoundRecord::Moment &m) {
        j.Int("step", m.step);
        j.Int("tick", m.tick);
    });
    j.Array("players", r.players, [&](const RoundRecord::Player &p) {
        // "m" is the row's index into moments: a player row with m 3 takes its step and tick from
        // moments[3]. The later arrays use it the same way.
        j.Int("m", p.moment);
        j.Int("slot", p.slot);
        j.String("name", p.name);
        j.Bool("bot", p.bot);
        j.Bool("connected", p.connected);
        j.Bool("alive", p.alive);
        j.Int("team", p.team);
        j.Int("health", p.health);
        j.Point("feet", p.feet);
        j.Point("eyes", p.eyes);
    });
    j.Array("effects", r.effects, [&](const RoundRecord::Effect &e) {
        j.Int("m", e.moment);
        j.String("name", e.name);
        j.Point("origin", e.origin);
        j.Point("normal", e.normal);
        j.Number("scale", e.scale);
        j.Int("flags", e.flags);
        j.Int("colour", e.colour);
        j.Ints("sent", e.sent);
        j.Ints("dropped", e.dropped);
    });
    j.Array("shots", r.shots, [&](const RoundRecord::Shot &s) {
        j.Int("m", s.moment);
        j.Int("shooter", s.shooter);
        j.Int("victim", s.victim);
        j.Point("from", s.from);
        j.Point("to", s.to);
        j.Int("hitgroup", s.hitgroup);
        j.Number("damage", s.damage);
    });
    j.Array("blasts", r.blasts, [&](const RoundRecord::Blast &b) {
        j.Int("m", b.moment);
        j.String("weapon", b.weapon);
        j.Point("origin", b.origin);
        j.Number("radius", b.radius);
    });
    j.Array("decals", r.decals, [&](const RoundRecord::Decal &d) {
        j.Int("m", d.moment);
        j.Bool("game", d.game);
        j.String("name", d.name);
        j.Point("origin", d.origin);
        j.Int("entity", d.entity);
    });
    j.Raw("\n");
    // These are bare moment indexes rather than objects, so Ints writes them; the Raw line break
    // before it does what Array does for itself.
    j.Ints("decalClears", r.decalClears);
    j.Array("entities", r.entities, [&](const RoundRecord::Entity &e) {
        j.Int("m", e.moment);
        j.Int("index", e.index);
        j.String("class", e.className);
        j.Bool("created", e.created);
    });
    j.Array("positions", r.positions, [&](const RoundRecord::Position &p) {
        j.Int("m", p.moment);
        j.Int("index", p.index);
        j.Point("origin", p.origin);
        j.Bool("resting", p.resting);
    });
    j.Array("views", r.views, [&](const RoundRecord::View &v) {
        j.Int("m", v.moment);
        j.Int("client", v.client);
        j.Int("entity", v.entity);
    });
    j.Array("console", r.console, [&](const RoundRecord::Line &l) {
        j.Int("m", l.moment);
        j.String("text", l.text);
    });
    j.Raw("}\n");
    return j.text;
}

}  // namespace simhost
