// The text that the serializers put into their errors for a failed result
// of the DDL codec: its description, or its full text form when it has none.
#ifndef VEXO_FILE_CODEC_RESULT_TEXT_H
#define VEXO_FILE_CODEC_RESULT_TEXT_H

#include <ddl/ddl_codes.h>
#include <ku_util/result/result_format.h>

#include <string>

namespace vexo_file
{
namespace detail
{

inline std::string codecResultText(const ddl::Result& result)
{
    const char* description = result.getDescription();
    if (description && *description)
    {
        return description;
    }
    return ku_util::result::toString(result);
}

} // namespace detail
} // namespace vexo_file

#endif // VEXO_FILE_CODEC_RESULT_TEXT_H
