// Saving under faults, as the user meets them: the model over the file store in a folder where
// something goes wrong. For each fault: what the status line says, what is on disk, that
// nothing waits without end, and that the next save cycle writes both files once the fault is
// gone. Full and read-only file systems are real mounts (a small tmpfs, a read-only bind mount)
// where the machine lets this test mount; elsewhere those rows are left out, a failure under
// CI=true and a skip otherwise.
#include "app_test_support.hpp"
#include "requirements.hpp"
#include "texts/texts.hpp"

#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include <QTest>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

const DisplayInfo display{"D1", Rect(0, 0, 1920, 1080)};
const Rect windowFrame(10, 20, 800, 600);

std::string exactName() {
    return "layout-" + configurationDigest(DisplayConfiguration({display})) + ".json";
}
std::string setName() {
    return "set-" + displaySetKey(DisplayConfiguration({display})) + ".json";
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A layout document of this display whose one window has this frame.
std::string documentWith(Rect frame) {
    return *encodeLayout(Layout{configurationKey(DisplayConfiguration({display})),
                                TimePoint::fromSeconds(1),
                                {SavedWindow("org.example.Editor", 10, 100u, "", frame)},
                                {display},
                                "boot-1"});
}

bool regularFile(const fs::path& path) {
    return fs::is_regular_file(fs::symlink_status(path));
}

// A mount made for one row and taken away again with it.
class Mount {
public:
    bool tmpfs(const fs::path& at, const char* size) {
        const std::string options = std::string("size=") + size + ",mode=0700";
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
        at_ = at;
        return mounted_;
    }
    bool readOnly(const fs::path& at) {
        at_ = at;
        mounted_ = ::mount(at.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
        return mounted_ && ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                   nullptr) == 0;
    }
    void remove() {
        if (mounted_) {
            ::umount2(at_.c_str(), MNT_DETACH);
            mounted_ = false;
        }
    }
    ~Mount() { remove(); }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Fills a file system until it has no room left.
void fill(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

enum class Action { save, restore };

struct Fault {
    const char* name;
    bool needsMount = false;
    Action action = Action::save;
    // Makes the fault before Kelvane starts (`before`) or once it has saved (`running`);
    // false when the machine does not allow it.
    std::function<bool(const fs::path& folder, Mount& mount)> before;
    std::function<void(const fs::path& folder)> running = nullptr;
    std::function<QString()> status;
    // What is on disk while the fault lasts.
    std::function<void(const fs::path& folder)> onDisk;
    std::function<void(const fs::path& folder, Mount& mount)> remove;
    // Whether the next cycle writes the layout of the window on screen. A restore that put the
    // window where its layout says leaves nothing new to write.
    bool writesAfter = true;
};

QString savedText() {
    return texts::layoutSaved(QStringLiteral("9:41 AM"), 1);
}

const Fault faults[] = {
    {.name = "a full file system",
     .needsMount = true,
     .before =
         [](const fs::path& folder, Mount& mount) {
             if (!mount.tmpfs(folder, "64k")) {
                 return false;
             }
             fill(folder / "filler");
             return true;
         },
     .status = [] { return texts::couldNotSave(SaveOutcome::diskFull); },
     .onDisk =
         [](const fs::path& folder) {
             EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                 << "the filler only";
         },
     .remove = [](const fs::path& folder, Mount&) { fs::remove(folder / "filler"); }},
    {.name = "a read-only folder",
     .needsMount = true,
     .before = [](const fs::path& folder, Mount& mount) { return mount.readOnly(folder); },
     .status = [] { return texts::couldNotSave(SaveOutcome::readOnly); },
     .onDisk = [](const fs::path& folder) { EXPECT_TRUE(fs::is_empty(folder)); },
     .remove = [](const fs::path&, Mount& mount) { mount.remove(); }},
    {.name = "a folder where the layout file should be",
     .before = [](const fs::path& folder,
                  Mount&) { return fs::create_directories(folder / exactName() / "occupied"); },
     .status = [] { return texts::couldNotSave(SaveOutcome::blocked); },
     .onDisk =
         [](const fs::path& folder) {
             EXPECT_TRUE(fs::is_directory(folder / exactName()));
             EXPECT_FALSE(fs::exists(folder / setName())) << "nothing after a failed first";
         },
     .remove = [](const fs::path& folder, Mount&) { fs::remove_all(folder / exactName()); }},
    {.name = "a folder where the second file should be",
     .before = [](const fs::path& folder,
                  Mount&) { return fs::create_directories(folder / setName() / "occupied"); },
     .status = [] { return texts::couldNotSave(SaveOutcome::blocked); },
     .onDisk =
         [](const fs::path& folder) {
             EXPECT_TRUE(regularFile(folder / exactName())) << "the first file is written";
             EXPECT_TRUE(fs::is_directory(folder / setName()));
         },
     .remove = [](const fs::path& folder, Mount&) { fs::remove_all(folder / setName()); }},
    {.name = "a plain file where the folder should be",
     .before =
         [](const fs::path& folder, Mount&) {
             fs::remove(folder);
             writeFile(folder, "not a folder");
             return true;
         },
     .status = [] { return texts::couldNotSave(SaveOutcome::blocked); },
     .onDisk = [](const fs::path& folder) { EXPECT_EQ(readFile(folder), "not a folder"); },
     .remove =
         [](const fs::path& folder, Mount&) {
             fs::remove(folder);
             fs::create_directory(folder);
         }},
    // Opening a FIFO for reading would wait for a writer for good; the save replaces it.
    {.name = "a FIFO where the layout file should be",
     .before = [](const fs::path& folder,
                  Mount&) { return ::mkfifo((folder / exactName()).c_str(), 0600) == 0; },
     .status = savedText,
     .onDisk = [](const fs::path& folder) { EXPECT_TRUE(regularFile(folder / exactName())); },
     .remove = [](const fs::path&, Mount&) {}},
    {.name = "the folder deleted while running",
     .before = [](const fs::path&, Mount&) { return true; },
     .running = [](const fs::path& folder) { fs::remove_all(folder); },
     .status = savedText,
     .onDisk =
         [](const fs::path& folder) {
             EXPECT_TRUE(regularFile(folder / exactName())) << "written again";
             EXPECT_TRUE(regularFile(folder / setName()));
         },
     .remove = [](const fs::path&, Mount&) {}},
    // Refused before it is read: the store would otherwise take gigabytes for it.
    {.name = "a nested document of 40 MB",
     .before =
         [](const fs::path& folder, Mount&) {
             const std::size_t depth = 20u << 20;
             writeFile(folder / exactName(), std::string(depth, '[') + std::string(depth, ']'));
             return true;
         },
     .status = savedText,
     .onDisk =
         [](const fs::path& folder) {
             EXPECT_LT(fs::file_size(folder / exactName()), 4096u) << "replaced by the layout";
         },
     .remove = [](const fs::path&, Mount&) {}},
    {.name = "a file of 200 MB",
     .before =
         [](const fs::path& folder, Mount&) {
             writeFile(folder / setName(), "");
             fs::resize_file(folder / setName(), 200u << 20); // sparse: costs no disk
             return true;
         },
     .status = savedText,
     .onDisk = [](const fs::path& folder) { EXPECT_LT(fs::file_size(folder / setName()), 4096u); },
     .remove = [](const fs::path&, Mount&) {}},
    // The engine hands the frame to the window system as it is; the X11 layer clamps it.
    {.name = "a saved frame of 2^31",
     .action = Action::restore,
     .before =
         [](const fs::path& folder, Mount&) {
             writeFile(folder / exactName(), documentWith(Rect(10, 20, 2147483648.0, 600)));
             return true;
         },
     .status = [] { return texts::restored(QStringLiteral("9:41 AM"), 1); },
     .onDisk = [](const fs::path&) {},
     .remove = [](const fs::path&, Mount&) {},
     .writesAfter = false},
};

class SaveFault : public testing::Test {
protected:
    // Lets the queue finish what was posted, within a bound, and delivers what it posted back.
    bool drain(AppModel& model) {
        const bool done = model.queue().syncFor([] {}, std::chrono::seconds(10));
        QCoreApplication::processEvents();
        return done;
    }
};

TEST_F(SaveFault, EachFaultIsShownAndTheNextCycleSavesOnceItIsGone) {
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        QTemporaryDir home;
        const fs::path folder = fs::path(home.path().toStdString()) / "Kelvane";
        fs::create_directory(folder);
        Mount mount;
        if (!fault.before(folder, mount)) {
            ASSERT_TRUE(fault.needsMount) << "the fault could not be made";
            // The other rows still run.
            (void)test::requireCapability(
                false, std::string("a machine that allows mounts (root, or CAP_SYS_ADMIN) for ") +
                           fault.name);
            continue;
        }

        test::ModelWorld world;
        world.system->displayList = {display};
        world.system->addWindow("org.example.Editor", 10, 100, "Notes", windowFrame);
        AppEnvironment environment = world.environment();
        environment.store = std::make_shared<FileLayoutStore>(folder);
        world.model = std::make_unique<AppModel>(std::move(environment));
        AppModel& model = *world.model;

        if (fault.running) {
            model.saveLayoutNow();
            ASSERT_TRUE(drain(model));
            ASSERT_EQ(test::plainSpaces(model.status()), savedText());
            fault.running(folder);
        }
        if (fault.action == Action::save) {
            model.saveLayoutNow();
        } else {
            model.restoreLayoutNow();
        }
        ASSERT_TRUE(drain(model)) << "the engine does not answer";
        EXPECT_EQ(test::plainSpaces(model.status()), fault.status());
        fault.onDisk(folder);
        std::error_code notAFolder;
        for (const auto& entry : fs::directory_iterator(folder, notAFolder)) {
            EXPECT_NE(entry.path().filename().string().rfind(".tmp-", 0), 0u)
                << "a temporary file was left: " << entry.path();
        }

        // The fault goes; the periodic save cycle writes both files and says so.
        fault.remove(folder, mount);
        world.advance(10);
        if (!fault.writesAfter) {
            model.saveLayoutNow();
            ASSERT_TRUE(drain(model));
            EXPECT_EQ(test::plainSpaces(model.status()), savedText());
            world.model.reset();
            continue;
        }
        const bool saved = QTest::qWaitFor(
            [&] {
                return regularFile(folder / exactName()) && regularFile(folder / setName()) &&
                       readFile(folder / exactName()) == readFile(folder / setName()) &&
                       decodeLayout(readFile(folder / exactName()))->windows.at(0).frame ==
                           windowFrame;
            },
            10000);
        EXPECT_TRUE(saved) << "the next cycle did not write both files";
        if (fault.status() != savedText() && fault.action == Action::save) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return model.status().startsWith("Layout saved"); }, 5000))
                << "the status still tells of the failure: " << model.status().toStdString();
        }
        world.model.reset();
    }
}

} // namespace
} // namespace kelvane
