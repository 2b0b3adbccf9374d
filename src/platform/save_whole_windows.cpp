#include <random>
#include <windows.h>

#include "platform/save_whole.h"

namespace strivola::platform {

namespace {

// A user's disk quota spent; the compiler's headers do not name it.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The kinds of the system's own error numbers (GetLastError) that a save meets.
FileFailure KindOf(DWORD error)
{
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return FileFailure::NoPermission;
        case ERROR_WRITE_PROTECT:
            return FileFailure::ReadOnly;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case kDiskQuotaExceeded:
            return FileFailure::DiskFull;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return FileFailure::NoSuchFolder;
        case ERROR_FILENAME_EXCED_RANGE:
            return FileFailure::NameTooLong;
        case ERROR_FILE_TOO_LARGE:
            return FileFailure::TooBig;
        case ERROR_IO_DEVICE:
        case ERROR_CRC:
            return FileFailure::InputOutput;
        // Another program holds the file open without letting it be replaced; the replace
        // names it by the step that it stopped.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return FileFailure::InUse;
        default:
            return FileFailure::Other;
    }
}

std::optional<SaveFailure> Failure(DWORD error)
{
    if (error == ERROR_SUCCESS)
        return std::nullopt;
    return SaveFailure{KindOf(error), static_cast<int>(error)};
}

// The path as Windows takes it; a name that is not UTF-8 names no file.
bool Wide(const std::string& utf8, std::wstring& wide)
{
    wide.clear();
    if (utf8.empty())
        return true;
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(size));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                 static_cast<int>(utf8.size()), wide.data(), size) == size;
}

// Every byte, flushed to the disk, where a full disk may show only; the error, or
// ERROR_SUCCESS when done.
DWORD WriteAll(HANDLE file, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return ::GetLastError();
        data += written;
        left -= written;
    }
    if (!::FlushFileBuffers(file))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

}  // namespace

std::optional<SaveFailure> SaveWhole(const std::string& path, std::string_view bytes)
{
    std::wstring name;
    if (!Wide(path, name) || name.empty())
        return Failure(ERROR_INVALID_NAME);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return SaveFailure{FileFailure::IsFolder, static_cast<int>(ERROR_ACCESS_DENIED)};
    // Replacing would only be refused as access denied, which says less.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return SaveFailure{FileFailure::ReadOnly, static_cast<int>(ERROR_ACCESS_DENIED)};

    // The new file, beside the old one so that the replace stays on its disk.
    std::random_device random;
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = name + L".tmp" + std::to_wstring(random());
        file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100)
                return Failure(error);
        }
    }
    DWORD error = WriteAll(file, bytes);
    if (!::CloseHandle(file) && error == ERROR_SUCCESS)
        error = ::GetLastError();
    if (error == ERROR_SUCCESS) {
        // The file replaced keeps its attributes and its permissions; one that went away
        // meanwhile is simply made.
        bool replaced = exists && ::ReplaceFileW(name.c_str(), temp.c_str(), nullptr,
                                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && exists && ::GetLastError() != ERROR_FILE_NOT_FOUND)
            error = ::GetLastError();
        else if (!replaced && !::MoveFileExW(temp.c_str(), name.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS)
        ::DeleteFileW(temp.c_str());
    return Failure(error);
}

}  // namespace strivola::platform
