// Apple compile check: the unsigned exact-width integers as macOS's C library defines them
// (uint64_t is unsigned long long), in place of the host C library's own.
#ifndef _BITS_STDINT_UINTN_H
#define _BITS_STDINT_UINTN_H 1

typedef unsigned char uint8_t;
typedef unsigned short uint16_t;
typedef unsigned int uint32_t;
typedef unsigned long long uint64_t;

#endif
