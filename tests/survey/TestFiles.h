#pragma once

// A scratch folder for the file tests, and helpers that write test files the
// way the field programs do: GBK on disk.

#include "platform/Gbk.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ohmplot-survey-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern + "/";
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // A path inside the folder; sub-folders named in it are created, open
    // to others whatever the umask, so that OpenToOthers reaches into them.
    std::string File(const std::string& name) const
    {
        using std::filesystem::perms;
        const std::filesystem::path full = std::filesystem::path(path) / name;
        std::vector<std::filesystem::path> missing;
        for (std::filesystem::path folder = full.parent_path(); !std::filesystem::exists(folder);
             folder = folder.parent_path())
            missing.push_back(folder);
        std::filesystem::create_directories(full.parent_path());
        for (const std::filesystem::path& folder : missing)
            std::filesystem::permissions(folder, perms::owner_all | perms::group_read | perms::group_exec |
                                                     perms::others_read | perms::others_exec);
        return full.string();
    }
    const std::string& Path() const { return path; }
    // Lets other accounts into the folder (see AsOrdinaryUser).
    void OpenToOthers() const
    {
        std::filesystem::permissions(path, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }

private:
    std::string path;
};

// The heads of the three kinds of table, as the field programs write them.
inline constexpr const char* SoundingHead = "Z6电法数据处理软件文件.\n文件用途:电测深\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n";
inline constexpr const char* ProfileHead = "Z6电法数据处理软件文件.\n文件用途:剖面数据\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n";
inline constexpr const char* CombinedHead = "Z6电法数据\n联合剖面法\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n";

inline void WriteBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text is UTF-8 here and GBK in the file.
inline void WriteGbk(const std::string& file, const std::string& utf8) { WriteBytes(file, Utf8ToGbk(utf8)); }

inline std::string ReadBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadGbk(const std::string& file) { return GbkToUtf8(ReadBytes(file)); }

// Read access for everyone, write access for no one.
inline void MakeReadOnly(const std::string& file)
{
    using std::filesystem::perms;
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
}

// Root may write into any file, so what the tests of read-only files check
// runs as an ordinary user: in this process when it is one, else in a child
// process that gives root up for the nobody account (the files must be open
// to others, TTempFolder::OpenToOthers). check returns whether all it
// expected held; a failure inside the child is printed there.
inline bool AsOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it lives, a write past the first limit bytes of a file fails with
// "File too large", as on a disk that fills up; any account may lower its
// own limit and raise it back, root included. The file-size signal is put
// back to its default, which ends the process, as in a program that nobody
// has told about it: the writer must catch it itself.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        handler = std::signal(SIGXFSZ, SIG_DFL);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = limit;
        applied = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Applied() const { return applied; }

private:
    rlimit previous {};
    void (*handler)(int) = SIG_DFL;
    bool applied = false;
};
