#include <ddl/ddlrepresentation/ddlerror.h>

#include <utility>

namespace ddl
{

thread_local DDLError DDLError::s_last_error;

Result DDLError::setLastDDLError(Result result, const std::string& description)
{
    s_last_error._result = std::move(result);
    if (!description.empty())
    {
        s_last_error._description = description;
    }
    return Result();
}

Result DDLError::getLastDDLErrorCode()
{
    return s_last_error._result;
}

const char* DDLError::getLastDDLErrorDescription()
{
    return s_last_error._description.c_str();
}

} // namespace ddl
