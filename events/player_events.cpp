// The handlers that start effects from the game's hurt and death events.
#include "events/events.h"

// Bleeding and the death's gibs are started once the effects they call exist.
void Event_PlayerHurt(IGameEvent *event) {}
void Event_PlayerDeath(IGameEvent *event) {}
