// Apple compile check: a thread's quality-of-service class.
#pragma once

#include <Availability.h>

#include <pthread.h>

#ifdef __cplusplus
extern "C" {
#endif
// In C++ the classes are a fixed-type enumeration, each available since macOS 10.10.
typedef enum : unsigned int {
    QOS_CLASS_USER_INTERACTIVE API_AVAILABLE(macos(10.10)) = 0x21,
    QOS_CLASS_USER_INITIATED API_AVAILABLE(macos(10.10)) = 0x19,
    QOS_CLASS_DEFAULT API_AVAILABLE(macos(10.10)) = 0x15,
    QOS_CLASS_UTILITY API_AVAILABLE(macos(10.10)) = 0x11,
    QOS_CLASS_BACKGROUND API_AVAILABLE(macos(10.10)) = 0x09,
    QOS_CLASS_UNSPECIFIED API_AVAILABLE(macos(10.10)) = 0x00,
} qos_class_t;
int pthread_set_qos_class_self_np(qos_class_t __qos_class, int __relative_priority)
    API_AVAILABLE(macos(10.10));
#ifdef __cplusplus
}
#endif
