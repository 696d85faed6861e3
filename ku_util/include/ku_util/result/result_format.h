// One-line text form of a result:
//
//     Result code '-38 '(ERR_FAILED) - bad size [File: layout] [Line: 12] [Func: build]
//
// Each part can be left out by a flag; the layout is fixed otherwise.
#ifndef KU_UTIL_RESULT_RESULT_FORMAT_H
#define KU_UTIL_RESULT_RESULT_FORMAT_H

#include <ku_util/result.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace ku_util
{
namespace result
{

/// Bits that leave a part out of the text form; combine by OR.
enum ResultFormatFlags : uint32_t
{
    DisableNone = 0,
    DisableCode = 1,
    DisableName = 2,
    DisableMessage = 4,
    DisableFile = 8,
    DisableLine = 16,
    DisableFunction = 32
};

inline ResultFormatFlags operator|(ResultFormatFlags lhs, ResultFormatFlags rhs)
{
    return static_cast<ResultFormatFlags>(static_cast<uint32_t>(lhs) | static_cast<uint32_t>(rhs));
}

namespace detail
{

class ResultFormatter
{
public:
    explicit ResultFormatter(ResultFormatFlags flags);

    /// The finished text; the formatter is used for one result.
    const std::string& toString(const Result& result);
    /// True when flag is not among the formatter's flags.
    bool notSet(ResultFormatFlags flag) const;

private:
    ResultFormatFlags _flags;
    std::string _buffer;
    size_t _written;
};

} // namespace detail

/// format is not read: the layout is fixed.
std::string toString(const Result& result, ResultFormatFlags flags = DisableNone,
                     const char* format = nullptr);

} // namespace result
} // namespace ku_util

#endif // KU_UTIL_RESULT_RESULT_FORMAT_H
