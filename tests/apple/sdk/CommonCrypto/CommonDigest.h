// Apple compile check: the SHA-256 digest of CommonCrypto.
#pragma once

#include <Availability.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
typedef uint32_t CC_LONG;
#define CC_SHA256_DIGEST_LENGTH 32
extern unsigned char* CC_SHA256(const void* data, CC_LONG len, unsigned char* md)
    API_AVAILABLE(macos(10.4));
#ifdef __cplusplus
}
#endif
