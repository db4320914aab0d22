// Apple compile check: the Objective-C basics (id, Class and SEL are the compiler's own).
#pragma once

#include <stdbool.h>

// bool on Apple silicon, which Kelvane is built for first.
typedef bool BOOL;
#define YES __objc_yes
#define NO __objc_no
#ifdef __cplusplus
#define nil nullptr
#define Nil nullptr
#else
#define nil ((void*)0)
#define Nil ((void*)0)
#endif
#define NS_RETURNS_INNER_POINTER __attribute__((objc_returns_inner_pointer))
