// The failure of a write that could not be completed: the text "write failed"
// and the system's error number of the failing call.
#ifndef UTILS5EXT_WRITE_ERROR_H
#define UTILS5EXT_WRITE_ERROR_H

#include <stdexcept>

namespace utils5ext
{

class WriteError : public std::runtime_error
{
public:
    /// Also leaves @p error_number in errno, for callers that read errno in
    /// their handler.
    explicit WriteError(int error_number);

    /// The error number of the failing write; EIO for a write that made no
    /// progress without reporting an error.
    int getErrorNumber() const noexcept;

private:
    int _error_number;
};

} // namespace utils5ext

#endif // UTILS5EXT_WRITE_ERROR_H
