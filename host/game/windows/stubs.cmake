# The Windows game images: the machine code the plug-in finds by byte pattern, and one image per
# variant. `full` carries every pattern of its game; `no-X` keeps pattern X's code working but
# two bytes off the 4-byte grid the plug-in searches; `null-te` leaves the temporary-entity
# system's pointer null; `te-outside` points pattern A past the image; `no-m_hRagdoll` has a
# player class that does not send its ragdoll handle.
set(_stub_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_stubs_shared
  "${_stub_dir}/te_reference.S"
  "${_stub_dir}/util_remove.S"
  "${_stub_dir}/create_entity_by_name.S"
  "${_stub_dir}/thiscall_bridges.S")
set(_stubs_hl2mp
  "${_stub_dir}/key_value_hl2mp.S"
  "${_stub_dir}/vphysics_init_normal_hl2mp.S")
set(_stubs_other
  "${_stub_dir}/vphysics_init_normal.S"
  "${_stub_dir}/entity_reach_check.cpp"
  "${_stub_dir}/key_value.S")

foreach(_game cstrike dod hl2mp)
  if(_game STREQUAL "hl2mp")
    set(_stubs ${_stubs_shared} ${_stubs_hl2mp})
  else()
    set(_stubs ${_stubs_shared} ${_stubs_other})
  endif()
  sim_game_image(${_game} full ${_stubs})
  # Every game gets every no-X variant, so a test never needs to know which patterns a game has.
  foreach(_pattern A B C D E F G)
    sim_game_image(${_game} no-${_pattern} ${_stubs} DEFINES SIM_IMAGE_HIDE_PATTERN_${_pattern})
  endforeach()
  sim_game_image(${_game} null-te ${_stubs} DEFINES SIM_IMAGE_NULL_TE)
endforeach()
# Pattern A found, but the address it holds lies outside the image.
sim_game_image(cstrike te-outside ${_stubs_shared} ${_stubs_other} DEFINES SIM_IMAGE_TE_OUTSIDE)
sim_game_image(cstrike no-m_hRagdoll ${_stubs_shared} ${_stubs_other} DEFINES SIM_IMAGE_NO_RAGDOLL_HANDLE)
