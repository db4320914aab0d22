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
    // Fetched and allocated once per thread: keys are hashed on every engine tick.
    struct Context {
        EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        ~Context() {
            EVP_MD_CTX_free(ctx);
            EVP_MD_free(md);
        }
    };
    thread_local const Context context;
    unsigned int length = 0;
    // These fail only when the library cannot allocate or has no SHA-256; there is no digest
    // to give then.
    if (context.md == nullptr || context.ctx == nullptr ||
        EVP_DigestInit_ex(context.ctx, context.md, nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.ctx, digest.data(), &length) != 1 || length != digest.size()) {
        std::abort();
    }
#endif
    return digest;
}

} // namespace kelvane::detail
