// Feeds arbitrary window properties, as the X server hands them over from any client, to every
// property decoder, and arbitrary bytes to the EDID reader. Each must answer within the bytes it
// was given, with text that is valid UTF-8 and no longer than the cap.
#include "display_uuid.hpp"
#include "x11_properties.hpp"

#include "kelvane/utf8.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace {

using namespace kelvane;

// Atom ids as the decoders are asked for them; the property may state any of them, or another.
constexpr xcb_atom_t utf8Atom = 300;
constexpr xcb_atom_t compoundAtom = 301;
constexpr xcb_atom_t types[] = {XCB_ATOM_STRING, utf8Atom,      compoundAtom,  XCB_ATOM_CARDINAL,
                                XCB_ATOM_WINDOW, XCB_ATOM_ATOM, XCB_ATOM_NONE, 999};

void checkText(const std::optional<std::string>& text) {
    if (text && (!isWellFormedUTF8(*text) || text->size() > x11::maxTextBytes + 4)) {
        std::abort();
    }
}

struct FreeReply {
    void operator()(xcb_get_property_reply_t* reply) const {
        ::operator delete (reply, std::align_val_t{alignof(std::uint32_t)});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte states the format, the second the type; the rest is the value.
    const std::uint8_t formats[] = {8, 16, 32, data[0]};
    const std::uint8_t format = formats[data[0] % 4];
    const xcb_atom_t type = types[data[1] % std::size(types)];
    const std::uint8_t* value = data + 2;
    const std::size_t valueBytes = size - 2;

    // A reply as xcb lays it out: the fixed part, then the value padded to 4 bytes; the item
    // count agrees with the value's length, as a server's reply does.
    const std::size_t padded = (valueBytes + 3) / 4 * 4;
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        static_cast<xcb_get_property_reply_t*>(::operator new (
            sizeof(xcb_get_property_reply_t) + padded, std::align_val_t{alignof(std::uint32_t)})));
    std::memset(reply.get(), 0, sizeof(xcb_get_property_reply_t) + padded);
    reply->response_type = 1;
    reply->format = format;
    reply->type = type;
    reply->length = static_cast<std::uint32_t>(padded / 4);
    const unsigned unit = format == 8 || format == 16 || format == 32 ? format / 8 : 1;
    reply->value_len = static_cast<std::uint32_t>(valueBytes / unit);
    std::memcpy(reply.get() + 1, value, valueBytes);

    for (const xcb_atom_t asked : types) {
        const auto items = x11::cardinals(reply.get(), asked);
        if (items.size() * 4 > padded) {
            std::abort();
        }
        (void)x11::firstCardinal(reply.get(), asked);
        if (const auto bytes = x11::bytes8(reply.get(), asked);
            bytes && bytes->size() > valueBytes) {
            std::abort();
        }
    }
    checkText(x11::utf8Text(reply.get(), utf8Atom));
    checkText(x11::icccmText(reply.get(), utf8Atom, compoundAtom));
    checkText(x11::wmClassClass(reply.get()));
    const std::string_view raw(reinterpret_cast<const char*>(value), valueBytes);
    if (!isWellFormedUTF8(x11::latin1ToUTF8(raw)) || !isWellFormedUTF8(sanitizedUTF8(raw))) {
        std::abort();
    }

    // An EDID block is read from the output's property bytes as they come.
    if (const auto identity = x11::edidIdentity({value, valueBytes})) {
        if (identity->vendor.size() != 3 || x11::edidDisplayUUID(*identity).size() != 36) {
            std::abort();
        }
    }
    if (x11::monitorNameUUID(raw).size() != 36) {
        std::abort();
    }
    return 0;
}
