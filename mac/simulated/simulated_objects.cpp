/*
 * Turns simulated values into trees of reference-counted objects and catches misuse of them. A new
 * object enters through create or createValue, which give the caller one reference, while its
 * children belong to the container. Lookups by find, retain and release record a fault instead of
 * crashing on a null, unknown or dead reference. Each object keeps two counts: the total, which
 * decides when it dies, and the caller's share, which shows a release of something only borrowed.
 */
#include "simulated_objects.hpp"

#include <utility>

namespace kelvane {

PlatformRef SimulatedObjects::add(Object object) {
    objects_.push_back(std::move(object));
    return static_cast<PlatformRef>(objects_.size());
}

PlatformRef SimulatedObjects::create(Object object) {
    object.retainCount = 1;
    object.callerReferences = 1;
    return add(std::move(object));
}

// Children are added before their parent, so they get lower references. For a dictionary the keys
// must go in before the values, as the readers find value i by that offset.
PlatformRef SimulatedObjects::createChild(const SimulatedValue& value, ProcessID pid) {
    Object object;
    if (value.kind() == SimulatedValue::Kind::windowElement) {
        object.type = Type::windowElement;
        object.pid = pid;
        object.window = value.index();
    } else {
        object.value = value;
        for (const SimulatedValue& key : value.keys()) {
            object.children.push_back(createChild(key, pid));
        }
        for (const SimulatedValue& item : value.items()) {
            object.children.push_back(createChild(item, pid));
        }
    }
    return add(std::move(object));
}

PlatformRef SimulatedObjects::createValue(const SimulatedValue& value, ProcessID pid) {
    const PlatformRef ref = createChild(value, pid);
    // The default retainCount of 1, which for a child stands for its container, here stands for
    // the caller.
    objects_[static_cast<std::size_t>(ref) - 1].callerReferences = 1;
    return ref;
}

SimulatedObjects::Object* SimulatedObjects::find(PlatformRef ref, const std::string& use) {
    const auto index = static_cast<std::size_t>(ref);
    if (ref == PlatformRef::null) {
        faults.push_back(use + " of a null reference");
        return nullptr;
    }
    if (index > objects_.size()) {
        faults.push_back(use + " of unknown reference " + std::to_string(index));
        return nullptr;
    }
    Object& object = objects_[index - 1];
    if (object.retainCount <= 0) {
        faults.push_back(use + " of released " + name(ref));
        return nullptr;
    }
    return &object;
}

PlatformRef SimulatedObjects::retain(PlatformRef ref) {
    if (Object* object = find(ref, "retain")) {
        ++object->retainCount;
        ++object->callerReferences;
    }
    return ref;
}

void SimulatedObjects::release(PlatformRef ref) {
    Object* object = find(ref, "release");
    if (object == nullptr) {
        return;
    }
    if (object->callerReferences <= 0) {
        faults.push_back("release of " + name(ref) + ", which the caller does not own");
        return;
    }
    --object->callerReferences;
    drop(ref);
}

// The last reference gone, the container's hold on each child goes too, recursively. A child the
// caller retained has a count of 2, falls to 1 and lives on.
void SimulatedObjects::drop(PlatformRef ref) {
    Object& object = objects_[static_cast<std::size_t>(ref) - 1];
    if (--object.retainCount > 0) {
        return;
    }
    const std::vector<PlatformRef> children = std::move(object.children);
    for (const PlatformRef child : children) {
        drop(child);
    }
}

// Objects held only by a container add nothing, so a total above zero once the caller is done
// means a leak.
std::size_t SimulatedObjects::callerReferences() const {
    std::size_t count = 0;
    for (const Object& object : objects_) {
        count += static_cast<std::size_t>(object.callerReferences);
    }
    return count;
}

// Works for dead objects too, which fault texts need. Windows are numbered from 1: window 0 of
// process 42 is "win42.1".
std::string SimulatedObjects::name(PlatformRef ref) const {
    const auto index = static_cast<std::size_t>(ref);
    if (ref == PlatformRef::null) {
        return "null";
    }
    if (index <= objects_.size()) {
        const Object& object = objects_[index - 1];
        switch (object.type) {
        case Type::applicationElement:
            return "app" + std::to_string(object.pid);
        case Type::windowElement:
            return "win" + std::to_string(object.pid) + "." + std::to_string(object.window + 1);
        case Type::uuid:
        case Type::value:
            break;
        }
    }
    return "#" + std::to_string(index);
}

} // namespace kelvane
