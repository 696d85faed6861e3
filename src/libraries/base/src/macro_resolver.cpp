#include <vexobase/macro_resolver.h>

#include <vexobase/replace_macros.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <string>
#include <tuple>

namespace vexo
{
namespace base
{
namespace ant
{

using vexo_util::cString;

cVEXOMacroResolver::cVEXOMacroResolver() = default;

cVEXOMacroResolver::~cVEXOMacroResolver() = default;

tResult cVEXOMacroResolver::ResolveMacros(const tChar* strText, IString&& strResult)
{
    if (strText == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const std::string strResolved = joker::replace_macros(
            strText,
            [this](const std::string& strName)
            {
                const cString strValue = GetValue(cString(strName.c_str(), strName.size()));
                return std::make_tuple(std::string(strValue.GetPtr(), strValue.GetLength()), true);
            });
        return strResult.Set(strResolved.c_str());
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cVEXOMacroResolver::RegisterMacro(const tChar* strName, const tChar* strValue,
                                          tUInt32 ui32Flags)
{
    if (strName == nullptr || strValue == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        const cString strKey(strName);
        const cString strNewValue(strValue);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if ((ui32Flags & services::ant::IMacroResolver::MRF_Overwrite) == 0 &&
            m_mapRegistered.Has(strKey))
        {
            return ERR_RESOURCE_IN_USE;
        }
        m_mapRegistered.Set(strKey, strNewValue);
        return SetValue(strKey, strNewValue);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cVEXOMacroResolver::UnregisterMacro(const tChar* strName)
{
    if (strName == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        const cString strKey(strName);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_mapRegistered.Has(strKey))
        {
            m_mapRegistered.Delete(strKey);
            return SetValues(m_mapRegistered);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tVoid cVEXOMacroResolver::Clear()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_mapRegistered.Clear();
    // Copying an empty map allocates nothing, so nothing is thrown here.
    SetValues(m_mapRegistered);
}

} // namespace ant
} // namespace base
} // namespace vexo
