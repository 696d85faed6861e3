// Described results of the library: the code's tag as label and a message
// as description, for callers that show why an operation failed.
#ifndef DDL_DDLREPRESENTATION_DDL_RESULT_H
#define DDL_DDLREPRESENTATION_DDL_RESULT_H

#include <ddl/ddl_codes.h>

#include <cstdint>
#include <string>

namespace ddl
{
namespace detail
{

/// The name of one of the library's codes ("ERR_NOT_FOUND"), "(unknown)"
/// for any other code.
const char* getCodeName(int32_t code);

/// result with description and source position; result itself when it is
/// success or description is empty.
Result describeResult(const Result& result, const std::string& description, int32_t line,
                      const char* file, const char* function);

/// ERR_FAILED described by text, for a failed allocation: never throws (a
/// bare ERR_FAILED when the description cannot be made either).
Result describeOutOfMemory(const char* text, int32_t line, const char* file,
                           const char* function) noexcept;

} // namespace detail
} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDL_RESULT_H
