// Force-included into every plug-in source on Linux: binds the C library's functions to the
// versions that glibc 2.1 to 2.7 offer, so the plug-in loads on the servers of its era. A
// newer glibc keeps these versions for compatibility (its dynamic loader functions moved into
// libc in 2.34 under a new version, so a plain build would need 2.34). The plug-in also lists
// libdl.so.2, where an old glibc keeps these functions.
#pragma once
#if defined(__linux__) && defined(__i386__)
__asm__(".symver dlopen,dlopen@GLIBC_2.1");
__asm__(".symver dlsym,dlsym@GLIBC_2.0");
__asm__(".symver dlclose,dlclose@GLIBC_2.0");
__asm__(".symver dlerror,dlerror@GLIBC_2.0");
__asm__(".symver dladdr,dladdr@GLIBC_2.0");
#endif
