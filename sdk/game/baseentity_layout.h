// Two fields every game entity keeps at a fixed byte offset from the start of the object. They
// are read directly (the trace filter's see-through and collision-pair rules), never looked up
// by name, so the game server guarantees these positions for all its entity classes.
#pragma once

// int (a Collision_Group_t value); also published as m_CollisionGroup.
#define CBASEENTITY_COLLISIONGROUP_OFFSET 20
// unsigned char (a RenderMode_t value); kRenderNormal means the entity is not see-through.
#define CBASEENTITY_RENDERMODE_OFFSET 36
