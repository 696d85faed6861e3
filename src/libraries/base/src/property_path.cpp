#include <vexobase/property_path.h>

#include <vexobase/property_types.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <string_view>
#include <vector>

namespace vexo
{
namespace base
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace hollow
{

namespace
{

tResult get_child_property_object(const ant::IProperties& i_oProperties,
                                  const std::string& i_strPath,
                                  ant::IProperty& o_oDestination)
{
    const std::string::size_type nSeparator = i_strPath.find('/');
    if (nSeparator == std::string::npos)
    {
        return i_oProperties.GetProperty(i_strPath.c_str(), o_oDestination);
    }
    cPropertyVisitor oVisitor(o_oDestination, i_strPath.substr(nSeparator + 1));
    const std::string strLevel = i_strPath.substr(0, nSeparator);
    return i_oProperties.GetProperty(strLevel.c_str(), oVisitor);
}

} // namespace

tResult get_property_object_by_path(const ant::IProperties& i_oProperties,
                                    const tChar* i_strPath,
                                    ant::IProperty& o_oDestination)
{
    try
    {
        const tResult oResult = get_child_property_object(
            i_oProperties, std::string(i_strPath != nullptr ? i_strPath : ""), o_oDestination);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "get_property_object_by_path",
                                   "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "get_property_object_by_path");
    }
    return ERR_NOERROR;
}

cPropertyVisitor::cPropertyVisitor(ant::IProperty& o_oDestination, std::string&& i_strRest)
    : m_oDestination(o_oDestination), m_strRest(std::move(i_strRest))
{
}

tResult cPropertyVisitor::Set(const ant::IProperty& i_oProperty)
{
    try
    {
        dava::ant::object_ptr<const ant::IProperties> pProperties;
        tResult oResult = i_oProperty.GetProperties(pProperties);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
        }
        if (!pProperties)
        {
            return tResult(ERR_POINTER, "property has no sub-property container", __LINE__,
                           __FILE__, "Set");
        }
        oResult = get_child_property_object(*pProperties, m_strRest, m_oDestination);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Set");
    }
    return ERR_NOERROR;
}

} // namespace hollow

namespace elasto
{

std::pair<std::string, std::string> split_parents_and_leaf(const tChar* i_strPath)
{
    const std::string strPath(i_strPath != nullptr ? i_strPath : "");
    const std::string::size_type nSeparator = strPath.find_last_of("/\\");
    if (nSeparator == std::string::npos)
    {
        return {std::string(), strPath};
    }
    return {strPath.substr(0, nSeparator), strPath.substr(nSeparator + 1)};
}

tResult create_property_tree(ant::IProperties& io_oProperties, const tChar* i_strPath)
{
    try
    {
        std::vector<std::string> oLevels;
        const std::string_view strPath(i_strPath != nullptr ? i_strPath : "");
        std::string_view::size_type nStart = 0;
        while (nStart <= strPath.size())
        {
            std::string_view::size_type nEnd = strPath.find_first_of("/\\", nStart);
            if (nEnd == std::string_view::npos)
            {
                nEnd = strPath.size();
            }
            if (nEnd > nStart)
            {
                oLevels.emplace_back(strPath.substr(nStart, nEnd - nStart));
            }
            nStart = nEnd + 1;
        }

        // Every level is one more recursion wherever the tree is walked.
        if (oLevels.size() > g_nMaxPathLevels)
        {
            return tResult(ERR_INVALID_ARG, "the path has too many levels", __LINE__, __FILE__,
                           "create_property_tree");
        }

        // The levels that exist already; each is read into a copy.
        tSize nExisting = 0;
        dava::ant::object_ptr<ant::IProperties> pCurrent;
        ant::IProperties* pProperties = &io_oProperties;
        for (; nExisting < oLevels.size(); ++nExisting)
        {
            ant::property<vexo_util::cString> oLevel;
            if (pProperties->GetProperty(oLevels[nExisting].c_str(), oLevel).IsFailed())
            {
                break;
            }
            dava::ant::object_ptr<ant::IProperties> pNext;
            const tResult oResult = oLevel.GetProperties(pNext);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "create_property_tree", "");
            }
            if (!pNext)
            {
                return tResult(ERR_POINTER, "property has no sub-property container", __LINE__,
                               __FILE__, "create_property_tree");
            }
            // The copy dies with oLevel; the container lives on in pCurrent.
            pCurrent = pNext;
            pProperties = pCurrent.Get();
        }

        std::string strPrefix;
        for (tSize nLevel = 0; nLevel < nExisting; ++nLevel)
        {
            strPrefix += oLevels[nLevel];
            strPrefix += '/';
        }
        for (tSize nLevel = nExisting; nLevel < oLevels.size(); ++nLevel)
        {
            strPrefix += oLevels[nLevel];
            const tResult oResult = catwo::set_property_by_path(
                io_oProperties, strPrefix.c_str(), tree_node_property_type());
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "create_property_tree", "");
            }
            strPrefix += '/';
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "create_property_tree");
    }
    return ERR_NOERROR;
}

} // namespace elasto
} // namespace base
} // namespace vexo
