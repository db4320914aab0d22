// The Core Foundation side of the simulated desktop: type checks, reading values, making
// accessibility values, and reference counting.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include "simulated_objects.hpp"

#include <cmath>

namespace kelvane {

namespace {

using Kind = SimulatedValue::Kind;

// The object type is tested before its value because a uuid object keeps its text in value and
// would otherwise pass as plain text. Several kinds fold into one result, as integer and real into
// number, so readers that need the exact kind must look at the value itself.
ValueKind kindOfObject(const SimulatedObjects::Object& object) {
    switch (object.type) {
    case SimulatedObjects::Type::applicationElement:
    case SimulatedObjects::Type::windowElement:
        return ValueKind::accessibilityElement;
    case SimulatedObjects::Type::uuid:
        return ValueKind::uuid;
    case SimulatedObjects::Type::value:
        break;
    }
    switch (object.value.kind()) {
    case Kind::text:
    case Kind::textWithoutUTF8:
        return ValueKind::text;
    case Kind::boolean:
        return ValueKind::boolean;
    case Kind::integer:
    case Kind::real:
        return ValueKind::number;
    case Kind::point:
    case Kind::size:
    case Kind::range:
        return ValueKind::accessibilityValue;
    case Kind::array:
        return ValueKind::array;
    case Kind::dictionary:
        return ValueKind::dictionary;
    case Kind::windowElement:
        return ValueKind::accessibilityElement;
    case Kind::other:
        break;
    }
    return ValueKind::other;
}

} // namespace

// Elements and UUIDs are described by name because their content is not in a describable value.
// The lookup goes through find, so describing a dead reference also leaves a fault.
std::string SimulatedMacDesktop::describe(PlatformRef ref) {
    SimulatedObjects::Object* object = objects_->find(ref, "describe");
    if (object == nullptr) {
        return "invalid";
    }
    return object->type == SimulatedObjects::Type::value ? object->value.describe() : nameOf(ref);
}

// A dead or null reference reads as other, the same answer as for a live object of no known kind;
// only the fault tells them apart.
ValueKind SimulatedMacDesktop::kindOf(PlatformRef value) {
    record("kindOf", {nameOf(value)});
    const SimulatedObjects::Object* object = objects_->find(value, "kindOf");
    return object ? kindOfObject(*object) : ValueKind::other;
}

std::optional<std::string> SimulatedMacDesktop::textValue(PlatformRef text) {
    record("textValue", {nameOf(text)});
    const SimulatedObjects::Object* object = objects_->find(text, "textValue");
    if (object == nullptr) {
        return std::nullopt;
    }
    if (object->type != SimulatedObjects::Type::value || kindOfObject(*object) != ValueKind::text) {
        objects_->faults.push_back("textValue of " + nameOf(text) + ", which is no text");
        return std::nullopt;
    }
    // Text that has no UTF-8 form is still text, so failing to read it is a normal outcome and
    // leaves no fault, unlike asking a non-text object.
    if (object->value.kind() == Kind::textWithoutUTF8) {
        return std::nullopt;
    }
    return object->value.textValue();
}

// False is also the answer for a dead reference or a wrong type, so a caller should check kindOf
// first; the fault is what marks the misuse.
bool SimulatedMacDesktop::booleanValue(PlatformRef boolean) {
    record("booleanValue", {nameOf(boolean)});
    const SimulatedObjects::Object* object = objects_->find(boolean, "booleanValue");
    if (object == nullptr) {
        return false;
    }
    if (object->type != SimulatedObjects::Type::value || object->value.kind() != Kind::boolean) {
        objects_->faults.push_back("booleanValue of " + nameOf(boolean) + ", which is no boolean");
        return false;
    }
    return object->value.booleanValue();
}

// Returns true only when the number is exactly an integer. The out value may be written even when
// the result is false: a real 2.7 gives 2 and false, while 3.0 gives 3 and true.
bool SimulatedMacDesktop::integerValue(PlatformRef number, std::int64_t& value) {
    record("integerValue", {nameOf(number)});
    const SimulatedObjects::Object* object = objects_->find(number, "integerValue");
    if (object == nullptr) {
        return false;
    }
    if (object->type != SimulatedObjects::Type::value ||
        kindOfObject(*object) != ValueKind::number) {
        objects_->faults.push_back("integerValue of " + nameOf(number) + ", which is no number");
        return false;
    }
    if (object->value.kind() == Kind::integer) {
        value = object->value.integerValue();
        return true;
    }
    // As Core Foundation does: the cut value, and whether nothing was lost.
    const double real = object->value.realValue();
    // The limit lies just under 2^63, about 9.223e18, because casting a double outside the 64-bit
    // range is undefined. The negated comparison also turns away NaN, which compares false with
    // everything. In these cases value stays untouched.
    if (!(std::fabs(real) < 9.2e18)) {
        return false;
    }
    value = static_cast<std::int64_t>(real);
    return static_cast<double>(value) == real;
}

std::size_t SimulatedMacDesktop::arrayCount(PlatformRef array) {
    record("arrayCount", {nameOf(array)});
    const SimulatedObjects::Object* object = objects_->find(array, "arrayCount");
    if (object == nullptr) {
        return 0;
    }
    if (object->type != SimulatedObjects::Type::value || object->value.kind() != Kind::array) {
        objects_->faults.push_back("arrayCount of " + nameOf(array) + ", which is no array");
        return 0;
    }
    // createChild made one child object per item, so the children stand for the array's elements.
    return object->children.size();
}

// The element is borrowed: the array holds its reference and the caller gets none. It dies with
// the array unless retained, and releasing it without a retain is a fault. An index at or past the
// end is a fault too, not a quiet null.
PlatformRef SimulatedMacDesktop::arrayElement(PlatformRef array, std::size_t index) {
    record("arrayElement", {nameOf(array), std::to_string(index)});
    const SimulatedObjects::Object* object = objects_->find(array, "arrayElement");
    if (object == nullptr) {
        return PlatformRef::null;
    }
    if (object->type != SimulatedObjects::Type::value || object->value.kind() != Kind::array ||
        index >= object->children.size()) {
        objects_->faults.push_back("arrayElement " + std::to_string(index) + " of " +
                                   nameOf(array));
        return PlatformRef::null;
    }
    return object->children[index];
}

std::vector<PlatformRef> SimulatedMacDesktop::dictionaryKeys(PlatformRef dictionary) {
    record("dictionaryKeys", {nameOf(dictionary)});
    const SimulatedObjects::Object* object = objects_->find(dictionary, "dictionaryKeys");
    if (object == nullptr) {
        return {};
    }
    if (object->type != SimulatedObjects::Type::value || object->value.kind() != Kind::dictionary) {
        objects_->faults.push_back("dictionaryKeys of " + nameOf(dictionary) +
                                   ", which is no dictionary");
        return {};
    }
    // Children hold all keys first, then all values, so the keys are the leading part: two keys
    // make four children, of which the first two are returned. They are borrowed from the
    // dictionary, like array elements.
    const auto keyCount = static_cast<std::ptrdiff_t>(object->value.keys().size());
    return std::vector<PlatformRef>(object->children.begin(), object->children.begin() + keyCount);
}

// A missing key gives null without a fault, since an entry may lack it; a dead reference or a
// non-dictionary leaves one. The value found is borrowed from the dictionary.
PlatformRef SimulatedMacDesktop::windowInfoValue(PlatformRef dictionary, WindowInfoKey key) {
    const std::string name =
        key == WindowInfoKey::windowNumber ? "kCGWindowNumber" : "kCGWindowOwnerPID";
    record("windowInfoValue", {nameOf(dictionary), name});
    const SimulatedObjects::Object* object = objects_->find(dictionary, "windowInfoValue");
    if (object == nullptr) {
        return PlatformRef::null;
    }
    if (object->type != SimulatedObjects::Type::value || object->value.kind() != Kind::dictionary) {
        objects_->faults.push_back("windowInfoValue of " + nameOf(dictionary) +
                                   ", which is no dictionary");
        return PlatformRef::null;
    }
    const std::vector<SimulatedValue>& keys = object->value.keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].kind() == Kind::text && keys[i].textValue() == name) {
            // The value of key i sits keys.size() places after the key. For an entry made by
            // windowInfo, the owner's key is i = 1 of 2, so its value is child 3. The first
            // matching key wins.
            return object->children[keys.size() + i];
        }
    }
    return PlatformRef::null;
}

// Asking a non-accessibility value is misuse and leaves a fault; asking a size or range for a
// point just returns false. On every false return point keeps what the caller put there, and the
// window listing relies on this for its default origin.
bool SimulatedMacDesktop::pointValue(PlatformRef value, Point& point) {
    record("pointValue", {nameOf(value)});
    const SimulatedObjects::Object* object = objects_->find(value, "pointValue");
    if (object == nullptr) {
        return false;
    }
    if (object->type != SimulatedObjects::Type::value ||
        kindOfObject(*object) != ValueKind::accessibilityValue) {
        objects_->faults.push_back("pointValue of " + nameOf(value) +
                                   ", which is no accessibility value");
        return false;
    }
    if (object->value.kind() != Kind::point) {
        return false;
    }
    point = object->value.pointValue();
    return true;
}

bool SimulatedMacDesktop::sizeValue(PlatformRef value, Size& size) {
    record("sizeValue", {nameOf(value)});
    const SimulatedObjects::Object* object = objects_->find(value, "sizeValue");
    if (object == nullptr) {
        return false;
    }
    if (object->type != SimulatedObjects::Type::value ||
        kindOfObject(*object) != ValueKind::accessibilityValue) {
        objects_->faults.push_back("sizeValue of " + nameOf(value) +
                                   ", which is no accessibility value");
        return false;
    }
    // A point or range is a valid accessibility value of the wrong sort, so this is a plain
    // failure without a fault. size stays unwritten, so a zero extent in the caller remains zero
    // and its size test rejects the window.
    if (object->value.kind() != Kind::size) {
        return false;
    }
    size = object->value.sizeValue();
    return true;
}

// The caller owns the new value and must release it. A forced failure returns null, but the call
// is recorded all the same.
PlatformRef SimulatedMacDesktop::createPointValue(Point point) {
    const std::size_t entry =
        record("createPointValue", {formatNumber(point.x), formatNumber(point.y)});
    const PlatformRef value =
        pointCreationFails ? PlatformRef::null
                           : objects_->createValue(SimulatedValue::point(point.x, point.y), 0);
    noteResult(entry, nameOf(value));
    return value;
}

// Fails through its own switch, so a test can let the point be made and the size not.
PlatformRef SimulatedMacDesktop::createSizeValue(Size size) {
    const std::size_t entry =
        record("createSizeValue", {formatNumber(size.width), formatNumber(size.height)});
    const PlatformRef value =
        sizeCreationFails ? PlatformRef::null
                          : objects_->createValue(SimulatedValue::size(size.width, size.height), 0);
    noteResult(entry, nameOf(value));
    return value;
}

// Hands back the same reference even when it is dead or null, so the result says nothing about
// success; the fault does.
PlatformRef SimulatedMacDesktop::retain(PlatformRef object) {
    record("retain", {nameOf(object)});
    return objects_->retain(object);
}

// Gives up one reference the caller owns. Releasing a borrowed array element or dictionary value
// leaves a fault and changes no count.
void SimulatedMacDesktop::release(PlatformRef object) {
    record("release", {nameOf(object)});
    objects_->release(object);
}

} // namespace kelvane
