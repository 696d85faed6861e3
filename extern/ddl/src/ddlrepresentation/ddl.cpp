/*
 * Compares description objects by name, for equality without regard to case, and offers small
 * helpers for an empty text and for array sizes.
 */
#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

tBool cDDL::IsEqual(const IDDL* poLHS, const IDDL* poRHS)
{
    if (poLHS == nullptr || poRHS == nullptr)
    {
        return false;
    }
    return poLHS->GetName().IsEqualNoCase(poRHS->GetName());
}

tBool cDDL::IsSorted(const IDDL* poLHS, const IDDL* poRHS)
{
    // Null sorts behind every object, and two nulls are not less than each other.
    if (poLHS == nullptr)
    {
        return false;
    }
    if (poRHS == nullptr)
    {
        return true;
    }
    return poLHS->GetName() < poRHS->GetName();
}

namespace detail
{

const cString& empty_text()
{
    // Never destroyed, so that names read during process exit stay valid.
    static const cString* const s_pEmpty = new cString();
    return *s_pEmpty;
}

tBool is_dynamic_array(tUInt32 ui32ArraySize, const cString& strArraySizeSource)
{
    // A source "4" is a fixed size, "count" a dynamic one.
    return ui32ArraySize == 0 || (strArraySizeSource.IsNotEmpty() && !strArraySizeSource.IsInteger());
}

} // namespace detail

} // namespace vexo_ddl
