#include "sha256.hpp"

#if defined(__APPLE__)
#include <CommonCrypto/CommonDigest.h>
#else
#include <openssl/evp.h>
#endif

#include <cstdlib>

namespace kelvane::detail {

Sha256Digest sha256(std::string_view bytes) {
    Sha256Digest digest{};
#if defined(__APPLE__)
    CC_SHA256(bytes.data(), static_cast<CC_LONG>(bytes.size()), digest.data());
#else
    unsigned int length = 0;
    // EVP_Digest only fails when the library cannot allocate; there is no digest to give then.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
            1 ||
        length != digest.size()) {
        std::abort();
    }
#endif
    return digest;
}

} // namespace kelvane::detail
