// The help file found, read and checked, on small files in a folder of the
// test's own: the file or its installed copy, what is no regular file, the
// size limit to the byte, and its encodings.
#include "platform/help_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/help/budget.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ampliq::platform {
namespace {

namespace fs = std::filesystem;

const std::string kHelp = "<html><body><h1><a name=\"131174\">Probe</a></h1></body></html>";

// A file name as the framework passes it: UTF-8.
std::string NameOf(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// A program's folders as installed: <root>/bin beside <root>/share.
class LoadHelpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ampliq-help-file-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path Write(const fs::path& relative, const std::string& bytes) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string Given() const { return NameOf(root / "bin" / "PROBE.HLP"); }
    std::string Exe() const { return NameOf(root / "bin" / "probe"); }
    // Windows programs have no installed copy: their help is beside them.
    std::string Installed() const {
#ifdef _WIN32
        return "";
#else
        return Slashed(NameOf(root)) + "/share/Probe/PROBE.HLP";
#endif
    }

    std::string Find() const {
        return Slashed(FindHelpFile(Given(), Exe(), "Probe"));
    }
    std::optional<std::u16string> Load() const {
        return LoadHelpFile(Given(), Exe(), "Probe");
    }

    fs::path root;
};

TEST_F(LoadHelpFileTest, TheFileItselfComesFirstThenItsInstalledCopy) {
    EXPECT_EQ(Find(), "");
    EXPECT_EQ(Load(), std::nullopt);

    Write("share/Probe/PROBE.HLP", kHelp + "<!-- installed -->");
    EXPECT_EQ(Find(), Installed());
    if (!Installed().empty()) {
        EXPECT_EQ(Load(), std::u16string(kHelp.begin(), kHelp.end()) + u"<!-- installed -->");
    }
    // Without the executable or the program's name there is no installed copy.
    EXPECT_EQ(FindHelpFile(Given(), "", "Probe"), "");
    EXPECT_EQ(FindHelpFile(Given(), Exe(), ""), "");
    EXPECT_EQ(FindHelpFile("", Exe(), "Probe"), "");

    Write("bin/PROBE.HLP", kHelp);
    EXPECT_EQ(Find(), Slashed(Given()));
    EXPECT_EQ(Load(), std::u16string(kHelp.begin(), kHelp.end()));
}

TEST_F(LoadHelpFileTest, WhatIsNoRegularFileIsPassedOver) {
    fs::create_directories(root / "bin" / "PROBE.HLP");
    EXPECT_EQ(Find(), "") << "a folder";
    EXPECT_EQ(Load(), std::nullopt) << "a folder";
    // It is passed over for the installed copy, as a missing file is.
    Write("share/Probe/PROBE.HLP", kHelp);
    EXPECT_EQ(Find(), Installed());
}

// Only a program installed in a bin folder has an installed copy: one
// unpacked anywhere else might have a share folder beside it that anyone
// could have made.
TEST_F(LoadHelpFileTest, OnlyAProgramInABinFolderHasAnInstalledCopy) {
    Write("share/Probe/PROBE.HLP", kHelp);
    for (const char* folder : {"app", "binaries", "x/bin.d", ""}) {
        const fs::path exe = root / folder / "probe";
        EXPECT_EQ(FindHelpFile(NameOf(root / folder / "PROBE.HLP"), NameOf(exe), "Probe"), "")
            << folder;
    }
    EXPECT_EQ(
        FindHelpFile(NameOf(root / "bin" / "PROBE.HLP"), NameOf(root / "bin" / "probe"), "Probe"),
        Installed());
}

#ifndef _WIN32
// A help file that another user could write, or replace through a folder
// above it, could be anyone's: it is passed over. A sticky folder (as /tmp,
// where the test's folder is) lets only an entry's owner replace it.
TEST_F(LoadHelpFileTest, APlaceOthersCanWriteIsPassedOver) {
    Write("share/Probe/PROBE.HLP", kHelp);
    struct Case {
        const char* what;
        fs::path path;
        fs::perms perms;
        bool beside;  // a file beside the program too
        std::string found;
    };
    const auto all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec;
    const auto file = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read;
    const Case cases[] = {
        {"its folder writable by others", root / "bin", all | fs::perms::others_write, true,
         Installed()},
        {"its folder writable by its group", root / "bin", all | fs::perms::group_write, true,
         Installed()},
        {"the file writable by others", root / "bin" / "PROBE.HLP", file | fs::perms::others_write,
         true, Installed()},
        {"a folder above both writable by others", root, all | fs::perms::others_write, true, ""},
        {"a folder above both writable by others but sticky", root,
         all | fs::perms::others_write | fs::perms::sticky_bit, true, Slashed(Given())},
        {"the installed copy's folder writable by others", root / "share" / "Probe",
         all | fs::perms::others_write, false, ""},
        {"the installed copy writable by its group", root / "share" / "Probe" / "PROBE.HLP",
         file | fs::perms::group_write, false, ""},
        {"the installed copy where no other can write", root / "share" / "Probe", all, false,
         Installed()},
    };
    for (const Case& c : cases) {
        if (c.beside) {
            Write("bin/PROBE.HLP", kHelp);
        } else {
            fs::remove(root / "bin" / "PROBE.HLP");
        }
        const fs::perms before = fs::status(c.path).permissions();
        fs::permissions(c.path, c.perms);
        EXPECT_EQ(Find(), c.found) << c.what;
        EXPECT_EQ(Load().has_value(), !c.found.empty()) << c.what;
        fs::permissions(c.path, before);
    }
}

// A fifo opened for reading waits for a writer: if the reader waits, the test
// opens the fifo for writing to let it go, and fails.
TEST_F(LoadHelpFileTest, AFifoIsPassedOverWithoutWaitingForAWriter) {
    const std::string fifo = Given();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool load : {false, true}) {
        auto reader = std::async(std::launch::async,
                                 [&] { return load ? Load().has_value() : !Find().empty(); });
        if (reader.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            ::close(writer);
            ADD_FAILURE() << "the reader waited on the fifo";
        }
        EXPECT_FALSE(reader.get()) << (load ? "LoadHelpFile" : "FindHelpFile");
    }
}

// The file swapped for a fifo between the look and the read, as a user
// might while F1 is pressed: what is opened is what is checked, so each
// load gives the file's text or nothing, and none waits for a writer.
TEST_F(LoadHelpFileTest, AFileSwappedForAFifoWhileLoadingIsNeverWaitedOn) {
    const std::string given = Given();
    const fs::path regular = Write("bin/REGULAR.HLP", kHelp);
    std::atomic<bool> stop{false};
    auto swapper = std::async(std::launch::async, [&] {
        for (bool fifo = false; !stop; fifo = !fifo) {
            const std::string next = given + ".next";
            if (fifo) {
                ::mkfifo(next.c_str(), 0600);
            } else {
                fs::copy_file(regular, next, fs::copy_options::overwrite_existing);
            }
            ::rename(next.c_str(), given.c_str());
        }
    });
    int texts = 0;
    for (int i = 0; i < 2000; ++i) {
        auto reader = std::async(std::launch::async, [&] { return Load(); });
        if (reader.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            stop = true;
            const int writer = ::open(given.c_str(), O_WRONLY | O_CLOEXEC);
            ::close(writer);
            ADD_FAILURE() << "the reader waited on the fifo";
            break;
        }
        const std::optional<std::u16string> text = reader.get();
        if (text) {
            EXPECT_EQ(text->size(), kHelp.size());
            ++texts;
        }
    }
    stop = true;
    swapper.get();
    EXPECT_GT(texts, 0) << "the regular file was read between swaps";
}
#endif

TEST_F(LoadHelpFileTest, AFileOverTheLimitIsRefusedAndNotReplacedByItsCopy) {
    Write("share/Probe/PROBE.HLP", kHelp);
    Write("bin/PROBE.HLP", std::string(kMaxHelpFileBytes, 'a'));
    const std::optional<std::u16string> atLimit = Load();
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), kMaxHelpFileBytes);

    Write("bin/PROBE.HLP", std::string(kMaxHelpFileBytes + 1, 'a'));
    EXPECT_EQ(Find(), Slashed(Given())) << "found all the same";
    EXPECT_EQ(Load(), std::nullopt);
}

TEST_F(LoadHelpFileTest, DecodedByItsByteOrderMark) {
    using Case = std::pair<std::string, std::u16string>;
    const Case cases[] = {
        {"<p>\xC3\x97</p>", u"<p>\u00D7</p>"},
        {"\xEF\xBB\xBF<p>\xC3\x97</p>", u"<p>\u00D7</p>"},
        {std::string("\xFF\xFE<\0p\0>\0\xD7\0", 10), u"<p>\u00D7"},  // little endian
        {std::string("\xFE\xFF\0<\0p\0>\0\xD7", 10), u"<p>\u00D7"},  // big endian
    };
    for (const auto& [bytes, text] : cases) {
        Write("bin/PROBE.HLP", bytes);
        EXPECT_EQ(Load(), text);
    }
}

}  // namespace
}  // namespace ampliq::platform
