// The game's networked classes (send tables) and data-description maps, as the engine and the
// plug-in walk them. Each publishes the real byte offsets of the entity fields it names.
#pragma once

class ServerClass;
struct datamap_t;

namespace simhost {

enum class NetClass {
    BaseEntity,
    BaseAnimating,
    BasePlayer,
    Player,  // the game's own player class
    PhysicsPropMultiplayer,
    RagdollProp,
    PlayerRagdoll,  // the game's own ragdoll class
    World,
    PlantedC4,  // Counter-Strike: Source only
};

// Whether the game's player class sends its ragdoll handle (m_hRagdoll). Each image variant
// says (image_variant.cpp); a build without it keeps the field but does not send it.
extern const bool kImageSendsRagdollHandle;

// Head of the list GetAllServerClasses hands out.
ServerClass *AllServerClasses();
// Null for a class this game does not have.
ServerClass *ServerClassFor(NetClass netClass);
datamap_t *DataMapFor(NetClass netClass);

}  // namespace simhost
