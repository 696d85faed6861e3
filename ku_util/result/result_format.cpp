#include <ku_util/result/result_format.h>

#include <ku_util/strings/strings.h>

namespace ku_util
{
namespace result
{
namespace detail
{

ResultFormatter::ResultFormatter(ResultFormatFlags flags)
    : _flags(flags), _buffer(512, '\0'), _written(0)
{
}

bool ResultFormatter::notSet(ResultFormatFlags flag) const
{
    return (static_cast<uint32_t>(_flags) & static_cast<uint32_t>(flag)) == 0;
}

const std::string& ResultFormatter::toString(const Result& result)
{
    if (notSet(DisableCode))
    {
        strings::format(_buffer, _written, "Result code '%d '", result.getErrorCode());
    }
    if (notSet(DisableName))
    {
        strings::format(_buffer, _written, _written == 0 ? "Result: %s " : "(%s) ",
                        result.getErrorLabel());
    }
    if (notSet(DisableMessage))
    {
        strings::format(_buffer, _written, _written == 0 ? "Description: %s " : "- %s ",
                        result.getDescription());
    }
    if (notSet(DisableFile))
    {
        strings::format(_buffer, _written, "[File: %s] ", result.getFile());
    }
    if (notSet(DisableLine))
    {
        strings::format(_buffer, _written, "[Line: %d] ", result.getLine());
    }
    if (notSet(DisableFunction))
    {
        strings::format(_buffer, _written, "[Func: %s]", result.getFunction());
    }
    _buffer.resize(_written);
    return _buffer;
}

} // namespace detail

std::string toString(const Result& result, ResultFormatFlags flags, const char*)
{
    detail::ResultFormatter formatter(flags);
    return formatter.toString(result);
}

} // namespace result
} // namespace ku_util
