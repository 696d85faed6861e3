/*
 * Turns the exception being handled into a result by rethrowing it and sorting it by type.
 */
#include "exception_result.h"

#include <vexo_dava/exceptions.h>

#include <new>

namespace vexo
{
namespace services
{
namespace ant
{

tResult exception_to_result(const tChar* i_strFile, tInt32 i_nLine, const tChar* i_strFunction)
{
    try
    {
        // With no exception being handled, this bare rethrow would call std::terminate.
        throw;
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "Out of memory", i_nLine, i_strFile, i_strFunction);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(i_strFile, i_nLine, i_strFunction);
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
