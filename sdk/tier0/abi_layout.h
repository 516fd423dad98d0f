// How the two builds reproduce the virtual-table layout of the servers they load into.
//
// A Linux server was built with GCC, whose rules (Itanium) give a virtual destructor two table
// slots, the complete and the deleting one; our Linux build uses the same rules, so a class
// simply declares its virtual destructor there. A Windows server was built with MSVC, which
// gives a virtual destructor a single slot (the scalar deleting destructor) and groups the
// overloads of one name. Our Windows build is compiled by mingw, which follows the Itanium
// rules too, so it declares the MSVC layout explicitly: one placeholder virtual where MSVC has
// its destructor slot (nothing ever deletes these objects through their table across the
// boundary), a non-virtual destructor, and overloads in MSVC's order.
//
//     class IServerGameEnts {
//     public:
//         ABI_DESTRUCTOR_SLOT
//         ABI_VIRTUAL_DTOR ~IServerGameEnts() {}
//         ...
#pragma once

#if defined(_WIN32)
#define ABI_DESTRUCTOR_SLOT \
    virtual void *MsvcDeletingDestructor(unsigned int) { return this; }
#define ABI_VIRTUAL_DTOR
#else
#define ABI_DESTRUCTOR_SLOT
#define ABI_VIRTUAL_DTOR virtual
#endif
