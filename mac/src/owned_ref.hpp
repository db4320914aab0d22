// A platform reference the window system owns, given back to the platform when it goes.
#pragma once

#include "kelvane/mac/mac_platform.hpp"

#include <utility>

namespace kelvane {

// Move-only, so that two holders never release the same reference.
class OwnedRef {
public:
    // Takes over a reference without retaining it; null makes an empty holder. The platform must
    // outlive the holder.
    OwnedRef(MacPlatform& platform, PlatformRef ref) : platform_(&platform), ref_(ref) {}
    ~OwnedRef() { reset(); }

    OwnedRef(OwnedRef&& other) noexcept
        : platform_(other.platform_), ref_(std::exchange(other.ref_, PlatformRef::null)) {}
    OwnedRef& operator=(OwnedRef&& other) noexcept {
        // Without this check a self-move would release the reference and end up empty.
        if (this != &other) {
            reset();
            platform_ = other.platform_;
            ref_ = std::exchange(other.ref_, PlatformRef::null);
        }
        return *this;
    }
    OwnedRef(const OwnedRef&) = delete;
    OwnedRef& operator=(const OwnedRef&) = delete;

    PlatformRef get() const { return ref_; }
    explicit operator bool() const { return ref_ != PlatformRef::null; }

    void reset() {
        if (ref_ != PlatformRef::null) {
            // `ref_` is null before the release runs, so a second reset() gives nothing back.
            platform_->release(std::exchange(ref_, PlatformRef::null));
        }
    }

private:
    MacPlatform* platform_;
    PlatformRef ref_;
};

} // namespace kelvane
