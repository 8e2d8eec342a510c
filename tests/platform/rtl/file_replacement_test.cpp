// The rule every writer follows: a file appears whole or not at all, and only
// a regular file that is not a file in use is ever replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "testsupport/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using rtl::FileReplacement;

// Reads the file in binary mode, so its bytes come back unchanged for comparison.
std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// What the folder holds, kinds and contents, to show that nothing changed.
std::string listing(const std::string& folder) {
    std::ostringstream out;
    std::vector<std::string> names;
    // Names are sorted because directory_iterator gives no fixed order, and two listings of the
    // same folder must compare equal.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // symlink_status lists a link as a link, not as its target, and contents are added only
        // for regular files.
        const fs::file_status status = fs::symlink_status(folder + "/" + name);
        out << name << ':' << static_cast<int>(status.type());
        if (status.type() == fs::file_type::regular) out << '=' << contents(folder + "/" + name);
        out << '\n';
    }
    return out.str();
}

TEST(FileReplacement, RefusesTheFileInUseAndAnythingButARegularFile) {
    testsupport::ScratchDirectory dir;
    const std::string db = dir.file("erp.db");
    write(db, "database");
    write(db + "-wal", "wal");
    fs::create_directory(dir.file("folder"));
    fs::create_symlink(db, dir.file("link.db"));
    fs::create_hard_link(db, dir.file("hard.db"));
    fs::create_hard_link(db + "-wal", dir.file("hard.wal"));
    fs::create_symlink(dir.file("nowhere"), dir.file("dangling"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // Registers erp.db as the database in use, together with its -journal, -wal and -shm names,
    // for as long as inUse lives.
    const rtl::FileInUse inUse(db, "database", {"-journal", "-wal", "-shm"});
    const std::string before = listing(dir.path());

    // The in-use file must be found whatever name reaches it: the path through folder/.., a
    // symbolic link or a hard link.
    const struct {
        std::string target;
        const char* why;
    } cases[] = {
        {db, "it is the open database"},
        {dir.file("folder/../erp.db"), "it is the open database"},
        {dir.file("link.db"), "it is the open database"},
        {dir.file("hard.db"), "it is the open database"},
        {db + "-journal", "it is the -journal file of the open database"},
        {dir.file("hard.wal"), "it is the -wal file of the open database"},
        {dir.file("pipe"), "it is a FIFO (named pipe), not a regular file"},
        {dir.file("folder"), "it is a folder, not a regular file"},
        {"/dev/null", "it is a device, not a regular file"},
        {dir.file("dangling"), "it is a link to a file that does not exist"},
        {dir.file("missing/out.pdf"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        try {
            FileReplacement replacement(c.target);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            // find(...) == 0 requires the message to start with "Cannot write <target>: <reason>".
            EXPECT_EQ(std::string(e.what()).find("Cannot write " + c.target + ": " + c.why), 0u) << e.what();
        }
        // checkReplaceable gives the same refusal, and the unchanged listing shows that a refused
        // replacement leaves no temporary file behind.
        EXPECT_THROW(rtl::checkReplaceable(c.target), rtl::Exception);
        EXPECT_EQ(listing(dir.path()), before);
    }
    // Relative to the working folder.
    const fs::path here = fs::current_path();
    // A relative name is resolved against the working folder, which is restored afterwards so that
    // later tests are not affected.
    fs::current_path(dir.path());
    EXPECT_THROW(rtl::checkReplaceable("erp.db"), rtl::Exception);
    fs::current_path(here);
}

TEST(FileReplacement, TheFileAppearsOnlyWhenCommittedAndLinksStay) {
    testsupport::ScratchDirectory dir;
    const std::string target = dir.file("report.pdf");
    write(target, "earlier");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink(target, dir.file("link.pdf"));
    {
        // The replacement is made through the link, so its temporary file sits in the same folder,
        // and the target holds its old text until a commit.
        FileReplacement abandoned(dir.file("link.pdf"));
        write(abandoned.temporaryPath(), "half");
        EXPECT_EQ(fs::path(abandoned.temporaryPath()).parent_path(), fs::path(dir.path()));
        EXPECT_EQ(contents(target), "earlier");
    }
    EXPECT_EQ(listing(dir.path()).find(".tmp"), std::string::npos) << "an abandoned file is removed";

    FileReplacement replacement(dir.file("link.pdf"));
    write(replacement.temporaryPath(), "whole");
    replacement.commit();
    EXPECT_EQ(contents(target), "whole");
    // The commit writes through the link: the file the link names gets the new text, and the link
    // itself stays a link.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.pdf"))) << "written through the link";
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the permissions of the file replaced";

    // A file in use no longer is once its keeper goes.
    { const rtl::FileInUse inUse(target, "database", {}); }
    // The FileInUse in the block above is already destroyed, so the same file is replaceable
    // again.
    EXPECT_NO_THROW(rtl::checkReplaceable(target));
}

TEST(FileReplacement, KeepNeverTouchesAnExistingName) {
    testsupport::ScratchDirectory dir;
    // With Keep, a name that already exists (here a folder) is refused when the object is built.
    EXPECT_THROW(FileReplacement(dir.path(), FileReplacement::Existing::Keep), rtl::Exception);

    FileReplacement fresh(dir.file("new.db"), FileReplacement::Existing::Keep);
    write(fresh.temporaryPath(), "made");
    fresh.commit();
    EXPECT_EQ(contents(dir.file("new.db")), "made");

    // The name taken while the file was written: the newcomer stays.
    FileReplacement late(dir.file("race.db"), FileReplacement::Existing::Keep);
    // The name is taken only after construction, so the commit must fail and not overwrite it, and
    // the newcomer's "theirs" survives.
    write(late.temporaryPath(), "mine");
    write(dir.file("race.db"), "theirs");
    EXPECT_THROW(late.commit(), rtl::Exception);
    EXPECT_EQ(contents(dir.file("race.db")), "theirs");
}

}  // namespace
