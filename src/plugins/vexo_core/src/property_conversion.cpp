#include <vexocore/property_conversion.h>

#include <vexocore/cached_macro_resolver.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/property_path.h>
#include <vexobase/propertyconvert.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <memory>
#include <string>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cFilename;
using vexo_util::cString;

// The unit named in the location of every failure.
constexpr const tChar* g_strUnit = "src/plugins/vexo_core/cached_macro_resolver";

tResult add_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return annotate_result(oResult, g_strUnit, nLine, strFunction, "");
}

/// Sets every entry in name order; the first failure ends it.
tResult set_properties(const tProperties& oProperties, base::ant::IProperties& oTarget)
{
    for (const auto& oEntry : oProperties)
    {
        const tResult oResult = set_property(cFilename(oEntry.first), oEntry.second, oTarget);
        if (oResult.IsFailed())
        {
            return add_location(oResult, __LINE__, "copy_and_resolve_properties");
        }
    }
    return ERR_NOERROR;
}

} // namespace

cFilename get_property_repository_url(model::IPropertySetModel& oSet)
{
    const std::shared_ptr<model::IModelRepository> pRepository = oSet.GetRepository().lock();
    if (!pRepository)
    {
        return cFilename();
    }
    return cFilename(pRepository->GetUrl().c_str());
}

tProperties convert_properties(model::IPropertySetModel& oSet)
{
    tProperties oProperties;
    oProperties.strSourceFile = get_property_repository_url(oSet);
    const auto pList = oSet.GetProperties();
    if (!pList)
    {
        return oProperties;
    }
    pList->ForEach(
        [&oProperties](std::shared_ptr<model::IPropertyModel>& pProperty) -> tResult
        {
            if (pProperty)
            {
                // emplace keeps an entry of that name: the first one wins.
                oProperties.mapProperties.emplace(
                    cString(pProperty->GetName().c_str()),
                    tPropertyValue{cString(pProperty->GetType().c_str()),
                                   cString(pProperty->GetValue().c_str())});
            }
            return ERR_NOERROR;
        });
    return oProperties;
}

cFilename make_path_absolute(cFilename strFile, const cFilename& strSourceFile)
{
    if (strFile.IsEmpty() || strFile.Find("://") != cString::InvalidPos)
    {
        return strFile;
    }
    return strFile.CreateAbsolutePath(strSourceFile.GetPath());
}

cString make_file_properties_absolute(const cString& strType, const cString& strValue,
                                      const cFilename& strSourceFile)
{
    if (strType == "cFilenameList")
    {
        vexo_util::cFilenameList lstFiles;
        base::ant::cFilenameListConversion::FromString(strValue, lstFiles);
        for (cFilename& strFile : lstFiles)
        {
            strFile = make_path_absolute(strFile, strSourceFile);
        }
        cString strJoined;
        base::ant::cFilenameListConversion::ToString(lstFiles, strJoined);
        return strJoined;
    }
    if (strType == "cFilename" || strType == "tFilename" || strType == "cFilepath")
    {
        return make_path_absolute(cFilename(strValue), strSourceFile);
    }
    return strValue;
}

tPropertyValue resolve_property_value(tPropertyValue sValue, const cFilename& strSourceFile,
                                      const cThisObjectMacroResolver& oResolver)
{
    oResolver.Resolve(sValue.strValue);
    sValue.strValue = cCachedMacroResolver::ResolveMacros(sValue.strValue.GetPtr());
    sValue.strValue = make_file_properties_absolute(sValue.strType, sValue.strValue, strSourceFile);
    return sValue;
}

tProperties resolve_properties(tProperties oProperties, const cThisObjectMacroResolver& oResolver)
{
    for (auto& oEntry : oProperties.mapProperties)
    {
        oEntry.second = resolve_property_value(oEntry.second, oProperties.strSourceFile, oResolver);
    }
    return oProperties;
}

tResult set_property(const cFilename& strName, const tPropertyValue& sValue,
                     base::ant::IProperties& oTarget)
{
    try
    {
        const std::pair<std::string, std::string> oParts =
            base::elasto::split_parents_and_leaf(strName.GetPtr());
        if (!oParts.first.empty())
        {
            const tResult oResult =
                base::elasto::create_property_tree(oTarget, oParts.first.c_str());
            if (oResult.IsFailed())
            {
                return add_location(oResult, __LINE__, "set_property");
            }
        }
    }
    catch (...)
    {
        return current_exception_to_result(g_strUnit, __LINE__, "set_property");
    }

    tResult oResult;
    try
    {
        const base::ant::cAnonymousProperty oProperty(strName.GetName(), sValue.strType,
                                                      sValue.strValue);
        oResult = oTarget.SetPropertyByPath(strName.GetPath().GetPtr(), oProperty);
    }
    catch (...)
    {
        oResult = current_exception_to_result(g_strUnit, __LINE__, "set_property");
    }
    if (oResult.IsFailed())
    {
        const cString strDescription = "Property could not be set: " + strName;
        return tResult(oResult, strDescription.GetPtr(), __LINE__, g_strUnit, "set_property");
    }
    return ERR_NOERROR;
}

tResult copy_and_resolve_properties(const tProperties& oProperties, base::ant::IProperties& oTarget,
                                    const cThisObjectMacroResolver& oResolver)
{
    try
    {
        const tProperties oResolved = resolve_properties(oProperties, oResolver);
        tResult oResult = set_properties(oResolved, oTarget);
        if (oResult.IsFailed())
        {
            return oResult;
        }

        // The target's own values that the set did not name: their macros
        // and relative file names are resolved as well.
        cRemainingPropertiesCollector oCollector(oResolved, cString());
        oTarget.Get(oCollector);
        tProperties oRemaining = oCollector.GetRemainingProperties();
        oRemaining.strSourceFile = oProperties.strSourceFile;
        oRemaining = resolve_properties(std::move(oRemaining), oResolver);
        return set_properties(oRemaining, oTarget);
    }
    catch (...)
    {
        return current_exception_to_result(g_strUnit, __LINE__, "copy_and_resolve_properties");
    }
}

tResult copy_and_resolve_properties(const tProperties& oProperties,
                                    base::ant::IConfiguration& oTarget,
                                    const cThisObjectMacroResolver& oResolver)
{
    base::ant::object_ptr<base::ant::IProperties> pProperties;
    try
    {
        const tResult oResult = oTarget.GetProperties(pProperties);
        if (oResult.IsFailed())
        {
            return add_location(oResult, __LINE__, "copy_and_resolve_properties");
        }
    }
    catch (...)
    {
        return current_exception_to_result(g_strUnit, __LINE__, "copy_and_resolve_properties");
    }
    if (!pProperties)
    {
        return tResult(ERR_POINTER, "The configuration has no property set", __LINE__, g_strUnit,
                       "copy_and_resolve_properties");
    }
    return copy_and_resolve_properties(oProperties, *pProperties, oResolver);
}

cRemainingPropertiesCollector::cRemainingPropertiesCollector(const tProperties& oConfigured,
                                                             const cString& strPrefix)
    : m_strPrefix(strPrefix), m_pConfigured(&oConfigured)
{
}

cRemainingPropertiesCollector::~cRemainingPropertiesCollector() = default;

tResult cRemainingPropertiesCollector::SetProperty(const base::ant::IProperty& oProperty)
{
    cString strName;
    oProperty.GetName(base::ant::vexo_string<cString>(&strName));
    const cString strFullName = m_strPrefix + strName;

    if (m_pConfigured->mapProperties.count(strFullName) == 0)
    {
        tPropertyValue sValue;
        if (const base::ant::IPropertyValue* pValue = oProperty.GetValue())
        {
            pValue->GetType(base::ant::vexo_string<cString>(&sValue.strType));
            pValue->ToString(base::ant::vexo_string<cString>(&sValue.strValue));
        }
        m_oRemaining.mapProperties[strFullName] = sValue;
    }

    if (oProperty.HasProperties())
    {
        base::ant::object_ptr<const base::ant::IProperties> pChildren;
        if (oProperty.GetProperties(pChildren).IsOk() && pChildren)
        {
            cRemainingPropertiesCollector oNested(*m_pConfigured, strFullName + "/");
            pChildren->Get(oNested);
            m_oRemaining.mapProperties.insert(oNested.m_oRemaining.mapProperties.begin(),
                                              oNested.m_oRemaining.mapProperties.end());
        }
    }
    return ERR_NOERROR;
}

tProperties& cRemainingPropertiesCollector::GetRemainingProperties()
{
    return m_oRemaining;
}

} // namespace ant
} // namespace services
} // namespace vexo
