// The exception that marks the end of a container's data.
#ifndef IFHD_EXCEPTIONS_H
#define IFHD_EXCEPTIONS_H

#include <stdexcept>

namespace ifhd
{
namespace exceptions
{

/// Thrown by every read or lookup that runs past the last chunk or the end
/// of the data area; the text is "end of file".
class EndOfFile : public std::runtime_error
{
public:
    EndOfFile() : std::runtime_error("end of file") {}
};

} // namespace exceptions
} // namespace ifhd

#endif // IFHD_EXCEPTIONS_H
