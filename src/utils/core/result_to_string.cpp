/*
 * Builds one line of text from a result, appending the enabled parts in a fixed order: code, name,
 * description, file, line, function. The wording of the name and the description depends on
 * whether anything precedes them.
 */
#include <vexo_util/core/result_to_string.h>

namespace vexo_util
{
namespace
{

// The flags switch parts off, so a clear bit means enabled and a value of 0 prints everything.
tBool IsEnabled(tUInt32 i_nFlags, eResultFormatFlags i_eFlag)
{
    return (i_nFlags & static_cast<tUInt32>(i_eFlag)) == 0;
}

} // namespace

cString to_string(const cResult& i_oResult, eResultFormatFlags i_eFormatFlags, const tChar*)
{
    const tUInt32 nFlags = static_cast<tUInt32>(i_eFormatFlags);
    cString strResult;
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableErrorCode))
    {
        strResult = cString::Format("Result code '%d '", i_oResult.GetErrorCode().value);
    }
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableErrorString))
    {
        if (strResult.IsEmpty())
        {
            strResult = cString::Format("Result: %s ", i_oResult.GetErrorString());
        }
        else
        {
            strResult.Append(cString::Format("(%s) ", i_oResult.GetErrorString()));
        }
    }
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableErrorMessage))
    {
        // The label appears only when code and name are both off. With just description and line
        // enabled, a plain success gives "Description: No error occurred [Line: -1] ".
        if (strResult.IsEmpty())
        {
            strResult = cString::Format("Description: %s ", i_oResult.GetDescription());
        }
        else
        {
            strResult.Append(cString::Format("- %s ", i_oResult.GetDescription()));
        }
    }
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableFile))
    {
        // File, line and function are printed even when the result has no details; they then show
        // an empty text or -1.
        strResult.Append(cString::Format("[File: %s] ", i_oResult.GetFile()));
    }
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableLine))
    {
        strResult.Append(cString::Format("[Line: %d] ", i_oResult.GetLine()));
    }
    if (IsEnabled(nFlags, eResultFormatFlags::RFF_DisableFunction))
    {
        strResult.Append(cString::Format("[Func: %s]", i_oResult.GetFunction()));
    }
    return strResult;
}

} // namespace vexo_util
