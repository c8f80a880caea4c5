// Which way a save goes, and what each way keeps: the file's owner, group
// and rights, and a file that may be written although its folder may not.
// The cases of an ordinary user run as nobody in a child process when the
// tests run as root, else as the user running them, on files of their own;
// setting up a file of another owner needs root, so those cases are skipped
// without it.

#include "TestFiles.h"

#include "platform/ScriptedInteraction.h"
#include "platform/TextFileWriter.h"
#include "support/MemoryForm.h"
#include "survey/SaveResults.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
const bool AsRoot = ::geteuid() == 0;

const char* const Saved = "Z6电法数据处理软件文件.\r\n文件用途:电测深各参数参数断面图及电阻率1D,2D反演\r\n"
                          "N  AB/2  MN/2  RO  M1  R  TH  TD  ZP  X1  X2  X3\r\n"
                          "12 1.5 0.5 120.5 2.25 0 0 0 0 -9999 -9999 -9999\r\n";

struct stat Stat(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

class SaveOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.OpenToOthers();
        // One reading as the reader stores it (each value plus 0.0001), and
        // as the sounding-table lines of the writer show it.
        data record;
        record.Labels = {"12"};
        for (std::vector<float>* values : {&record.X, &record.Y, &record.MN2, &record.M1, &record.R, &record.TH,
                                           &record.TD, &record.ZP, &record.AB2, &record.RO})
            values->push_back(0.0001f);
        record.AB2[0] = 1.5001f;
        record.MN2[0] = 0.5001f;
        record.RO[0] = 120.5001f;
        record.M1[0] = 2.2501f;
        form.State.Records = {record};
        form.State.IsSounding = true;
    }

    // The folder may be left read-only; its files must still go.
    void TearDown() override { ::chmod((folder.Path() + "4PVES").c_str(), 0755); }

    // A file in a sub-folder: mode of the folder, then owner, group and mode of the file.
    std::string Prepare(mode_t folderMode, uid_t owner, gid_t group, mode_t mode)
    {
        const std::string file = folder.File("4PVES/t.dat");
        ::chmod((folder.Path() + "4PVES").c_str(), 0755);
        WriteBytes(file, "old content\r\n");
        EXPECT_EQ(::chown(file.c_str(), owner, group), 0);
        EXPECT_EQ(::chmod(file.c_str(), mode), 0);
        ::chmod((folder.Path() + "4PVES").c_str(), folderMode);
        form.State.FileName = file;
        return file;
    }

    TTempFolder folder;
    TMemoryForm form;
    TScriptedInteraction ui;
};

} // namespace

TEST_F(SaveOwnershipTest, AsRootTheNewFileTakesTheOldOnesOwnerGroupAndMode)
{
    if (!AsRoot) GTEST_SKIP() << "giving a file another owner needs root";
    const std::string file = Prepare(0755, Nobody, NoGroup, 0640);
    const ino_t before = Stat(file).st_ino;
    EXPECT_TRUE(SaveResults(form.State));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ReadGbk(file), Saved);
    const struct stat after = Stat(file);
    EXPECT_EQ(after.st_uid, Nobody);
    EXPECT_EQ(after.st_gid, NoGroup);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before);  // replaced through a temporary file
}

TEST_F(SaveOwnershipTest, AnOrdinaryUserWritesInPlaceWhereTheRenameWouldChangeTheOwnerOrTheFolderRefusesIt)
{
    // As root the folder and the file are root's, the file of group nogroup,
    // and nobody saves; else both are the user's own.
    const uid_t owner = AsRoot ? 0 : ::getuid();
    const gid_t group = AsRoot ? NoGroup : ::getgid();
    const struct {
        const char* Case;
        mode_t FolderMode;
        mode_t FileMode;
        bool NeedsRoot;
    } cases[] = {
        {"a group-writable file of another owner", 0777, 0664, true},
        {"a writable file in a read-only folder", 0555, 0666, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        if (c.NeedsRoot && !AsRoot) {
            std::cout << "Skipped without root: " << c.Case << "\n";
            continue;
        }
        const std::string file = Prepare(c.FolderMode, owner, group, c.FileMode);
        const ino_t before = Stat(file).st_ino;
        EXPECT_TRUE(AsOrdinaryUser([&] {
            TTextFileWriter out;
            EXPECT_TRUE(out.Open(file));
            EXPECT_TRUE(out.InPlace());
            out.Discard();
            EXPECT_TRUE(SaveResults(form.State));
            EXPECT_TRUE(ui.Messages().empty());
            return !::testing::Test::HasFailure();
        }));
        EXPECT_EQ(ReadGbk(file), Saved);
        const struct stat after = Stat(file);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_gid, group);
        EXPECT_EQ(after.st_mode & 07777, c.FileMode);
        EXPECT_EQ(after.st_ino, before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() + "4PVES"), {}), 1);
    }
}

TEST_F(SaveOwnershipTest, AFileThatMayNotBeWrittenNamesTheSystemsReason)
{
    const std::string file = Prepare(0777, ::getuid(), ::getgid(), 0444);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        EXPECT_FALSE(SaveResults(form.State));
        const auto shown = ui.Messages();
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_TRUE(!shown.empty() &&
                    shown[0].Text == "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\nPermission denied");
        return !::testing::Test::HasFailure();
    }));
    EXPECT_EQ(ReadBytes(file), "old content\r\n");
}
