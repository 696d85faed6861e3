/*
 * Builds the set of services for a session and the sessions it includes, and refuses includes that
 * disagree. get_merged_services works recursively: it reads a record's own services, merges each
 * include first, and folds those results into one collection. When two includes bring a service of
 * the same name, the check functions compare class id, runlevel and properties and throw a tResult
 * on the first mismatch. The record's own services take precedence, and their properties also
 * settle property conflicts between includes. Failures leave as thrown tResult values, so callers
 * have to catch them.
 */
#include <vexocore/system_loader.h>

#include "element_context.h"

#include <vexo_dava/exceptions.h>

#include <set>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using vexo_util::cString;
using model::cSessionContainer;

constexpr const tChar* g_strUnit = "src/plugins/vexo_core/systemloader";

tResult add_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strUnit, nLine, strFunction, "");
}

/// The service's value of @p strName; the empty value when it has none.
tPropertyValue value_of(const tService& oService, const cString& strName)
{
    const tProperties::tMap& mapProperties = oService.oServiceProperties.oProperties.mapProperties;
    const auto itValue = mapProperties.find(strName);
    // A missing name gives a default-built value rather than an error, which lets check_properties
    // compare a property that only one side has.
    return itValue != mapProperties.end() ? itValue->second : tPropertyValue();
}

/// The own services of @p sRecord's system file, in document order.
cServices get_own_services(const cSessionContainer::tSessionSystem& sRecord)
{
    cServices oServices;
    if (!sRecord.m_pSystemModel)
    {
        // Without a system model the record adds no services of its own, but get_merged_services
        // still merges its includes.
        return oServices;
    }
    const tResult oResult = sRecord.m_pSystemModel->GetServices()->ForEach(
        [&](std::shared_ptr<model::IServiceModel>& pService) -> tResult
        {
            tService oService;
            oService.strName = pService->GetObjectid().c_str();
            oService.strClassId = pService->GetClassid().c_str();
            oService.ui8RunLevel = runlevel_from_name(pService->GetRunlevel().c_str());
            // A service without a property set keeps empty properties.
            if (const std::shared_ptr<model::IPropertySetModel> pSet = pService->GetBaseProperties())
            {
                oService.oServiceProperties.oProperties = convert_properties(*pSet);
            }
            // Each service remembers the files it came from, since after merging the collection no
            // longer shows which record supplied it. The system file is what a conflict's error
            // context names.
            oService.oServiceProperties.oSessionFile = sRecord.m_oSessionFile;
            oService.oServiceProperties.oSystemFile = sRecord.m_oSystemFile;
            // Insert ignores a name that is already there, so of two services with the same id in
            // one system file the first counts.
            oServices.insert(oService);
            return ERR_NOERROR;
        });
    if (oResult.IsFailed())
    {
        throw add_location(oResult, __LINE__, "get_merged_services");
    }
    return oServices;
}

} // namespace

// Linear search by name that keeps the insertion order of the collection; gives end() when no
// service matches.
cServices::iterator cServices::find(const cString& strName)
{
    iterator itService = begin();
    while (itService != end() && !(itService->strName == strName))
    {
        ++itService;
    }
    return itService;
}

cServices::const_iterator cServices::find(const cString& strName) const
{
    // Casting const away is harmless here because the other find only walks the elements and
    // changes none.
    return const_cast<cServices*>(this)->find(strName);
}

// Keeps names unique: an existing service is never overwritten. The flag tells whether oService
// was added, and the iterator points to the new element or to the one already holding the name.
std::pair<cServices::iterator, bool> cServices::insert(const tService& oService)
{
    const iterator itExisting = find(oService.strName);
    if (itExisting != end())
    {
        return {itExisting, false};
    }
    push_back(oService);
    return {end() - 1, true};
}

// The type counts as well as the text, so "1" under two different types is unequal.
bool operator==(const tPropertyValue& oLeft, const tPropertyValue& oRight)
{
    return oLeft.strType == oRight.strType && oLeft.strValue == oRight.strValue;
}

bool operator!=(const tPropertyValue& oLeft, const tPropertyValue& oRight)
{
    return !(oLeft == oRight);
}

// The position in the name table is the level: "shutdown" gives 0, "session" 2 and "running" 5. An
// unknown or empty name also gives 0, the same as "shutdown".
tUInt8 runlevel_from_name(const cString& strName)
{
    static const tChar* const s_aNames[] = {"shutdown",       "system",      "session",
                                            "streaminggraph", "filtergraph", "running"};
    for (tUInt8 ui8Level = 0; ui8Level < 6; ++ui8Level)
    {
        if (strName == s_aNames[ui8Level])
        {
            return ui8Level;
        }
    }
    return 0;
}

tVoid check_class_id(const tService& oMerged, const tService& oColliding)
{
    if (!(oMerged.strClassId == oColliding.strClassId))
    {
        throw tResult(ERR_OUT_OF_SYNC,
                      cString::Format("The class ids for service '%s' do not match: '%s' != '%s'",
                                      oMerged.strName, oMerged.strClassId, oColliding.strClassId)
                          .GetPtr(),
                      __LINE__, g_strUnit, "check_class_id");
    }
}

tVoid check_runlevel(const tService& oMerged, const tService& oColliding)
{
    if (oMerged.ui8RunLevel != oColliding.ui8RunLevel)
    {
        throw tResult(ERR_OUT_OF_SYNC,
                      cString::Format("The runlevel specification for service '%s' do not match: "
                                      "'%u' != '%u'",
                                      oMerged.strName, static_cast<tUInt32>(oMerged.ui8RunLevel),
                                      static_cast<tUInt32>(oColliding.ui8RunLevel))
                          .GetPtr(),
                      __LINE__, g_strUnit, "check_runlevel");
    }
}

// Compares the union of both property sets, so a property present on one side only is checked too,
// against a default-built value. With x=1 on one side and x=2 on the other this throws, unless the
// including record's own service sets x.
tVoid check_properties(const tService& oMerged, const tService& oColliding,
                       const tProperties& oOverrides,
                       const cSessionContainer::tSessionSystem& sIncluding,
                       const cSessionContainer::tSessionSystem& sIncluded)
{
    std::set<cString> setNames;
    for (const auto& oEntry : oMerged.oServiceProperties.oProperties)
    {
        setNames.insert(oEntry.first);
    }
    for (const auto& oEntry : oColliding.oServiceProperties.oProperties)
    {
        setNames.insert(oEntry.first);
    }
    for (const cString& strName : setNames)
    {
        // The name alone decides: a property set in the including system file replaces both
        // values, so their difference no longer matters.
        if (oOverrides.mapProperties.count(strName) != 0)
        {
            continue;
        }
        const tPropertyValue oLeft = value_of(oMerged, strName);
        const tPropertyValue oRight = value_of(oColliding, strName);
        if (oLeft != oRight)
        {
            throw tResult(
                ERR_INVALID_STATE,
                cString::Format(
                    "The property '%s' for service '%s' (%s) has conflicting values in\n\t%s\nfrom"
                    "\n\t%s\nvalues:\n\t'%s'\n!=\n\t'%s'\nTo resolve this conflict, set the "
                    "property in the system file\n\t%s\nfrom parent session\n\t%s",
                    strName, oColliding.strName, oColliding.strClassId, sIncluded.m_oSystemFile,
                    sIncluded.m_oSessionFile, oLeft.strValue, oRight.strValue,
                    sIncluding.m_oSystemFile, sIncluding.m_oSessionFile)
                    .GetPtr(),
                __LINE__, g_strUnit, "check_properties");
        }
    }
}

// Example: the record owns A, the first include has A and B, the second has B and C. The two Bs
// are checked against each other and the first is kept; the result is A (own), B, C in that order.
cServices get_merged_services(const cSessionContainer::tSessionSystem& sRecord)
{
    cServices oMerged = get_own_services(sRecord);

    cServices oIncluded;
    for (const std::unique_ptr<cSessionContainer::tSessionSystem>& pInclude : sRecord.m_lstIncludes)
    {
        const cServices oServices = get_merged_services(*pInclude);
        for (const tService& oService : oServices)
        {
            // Includes are gathered apart from oMerged, so that an included service is compared
            // with other included ones and not with the record's own.
            const auto oInsert = oIncluded.insert(oService);
            if (oInsert.second)
            {
                continue;
            }
            const tService& oExisting = *oInsert.first;
            const auto itOwn = oMerged.find(oService.strName);
            // An own service of the same name supplies the overrides; without one the set is empty
            // and each differing property is a conflict. Overrides excuse properties only: class
            // id and runlevel still have to match.
            const tProperties oOverrides =
                itOwn != oMerged.end() ? itOwn->oServiceProperties.oProperties : tProperties();
            // A conflict names the file of the later of the two services.
            const tResult oChecked = detail::in_context(
                [&oService]
                {
                    return detail::in_file("system file",
                                           oService.oServiceProperties.oSystemFile.GetPtr(),
                                           detail::named("service", oService.strName.GetPtr()));
                },
                [&]() -> tResult
                {
                    // The checks report a mismatch by throwing, so reaching the return means that
                    // all three passed.
                    check_class_id(oExisting, oService);
                    check_runlevel(oExisting, oService);
                    check_properties(oExisting, oService, oOverrides, sRecord, *pInclude);
                    return ERR_NOERROR;
                },
                __LINE__, "get_merged_services", g_strUnit);
            if (oChecked.IsFailed())
            {
                throw oChecked;
            }
        }
    }

    // The record's own services win over included ones of the same name.
    for (const tService& oService : oIncluded)
    {
        oMerged.insert(oService);
    }
    return oMerged;
}

} // namespace ant
} // namespace services
} // namespace vexo
