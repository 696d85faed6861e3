#include <ku_util/filesystem/filesystem.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace ku_util
{
namespace filesystem
{

namespace
{

std::string nativeText(const Path& path)
{
    return path.toString(Path::PS_Native);
}

// Names joined as text: a name with ':' would make a Path drive-style.
std::string joinText(const std::string& directory, const char* name)
{
    if (directory.empty() || directory.back() == '/')
    {
        return directory + name;
    }
    return directory + "/" + name;
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

/// The names of a directory in alphasort order; false when it cannot be read.
bool readNames(const std::string& directory, std::vector<std::string>& names)
{
    dirent** list = nullptr;
    const int count = ::scandir(directory.c_str(), &list, nullptr, ::alphasort);
    if (count < 0)
    {
        return false;
    }
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        names.emplace_back(list[i]->d_name);
        std::free(list[i]);
    }
    std::free(list);
    return true;
}

// The tree below a directory is walked with lstat, so a link is removed as
// a link and its target stays.
bool removeText(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
    {
        return false;
    }
    if (!S_ISDIR(status.st_mode))
    {
        return ::unlink(path.c_str()) == 0;
    }
    std::vector<std::string> names;
    if (readNames(path, names))
    {
        for (const std::string& name : names)
        {
            if (!isDotOrDotDot(name.c_str()))
            {
                // A failure leaves the entry; the others are still removed.
                removeText(joinText(path, name.c_str()));
            }
        }
    }
    return ::rmdir(path.c_str()) == 0;
}

// Reads at most this much per call, so that a size the file does not have
// (a directory, a file that shrinks) is never allocated up front.
constexpr size_t read_chunk = 1 << 20;

} // namespace

int32_t GetFSAttributes(const Path& path)
{
    const std::string text = nativeText(path);
    struct stat status;
    if (::stat(text.c_str(), &status) != 0)
    {
        return -1;
    }
    int32_t attributes = 0;
    if (S_ISDIR(status.st_mode))
    {
        attributes |= AttributeDirectory;
    }
    else if (S_ISBLK(status.st_mode))
    {
        attributes |= AttributeSpecial | AttributeBlockDevice;
    }
    else if (S_ISCHR(status.st_mode))
    {
        attributes |= AttributeSpecial | AttributeCharacterDevice;
    }
    else if (S_ISFIFO(status.st_mode))
    {
        attributes |= AttributeSpecial | AttributePipe;
    }
    if (::access(text.c_str(), W_OK) != 0)
    {
        attributes |= AttributeReadOnly;
    }
    return attributes;
}

bool exists(const Path& path)
{
    return GetFSAttributes(path) != -1;
}

bool isFile(const Path& path)
{
    const int32_t attributes = GetFSAttributes(path);
    return attributes != -1 && (attributes & AttributeDirectory) == 0;
}

bool isDirectory(const Path& path)
{
    const int32_t attributes = GetFSAttributes(path);
    return attributes != -1 && (attributes & AttributeDirectory) != 0;
}

Path getTempDirectory()
{
    return Path("/tmp");
}

Path getWorkingDirectory()
{
    // getcwd() reports ERANGE until the buffer holds the whole path.
    std::string buffer(1024, '\0');
    while (::getcwd(&buffer[0], buffer.size()) == nullptr)
    {
        if (errno != ERANGE)
        {
            return Path();
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return Path(buffer);
}

FileSystemStatus setWorkingDirectory(const Path& path)
{
    if (!isDirectory(path))
    {
        return StatusInvalidPath;
    }
    return ::chdir(nativeText(path).c_str()) == 0 ? StatusOk : StatusFailed;
}

FileSystemStatus readTextFile(const Path& path, std::string& text)
{
    std::FILE* file = std::fopen(nativeText(path).c_str(), "rb");
    if (file == nullptr)
    {
        return StatusOpenFailed;
    }
    if (std::fseek(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return StatusFailed;
    }
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        return StatusFailed;
    }
    const size_t size = static_cast<size_t>(end);
    std::string content;
    size_t read = 0;
    while (read < size)
    {
        const size_t chunk = size - read < read_chunk ? size - read : read_chunk;
        content.resize(read + chunk);
        const size_t got = std::fread(&content[read], 1, chunk, file);
        read += got;
        if (got == 0)
        {
            if (std::ferror(file))
            {
                std::fclose(file);
                return StatusIoError;
            }
            // The file got shorter since its size was taken.
            break;
        }
    }
    content.resize(read);
    std::fclose(file);
    text.swap(content);
    return StatusOk;
}

FileSystemStatus readTextLines(const Path& path, std::vector<std::string>& lines)
{
    std::string text;
    const FileSystemStatus status = readTextFile(path, text);
    if (status != StatusOk)
    {
        return status;
    }
    lines.clear();
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' || text[i] == '\r')
        {
            lines.emplace_back(text, begin, i - begin);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            {
                ++i;
            }
            begin = i + 1;
        }
    }
    if (!text.empty())
    {
        lines.emplace_back(text, begin, text.size() - begin);
    }
    return StatusOk;
}

FileSystemStatus writeTextFile(const Path& path, const std::string& text)
{
    std::FILE* file = std::fopen(nativeText(path).c_str(), "wb");
    if (file == nullptr)
    {
        return StatusOpenFailed;
    }
    size_t written = 0;
    while (written < text.size())
    {
        const size_t put = std::fwrite(text.data() + written, 1, text.size() - written, file);
        written += put;
        if (put == 0 && std::ferror(file))
        {
            std::fclose(file);
            return StatusIoError;
        }
    }
    // Buffered bytes reach the file only here; a full disk shows now.
    if (std::fclose(file) != 0)
    {
        return StatusIoError;
    }
    return StatusOk;
}

FileSystemStatus enumDirectory(const Path& path, std::vector<Path>& entries, int flags)
{
    entries.clear();
    if (!isDirectory(path))
    {
        return StatusInvalidPath;
    }
    const std::string directory = nativeText(path);
    std::vector<std::string> names;
    if (!readNames(directory, names))
    {
        return StatusFailed;
    }
    for (const std::string& name : names)
    {
        const std::string joined = joinText(directory, name.c_str());
        struct stat status;
        if (::stat(joined.c_str(), &status) != 0)
        {
            continue;
        }
        if ((flags & ListDirectories) != 0 && S_ISDIR(status.st_mode) &&
            !isDotOrDotDot(name.c_str()))
        {
            entries.emplace_back(joined);
        }
        else if ((flags & ListFiles) != 0 && S_ISREG(status.st_mode))
        {
            entries.emplace_back(joined);
        }
    }
    return StatusOk;
}

bool createDirectory(const Path& path)
{
    const int32_t attributes = GetFSAttributes(path);
    if (attributes != -1)
    {
        return (attributes & AttributeDirectory) != 0;
    }
    const Path parent = path.getParent();
    if (!parent.isEmpty() && parent != path && parent != path.getRoot() && !isDirectory(parent))
    {
        createDirectory(parent);
    }
    return ::mkdir(nativeText(path).c_str(), 0775) == 0;
}

bool remove(const Path& path)
{
    return removeText(nativeText(path));
}

bool rename(const Path& from, const Path& to)
{
    if (!exists(from))
    {
        return false;
    }
    if (from == to)
    {
        return true;
    }
    return ::rename(nativeText(from).c_str(), nativeText(to).c_str()) == 0;
}

} // namespace filesystem
} // namespace ku_util
