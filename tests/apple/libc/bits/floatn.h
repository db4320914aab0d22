// Apple compile check: no _Float128 on x86_64, as on macOS, where clang has no __float128 for an
// Apple target; the host C library's own header (glibc 2.41 on) declares it for every clang on
// x86_64. Other processors keep the host's header.
#ifndef _BITS_FLOATN_H
#if defined __x86_64__
#define _BITS_FLOATN_H

#include <features.h>

#define __HAVE_FLOAT128 0
#define __HAVE_DISTINCT_FLOAT128 0
#define __HAVE_FLOAT64X 1
#define __HAVE_FLOAT64X_LONG_DOUBLE 1

#include <bits/floatn-common.h>
#else
#include_next <bits/floatn.h>
#endif
#endif
