// Basic platform definitions shared by the plug-in, the platform layer and the host.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define PLATFORM_WINDOWS 1
#define DLL_EXPORT extern "C" __declspec(dllexport)
#else
#define PLATFORM_LINUX 1
#define DLL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A user message carries at most this many bytes of payload.
#define MAX_USER_MSG_DATA 255
#define MAX_EDICTS 2048
#define ABSOLUTE_PLAYER_LIMIT 255

typedef unsigned char byte;
typedef void *(*CreateInterfaceFn)(const char *pName, int *pReturnCode);

enum { IFACE_OK = 0, IFACE_FAILED = 1 };

// For a class whose real counterpart has a virtual destructor. GCC on Linux gives such a class
// two table slots (complete, then deleting destructor); MSVC gives it one, its deleting
// destructor, which takes a flags argument and returns this. mingw would lay it out the GCC
// way, so the Windows build declares MSVC's single slot as an ordinary method instead and keeps
// the destructor out of the table (protected: nobody deletes through the interface there).
#if defined(_WIN32)
#define SDK_VIRTUAL_DESTRUCTOR(Class)                                       \
public:                                                                     \
    virtual void *MsvcDeletingDestructor(unsigned int) { return this; }    \
                                                                            \
protected:                                                                  \
    ~Class() {}                                                             \
                                                                            \
public:
#else
#define SDK_VIRTUAL_DESTRUCTOR(Class) \
public:                               \
    virtual ~Class() {}
#endif
