// The one failure that marks the end of a container's data.
#ifndef IFHD_END_OF_FILE_H
#define IFHD_END_OF_FILE_H

#include <stdexcept>

namespace ifhd
{
namespace exceptions
{

/// Thrown by every read or lookup that runs past the last chunk; the text
/// is "end of file".
class EndOfFile : public std::runtime_error
{
public:
    EndOfFile() : std::runtime_error("end of file") {}
};

} // namespace exceptions
} // namespace ifhd

#endif // IFHD_END_OF_FILE_H
