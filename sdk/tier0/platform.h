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
