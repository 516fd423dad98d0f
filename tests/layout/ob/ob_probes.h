// The probe builders the Orange Box layout tests share (see ../layout_check.h). The headers under
// test live in namespace ob; the tests name them unqualified, as the facts tables do.
#pragma once
#include "layout_check.h"

#define PROBE(C, M, P) \
    layout::MethodProbe { #C, #M, P, layout::slot_in < C>(&C::M) }
// One overload, picked by its function type; the row's return type tells the const and non-const
// overloads of one parameter list apart.
#define PROBE_SIG(C, M, P, R, ...) \
    layout::MethodProbe { #C, #M, P, layout::overload_in < C, __VA_ARGS__>(&C::M), R }
// A method of C reached through its base B's table (a second table when B is not C's primary base).
#define PROBE_VIA(C, B, M, P, R, ...) \
    layout::MethodProbe { #C, #M, P, layout::overload_in < C, __VA_ARGS__>(&B::M), R }
// MSVC's single deleting-destructor slot, declared as a method in the Windows build.
#define DESTRUCTOR_PROBE(C) \
    layout::MethodProbe { #C, "~" #C, "", layout::slot_in < C>(&C::MsvcDeletingDestructor) }
