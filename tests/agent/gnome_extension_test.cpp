// The GNOME Shell extension Kelvane writes: the flavour each shell loads, the program it trusts,
// what it says it runs on, and writing it into a folder.
#include "kelvane/agent/gnome_extension.hpp"

#include "requirements.hpp"
#include "test_processes.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

namespace kelvane {
namespace {

// Keys the generated files by name so a test can pick one out. Two files of the same name would
// collapse into one entry, and looking up a name that was not generated yields empty text, which
// then fails to parse as JSON.
std::map<std::string, std::string> filesFor(int shellMajor, const std::string& executable) {
    std::map<std::string, std::string> files;
    for (const GnomeExtensionFile& f : gnomeExtensionFiles(shellMajor, executable)) {
        files[f.name] = f.text;
    }
    return files;
}

// GNOME Shell 45 moved extensions to ES modules, so 44 and 45 are the border: up to 44 the script
// has a global init(), from 45 it exports a default class.
TEST(GnomeExtension, EachShellGetsTheFlavourItLoadsAndNamesItselfAmongTheVersions) {
    struct Case {
        int shell;
        bool module;
        std::vector<std::string> versions;
    };
    // The module flavour names 45 to 49 at least, and a newer shell stretches the list up to
    // itself: 49 gets the same five versions as 45, while 51 gets 50 and 51 added.
    for (const Case& c : {Case{43, false, {"43", "44"}}, Case{44, false, {"43", "44"}},
                          Case{45, true, {"45", "46", "47", "48", "49"}},
                          Case{49, true, {"45", "46", "47", "48", "49"}},
                          Case{51, true, {"45", "46", "47", "48", "49", "50", "51"}}}) {
        SCOPED_TRACE(c.shell);
        auto files = filesFor(c.shell, "/usr/bin/kelvane");
        // Counted before the lookups below, since indexing the map with a missing name would add
        // an entry.
        ASSERT_EQ(files.size(), 3u);
        const std::string& script = files["extension.js"];
        // The placeholder must be gone and the agent's class present in its place, in both
        // flavours.
        EXPECT_EQ(script.find("@KELVANE_AGENT@"), std::string::npos);
        EXPECT_NE(script.find("class KelvaneAgent"), std::string::npos);
        // Comparing the two booleans checks both directions: a module must export the class, and a
        // script must not.
        EXPECT_EQ(script.find("export default class") != std::string::npos, c.module);
        EXPECT_EQ(script.find("function init()") != std::string::npos, !c.module);
        const auto metadata = nlohmann::json::parse(files["metadata.json"]);
        EXPECT_EQ(metadata["uuid"], gnomeExtensionUUID);
        EXPECT_EQ(metadata["shell-version"].get<std::vector<std::string>>(), c.versions);
    }
    // A shell older than 43 has no flavour, which shows as an empty list.
    EXPECT_TRUE(gnomeExtensionFiles(42, "/usr/bin/kelvane").empty());
}

TEST(GnomeExtension, TheTrustedProgramIsRecordedAsGivenWhateverItsName) {
    // Quotes, a backslash, a newline and a non-ASCII letter all need care in JSON. Comparing the
    // parsed value, not the text, proves that the path survives the round trip.
    const std::string odd = "/home/a \"b\"\\c/ké\nlvane";
    const auto peer = nlohmann::json::parse(filesFor(45, odd)["peer.json"]);
    EXPECT_EQ(peer["executable"], odd);
    // With the lock its running instance holds, which the extension checks as well.
    std::map<std::string, std::string> files;
    for (const GnomeExtensionFile& f :
         gnomeExtensionFiles(45, odd, gnomeExtensionEnglishDescription, "/home/a/.local/x.lock")) {
        files[f.name] = f.text;
    }
    EXPECT_EQ(nlohmann::json::parse(files["peer.json"])["instanceLock"], "/home/a/.local/x.lock");
}

TEST(GnomeExtension, ShellVersionsAreReadByTheirMajorNumber) {
    // Digits before the first dot count, so "46.beta" gives 46. Text without a leading number
    // gives 0, and so does "-3.1", never a negative major.
    for (const auto& [text, major] : std::vector<std::pair<std::string, int>>{
             {"43.9", 43}, {"46.beta", 46}, {"45", 45}, {"", 0}, {"beta", 0}, {"-3.1", 0}}) {
        EXPECT_EQ(gnomeShellMajor(text), major) << text;
    }
}

TEST(GnomeExtension, ShellVersionsAreReadFromTheProgramsOutput) {
    const struct {
        const char* output;
        int major;
    } cases[] = {
        {"GNOME Shell 43.9\n", 43},
        {"GNOME Shell 46.beta\n", 46},
        {"GNOME Shell 45.rc", 45},
        {"  GNOME Shell 48.0  \n\n", 48},
        {"", 0},
        {"gnome-shell: cannot open display\n", 0},
        {"GNOME Shell\n", 0},
    };
    // Surrounding blanks and a missing final newline do not matter, but the words before the
    // number do: an error message, or the name with no version after it, gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(gnomeShellMajorFromVersionOutput(c.output), c.major) << c.output;
    }
}

TEST(GnomeExtension, InstallingWritesEveryFileAndSaysWhenItCannot) {
    // A writable array, because mkdtemp fills in the X's in place.
    char base[] = "/tmp/kelvane-extension-XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    const std::filesystem::path data = base;
    const auto folder = gnomeExtensionFolder(data);
    EXPECT_EQ(folder, data / "gnome-shell/extensions/kelvane-agent@kelvane.io");
    std::string error;
    ASSERT_TRUE(installGnomeExtension(folder, 43, "/opt/kelvane/bin/kelvane", error)) << error;
    // The second path is shorter than the first, so writing over the old text without cutting it
    // off would leave a tail that breaks the parse below.
    ASSERT_TRUE(installGnomeExtension(folder, 43, "/usr/bin/kelvane", error)) << error;
    std::ifstream peer(folder / "peer.json");
    EXPECT_EQ(nlohmann::json::parse(peer)["executable"], "/usr/bin/kelvane") << "replaced whole";
    EXPECT_TRUE(std::filesystem::exists(folder / "extension.js"));
    // The three are extension.js, metadata.json and peer.json; the second install must add nothing
    // to them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3)
        << "no temporary file left";

    // A file where the shell's folder should be.
    std::ofstream(data / "blocked") << "x";
    // No folder can be created beneath a regular file, so the install has to fail, and its message
    // has to name the path.
    EXPECT_FALSE(installGnomeExtension(gnomeExtensionFolder(data / "blocked"), 43,
                                       "/usr/bin/kelvane", error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_FALSE(installGnomeExtension(data / "old", 42, "/usr/bin/kelvane", error));
    EXPECT_FALSE(std::filesystem::exists(data / "old")) << "nothing written for a shell too old";
    std::filesystem::remove_all(data);
}

// Only GNOME Shell 43 runs here; every flavour is at least parsed, as a script or as a module,
// where a JavaScript engine is at hand.
TEST(GnomeExtension, EveryFlavourParses) {
    if (!test::requireTool("node", "nodejs")) {
        return;
    }
    char base[] = "/tmp/kelvane-flavour-XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    // Node goes by the file's ending: .mjs is parsed as a module, where import and export are
    // allowed. The shells 44 and 45 stand for the two flavours.
    for (const auto& [shell, file] : {std::pair{44, "imports.js"}, std::pair{45, "module.mjs"}}) {
        const std::string path = std::string(base) + "/" + file;
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before node reads it.
        std::ofstream(path) << filesFor(shell, "/usr/bin/kelvane")["extension.js"];
        // With --check node only parses, so the shell's own imports need not exist here.
        const pid_t pid = test::spawnProcess({{"node", "--check", path}, {}, -1, -1, -1, true});
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A process ended by a signal has no exit code, so WIFEXITED comes first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "GNOME Shell " << shell;
    }
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace kelvane
