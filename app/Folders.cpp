/*
 * Derives the Data and Help folder paths from the executable's path by dropping the executable's
 * own folder and appending the name.
 */
#include "Folders.h"

#include "platform/SysUtils.h"

namespace {

std::string SiblingFolder(const std::string& executablePath, const char* name)
{
    std::string folder = ExtractFilePath(executablePath);
    // The trailing slash is dropped so rfind finds the parent's slash: "/opt/app/bin/" becomes
    // "/opt/app/bin", then "/opt/app", giving "/opt/app/Data/".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    const size_t slash = folder.rfind('/');
    // With no slash left the parent is empty, so the result is "/Data/".
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    return folder + "/" + name + "/";
}

} // namespace

std::string DataFolder(const std::string& executablePath) { return SiblingFolder(executablePath, "Data"); }

std::string HelpFolder(const std::string& executablePath) { return SiblingFolder(executablePath, "Help"); }
