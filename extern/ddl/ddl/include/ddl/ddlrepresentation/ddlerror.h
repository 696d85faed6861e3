// The library's last DDL error: the compares, the importer wrapper and the
// codec factory record their failure here and return their own result.
//
// The record is per thread: each thread reads the error it caused, and the
// text handed out stays valid until that thread changes the record again.
#ifndef DDL_DDLREPRESENTATION_DDLERROR_H
#define DDL_DDLREPRESENTATION_DDLERROR_H

#include <ddl/ddl_codes.h>

#include <string>

namespace ddl
{

class DDLError
{
public:
    /// Stores result; replaces the text only when description is not empty.
    /// Always answers success.
    static Result setLastDDLError(Result result, const std::string& description);
    /// A copy of the stored result (success before the first call).
    static Result getLastDDLErrorCode();
    /// The stored text (empty before the first call).
    static const char* getLastDDLErrorDescription();

private:
    DDLError() = default;

    static thread_local DDLError s_last_error;

    std::string _description;
    Result _result;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLERROR_H
