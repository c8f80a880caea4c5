#pragma once

// A scratch folder for the file tests, and helpers that write test files the
// way the field programs do: GBK on disk.

#include "platform/Gbk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

    // A path inside the folder; sub-folders named in it are created.
    std::string File(const std::string& name) const
    {
        const std::filesystem::path full = std::filesystem::path(path) / name;
        std::filesystem::create_directories(full.parent_path());
        return full.string();
    }
    const std::string& Path() const { return path; }

private:
    std::string path;
};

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
