// Apple compile check: the signed exact-width integers as macOS's C library defines them
// (int64_t is long long, not the host's long), put in place of the host C library's own
// definitions so that <stdint.h>, <sys/types.h> and std::int64_t all agree.
#ifndef _BITS_STDINT_INTN_H
#define _BITS_STDINT_INTN_H 1

typedef signed char int8_t;
typedef short int16_t;
typedef int int32_t;
typedef long long int64_t;

#endif
