// Apple compile check: the Objective-C basics (id, Class and SEL are the compiler's own).
#pragma once

#include <TargetConditionals.h>

// BOOL is bool on Apple silicon and signed char on Intel Macs; clang says which for the target.
#if __OBJC_BOOL_IS_BOOL
typedef bool BOOL;
#else
typedef signed char BOOL;
#endif
#define YES __objc_yes
#define NO __objc_no

#ifndef nil
#if __has_feature(cxx_nullptr)
#define nil nullptr
#else
#define nil ((void*)0)
#endif
#endif
#ifndef Nil
#if __has_feature(cxx_nullptr)
#define Nil nullptr
#else
#define Nil ((void*)0)
#endif
#endif

#define OBJC_ROOT_CLASS __attribute__((objc_root_class))
