// kelvanectl links nothing graphical: its ELF file names no library of Qt's widgets, GUI, D-Bus
// or network, of XCB, GIO or crypto, whose loading is what made a command slow; the windowed
// program, read the same way, does name them.
#include <gmock/gmock.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

template <typename T> bool readAt(const std::vector<char>& file, std::size_t offset, T& value) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) {
        return false;
    }
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return true;
}

// The DT_NEEDED entries of a 64-bit ELF file, from its dynamic section and the string table
// that section links to; empty when the file is not one.
std::vector<std::string> neededLibraries(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    Elf64_Ehdr header{};
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        return {};
    }
    const auto section = [&](std::size_t index, Elf64_Shdr& out) {
        return readAt(file, header.e_shoff + index * header.e_shentsize, out);
    };
    std::vector<std::string> needed;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic{};
        Elf64_Shdr strings{};
        if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC ||
            !section(dynamic.sh_link, strings)) {
            continue;
        }
        for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!readAt(file, dynamic.sh_offset + at, entry) || entry.d_tag == DT_NULL) {
                break;
            }
            const std::size_t name = strings.sh_offset + entry.d_un.d_val;
            if (entry.d_tag == DT_NEEDED && name < file.size()) {
                needed.emplace_back(file.data() + name,
                                    strnlen(file.data() + name, file.size() - name));
            }
        }
    }
    return needed;
}

std::vector<std::string> graphicalLibrariesIn(const std::vector<std::string>& needed) {
    static const char* const graphical[] = {"libQt6Gui",     "libQt6Widgets", "libQt6DBus",
                                            "libQt6Network", "libxcb",        "libX11",
                                            "libgio",        "libcrypto",     "libssl"};
    std::vector<std::string> found;
    for (const std::string& library : needed) {
        for (const char* prefix : graphical) {
            if (library.rfind(prefix, 0) == 0) {
                found.push_back(library);
            }
        }
    }
    return found;
}

TEST(CommandLineLinks, KelvanectlNeedsQtCoreAndNothingGraphical) {
    const std::vector<std::string> needed = neededLibraries(KELVANE_COMMAND_LINE_EXECUTABLE);
    ASSERT_FALSE(needed.empty()) << "no dynamic section read from " KELVANE_COMMAND_LINE_EXECUTABLE;
    EXPECT_THAT(needed, Contains(HasSubstr("libQt6Core")));
    EXPECT_THAT(graphicalLibrariesIn(needed), ::testing::IsEmpty());

    // The same reading of the windowed program finds what kelvanectl leaves out.
    const std::vector<std::string> program = neededLibraries(KELVANE_APP_EXECUTABLE);
    EXPECT_THAT(graphicalLibrariesIn(program), Contains(HasSubstr("libQt6Widgets")));
    EXPECT_THAT(program, Not(::testing::IsEmpty()));
}

} // namespace
} // namespace kelvane
