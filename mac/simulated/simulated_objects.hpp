// The objects a simulated desktop hands across the seam, counted the way Core Foundation counts
// them, so that a leak, a double release or a use after release shows up as a fault.
#pragma once

#include "kelvane/mac/mac_platform.hpp"
#include "kelvane/mac/simulated_value.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace kelvane {

class SimulatedObjects {
public:
    enum class Type { value, applicationElement, windowElement, uuid };

    struct Object {
        Type type = Type::value;
        SimulatedValue value = SimulatedValue::other();
        ProcessID pid = 0;                 // elements: their application
        std::size_t window = 0;            // window elements: index in the application's windows
        bool textless = false;             // uuids whose text cannot be made
        float messagingTimeout = 0;        // elements; 0 is the system-wide default
        int retainCount = 1;               // references held by anyone, containers included
        int callerReferences = 0;          // references the caller owns
        std::vector<PlatformRef> children; // held by an array or dictionary: keys, then values
    };

    // A new object the caller owns. Values of containers become objects the container holds;
    // window elements inside take `pid` as their application.
    PlatformRef create(Object object);
    PlatformRef createValue(const SimulatedValue& value, ProcessID pid);

    // The live object, or null with a fault naming `use` when the reference is unknown or dead.
    Object* find(PlatformRef ref, const std::string& use);

    PlatformRef retain(PlatformRef ref);
    void release(PlatformRef ref);

    std::size_t callerReferences() const;
    std::string name(PlatformRef ref) const;

    std::vector<std::string> faults;

private:
    PlatformRef add(Object object);
    PlatformRef createChild(const SimulatedValue& value, ProcessID pid);
    void drop(PlatformRef ref);

    // A reference is its index + 1; dead objects stay, for faults. A deque keeps Object* valid
    // while new objects are made.
    std::deque<Object> objects_;
};

} // namespace kelvane
