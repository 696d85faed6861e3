#include <ku_util/filesystem/path.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace ku_util
{
namespace filesystem
{

namespace
{

constexpr char FORWARD_SLASH = '/';
constexpr char BACKWARD_SLASH = '\\';
constexpr const char* FORWARD_DOUBLE_SLASHES = "//";
constexpr const char* NATIVE_DOUBLE_SLASHES = FORWARD_DOUBLE_SLASHES;

bool beginsWithDoubleSlash(const std::string& text)
{
    return text.compare(0, 2, NATIVE_DOUBLE_SLASHES) == 0;
}

// True when the last '/' belongs to the first "//", as in "//srv": such a
// path has neither parent nor last element of its own.
bool endsInNetworkRoot(const std::string& text, size_t last_slash)
{
    const size_t first_double = text.find(FORWARD_DOUBLE_SLASHES);
    return first_double != std::string::npos && last_slash == first_double + 1;
}

std::string normalise(std::string text)
{
    std::replace(text.begin(), text.end(), BACKWARD_SLASH, FORWARD_SLASH);

    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    if (beginsWithDoubleSlash(text))
    {
        // A network path keeps its two leading slashes; more than two count
        // as two so that no longer run remains.
        result = FORWARD_DOUBLE_SLASHES;
        pos = text.find_first_not_of(FORWARD_SLASH);
        if (pos == std::string::npos)
        {
            pos = text.size();
        }
    }
    for (; pos < text.size(); ++pos)
    {
        const char c = text[pos];
        if (c != FORWARD_SLASH || result.empty() || result.back() != FORWARD_SLASH)
        {
            result += c;
        }
    }
    if (result.size() > 1 && result.back() == FORWARD_SLASH)
    {
        result.pop_back();
    }
    return result;
}

// Position of the '.' that starts the extension, or npos.
size_t extensionDot(const std::string& text)
{
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos)
    {
        return dot;
    }
    const size_t slash = text.rfind(FORWARD_SLASH);
    return (slash == std::string::npos || dot > slash) ? dot : std::string::npos;
}

} // namespace

PathException::PathException(const std::string& message) : std::runtime_error(message)
{
}

class Path::Implementation
{
public:
    Implementation(Path* owner, std::string text) : self(owner), path(std::move(text)) {}

    Path* self;
    std::string path;
};

Path::Path() : _impl(new Implementation(this, std::string()))
{
}

Path::Path(const Path& other) : _impl(new Implementation(this, other._impl->path))
{
}

Path::Path(const std::string& path) : Path()
{
    setPath(path);
}

Path::Path(const char* path) : Path()
{
    if (path != nullptr)
    {
        setPath(path);
    }
}

Path::~Path() = default;

Path& Path::operator=(const Path& other)
{
    if (this != &other)
    {
        _impl->path = other._impl->path;
        _impl->self = this;
    }
    return *this;
}

Path::operator std::string() const
{
    return _impl->path;
}

std::string Path::toString(PathSeparator separator) const
{
    if (separator == PS_ForwardSlash || separator == PS_Native)
    {
        return _impl->path;
    }
    std::string text = _impl->path;
    std::replace(text.begin(), text.end(), FORWARD_SLASH, BACKWARD_SLASH);
    return text;
}

bool Path::setPath(const std::string& path)
{
    _impl->path = normalise(path);
    return true;
}

Path& Path::append(const Path& other)
{
    if (other.isEmpty())
    {
        return *this;
    }
    if (!other.getRoot().isEmpty())
    {
        throw PathException("path is absolute");
    }
    std::string& text = _impl->path;
    if (!text.empty() && text != "/")
    {
        text += FORWARD_SLASH;
    }
    text += other._impl->path;
    return *this;
}

Path Path::getRoot() const
{
    const std::string& text = _impl->path;
    if (text.empty())
    {
        return Path();
    }
    const size_t colon = text.find(':');
    if (colon != std::string::npos)
    {
        return Path(text.substr(0, colon + 1));
    }
    if (beginsWithDoubleSlash(text))
    {
        const size_t slash = text.find(FORWARD_SLASH, 2);
        if (slash != std::string::npos)
        {
            return Path(text.substr(0, slash));
        }
    }
    if (text.front() == FORWARD_SLASH)
    {
        return Path("/");
    }
    return Path();
}

Path Path::getParent() const
{
    const std::string& text = _impl->path;
    if (text.empty())
    {
        return Path();
    }
    const size_t slash = text.rfind(FORWARD_SLASH);
    if (slash == std::string::npos)
    {
        return text.find(':') != std::string::npos ? *this : Path();
    }
    if (text == "/" || endsInNetworkRoot(text, slash))
    {
        return *this;
    }
    return Path(text.substr(0, slash));
}

Path Path::getLastElement() const
{
    const std::string& text = _impl->path;
    if (text.empty())
    {
        return Path();
    }
    const size_t slash = text.rfind(FORWARD_SLASH);
    if (slash == std::string::npos)
    {
        return text.find(':') != std::string::npos ? Path() : *this;
    }
    if (text == "/" || endsInNetworkRoot(text, slash))
    {
        return Path();
    }
    return Path(text.substr(slash + 1));
}

std::string Path::getExtension() const
{
    const std::string& text = _impl->path;
    const size_t dot = extensionDot(text);
    return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

Path& Path::replaceExtension(const std::string& extension)
{
    std::string& text = _impl->path;
    if (text.empty())
    {
        return *this;
    }
    const size_t dot = extensionDot(text);
    if (dot != std::string::npos)
    {
        text.replace(dot + 1, std::string::npos, extension);
        return *this;
    }
    const size_t slash = text.rfind(FORWARD_SLASH);
    if (text == "/" || text.back() == ':' ||
        (slash != std::string::npos && endsInNetworkRoot(text, slash)))
    {
        return *this;
    }
    text += '.';
    text += extension;
    return *this;
}

Path& Path::removeLastElement()
{
    std::string& text = _impl->path;
    if (text.empty())
    {
        return *this;
    }
    const size_t slash = text.rfind(FORWARD_SLASH);
    if (slash == std::string::npos)
    {
        if (text.back() != ':')
        {
            text.clear();
        }
        return *this;
    }
    if (text == "/" || endsInNetworkRoot(text, slash))
    {
        return *this;
    }
    text.erase(slash);
    return *this;
}

Path& Path::makeCanonical()
{
    const std::string& text = _impl->path;
    // "/" has no element to resolve; only paths that had some and lost them
    // all become empty.
    if (text.empty() || text == "/")
    {
        return *this;
    }

    // The leading slashes, and the first element when it is a server or a
    // drive, form a root that ".." never removes.
    size_t pos = 0;
    while (pos < text.size() && pos < 2 && text[pos] == FORWARD_SLASH)
    {
        ++pos;
    }
    const std::string prefix = text.substr(0, pos);
    const bool absolute = !prefix.empty();

    std::vector<std::string> elements;
    bool first_is_root = false;
    bool first = true;
    while (pos <= text.size())
    {
        size_t end = text.find(FORWARD_SLASH, pos);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        std::string element = text.substr(pos, end - pos);
        pos = end + 1;
        if (element.empty())
        {
            continue;
        }
        const bool is_first = first;
        first = false;
        if (is_first && (prefix.size() == 2 || element.find(':') != std::string::npos))
        {
            first_is_root = true;
            elements.push_back(std::move(element));
        }
        else if (element == ".")
        {
            // Only a leading "." of a relative path stays.
            if (is_first && !absolute)
            {
                elements.push_back(std::move(element));
            }
        }
        else if (element == "..")
        {
            const bool can_climb = !elements.empty() && elements.back() != "." &&
                                   elements.back() != ".." &&
                                   !(first_is_root && elements.size() == 1);
            if (can_climb)
            {
                elements.pop_back();
            }
            else if (!absolute && !first_is_root)
            {
                // Nothing left to climb out of in a relative path: keep it.
                elements.push_back(std::move(element));
            }
        }
        else
        {
            elements.push_back(std::move(element));
        }
    }

    std::string result;
    if (!elements.empty())
    {
        result = prefix;
        for (size_t i = 0; i < elements.size(); ++i)
        {
            if (i > 0)
            {
                result += FORWARD_SLASH;
            }
            result += elements[i];
        }
    }
    _impl->path = std::move(result);
    return *this;
}

bool Path::isAbsolute() const
{
    if (isEmpty())
    {
        throw PathException("Empty path is neither relative nor absolute");
    }
    return !getRoot().isEmpty();
}

bool Path::isRelative() const
{
    return !isAbsolute();
}

bool Path::isEmpty() const
{
    return _impl->path.empty();
}

Path& Path::Clear()
{
    _impl->path.clear();
    return *this;
}

bool operator==(const Path& lhs, const Path& rhs)
{
    return lhs._impl->path == rhs._impl->path;
}

bool operator!=(const Path& lhs, const Path& rhs)
{
    return !(lhs == rhs);
}

Path operator+(const Path& lhs, const Path& rhs)
{
    Path result(lhs);
    try
    {
        result.append(rhs);
    }
    catch (const PathException&)
    {
        return Path();
    }
    return result;
}

} // namespace filesystem
} // namespace ku_util
