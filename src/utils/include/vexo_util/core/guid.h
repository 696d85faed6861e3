// Random unique identifiers (UUID version 4) in their upper-case text form.
#ifndef VEXO_UTIL_CORE_GUID_H
#define VEXO_UTIL_CORE_GUID_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

class cGUID
{
public:
    cGUID() = delete;

    /**
     * Writes a new identifier into @p o_strGUID: 36 characters, upper-case
     * hexadecimal digits in groups of 8-4-4-4-12 separated by "-". Safe to
     * call from several threads at once.
     * @return ERR_POINTER when no identifier could be made (the string is
     *         then empty)
     */
    static tResult GenerateGUID(cString& o_strGUID);
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_GUID_H
