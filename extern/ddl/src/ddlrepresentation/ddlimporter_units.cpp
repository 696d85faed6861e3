// The units step of the importer: base units, prefixes and units, with the
// placeholders of units that a reference unit names before their definition.
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

namespace vexo_ddl
{

// Fills the description with base units, prefixes and units, in that order, because a unit names
// the other two in its reference units. Units are built and added one by one, so later ones find
// earlier ones. A reference to a unit not yet defined gets a placeholder in m_vecUnknownUnits;
// BuildSingleUnit turns it into the real unit when the definition comes, and ReportUndefinedUnits
// treats what is left at the end as errors. Outside a full check the first failure ends the step;
// in a full check the errors are collected and the last failure code is kept.
tResult cDDLImporter::BuildUnits()
{
    tResult oResult;
    cDOMElement* poUnits = BeginSectionStep("units", false, oResult);
    if (poUnits == nullptr)
    {
        if (oResult.IsFailed())
        {
            return oResult;
        }
        Warn("DDL does not contain the 'units' element.");
        return ERR_NOERROR;
    }

    // Handed over only when the kind has elements.
    tDDLBaseunitVec vecBaseunits(m_bSorted);
    const tResult oBaseunits = CollectEntities(*poUnits, "baseunit", &cDDLImporter::BuildSingleBaseunit,
                                               "The baseunit '%s' is specified more than once.", vecBaseunits);
    if (oBaseunits.IsFailed())
    {
        // The code is kept here so that a full check can go on to the prefixes and units and still
        // return a failure at the end.
        oResult = oBaseunits;
        if (!m_bFullCheck)
        {
            return oResult;
        }
    }
    if (!detail::ChildElements(*poUnits, "baseunit").empty())
    {
        // The base units have to be in place before the unit loop, since BuildSingleUnit looks up
        // each reference name among them first.
        m_poDDLDesc->RefBaseunits(vecBaseunits);
    }
    tDDLPrefixVec vecPrefixes(m_bSorted);
    const tResult oPrefixes = CollectEntities(*poUnits, "prefixes", &cDDLImporter::BuildSinglePrefix,
                                              "The prefix '%s' is specified more than once.", vecPrefixes);
    if (oPrefixes.IsFailed())
    {
        oResult = oPrefixes;
        if (!m_bFullCheck)
        {
            return oResult;
        }
    }
    if (!detail::ChildElements(*poUnits, "prefixes").empty())
    {
        m_poDDLDesc->RefPrefixes(vecPrefixes);
    }

    const vexo_util::cDOMElementRefList lstUnits = detail::ChildElements(*poUnits, "unit");
    if (!lstUnits.empty())
    {
        // The list starts out empty but carries the sort setting; the loop below then adds the
        // units singly instead of handing over a finished vector.
        m_poDDLDesc->CloneUnits(tDDLUnitVec(m_bSorted));
    }
    for (cDOMElement* poElement : lstUnits)
    {
        cDDLUnit* poUnit = nullptr;
        const tResult oStep = BuildSingleUnit(&poUnit, poElement);
        if (oStep.IsFailed())
        {
            oResult = oStep;
            if (!m_bFullCheck)
            {
                return oResult;
            }
            // In a full check a unit that could not be built is left out and the next element is
            // tried; poUnit is not used after a failed step.
            continue;
        }
        if (m_bBasicCheck && m_poDDLDesc->GetUnitByName(poUnit->GetName()) != nullptr &&
            Fail(oResult, ERR_RESOURCE_IN_USE,
                 cString::Format("The unit '%s' is specified more than once.", poUnit->GetName().GetPtr())))
        {
            // The unit is not yet part of the description at this point, so it has to be freed
            // here before leaving.
            delete poUnit;
            return oResult;
        }
        m_poDDLDesc->AddUnit(poUnit, -1);
    }

    // This has to wait until the whole list is read, because a placeholder may be filled by the
    // very last element. Its failure takes precedence over a code kept from the loop.
    const tResult oUndefined = ReportUndefinedUnits();
    return oUndefined.IsFailed() ? oUndefined : oResult;
}

// Works on the placeholders that BuildSingleUnit did not take out of the list. That includes a
// unit whose element exists but failed to build, because the placeholder is removed only after the
// element's own checks have passed. Outside a full check the first name ends the report; in a full
// check each name gets a message and a summary follows.
tResult cDDLImporter::ReportUndefinedUnits()
{
    if (m_vecUnknownUnits.empty())
    {
        return ERR_NOERROR;
    }
    for (const cDDLUnit* poUnit : m_vecUnknownUnits)
    {
        PushMessage(cString::Format("The unit '%s' was referenced but not specified.", poUnit->GetName().GetPtr()),
                    severity_error);
        if (!m_bFullCheck)
        {
            return ERR_UNKNOWN;
        }
    }
    PushMessage("There are unknown units in this description.", severity_error);
    return ERR_UNKNOWN;
}

// Reads three required attributes and creates the base unit only if none is missing. Each test
// calls Fail only when the attribute is absent, and Fail's return value decides whether to leave
// at once or to go on and report further missing attributes.
tResult cDDLImporter::BuildSingleBaseunit(cDDLBaseunit** ppoNewBaseunit, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewBaseunit, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();
    cString strName;
    cString strSymbol;
    cString strDescription;
    if (!CheckAttrib(mapAttributes, "name", strName) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'baseunit' tag."))
    {
        return oResult;
    }
    if (!CheckAttrib(mapAttributes, "symbol", strSymbol) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'symbol' is missing in 'baseunit' tag '%s'.",
                               "Attribute 'symbol' is missing in 'baseunit' tag.", strName)))
    {
        return oResult;
    }
    if (!CheckAttrib(mapAttributes, "description", strDescription) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'description' is missing in 'baseunit' tag '%s'.",
                               "Attribute 'description' is missing in 'baseunit' tag.", strName)))
    {
        return oResult;
    }
    // Reached with a failure when Fail let the checks go on. No object is created from incomplete
    // attributes, so a failed step leaves nothing to free.
    if (oResult.IsFailed())
    {
        return oResult;
    }
    *ppoNewBaseunit = new cDDLBaseunit(strName, strSymbol, strDescription, m_nCreationLevel);
    return ERR_NOERROR;
}

// Follows the same pattern as BuildSingleBaseunit, with a power in place of the description. The
// power is read as text and converted to a signed integer only when the object is created, so "-3"
// is stored as -3.
tResult cDDLImporter::BuildSinglePrefix(cDDLPrefix** ppoNewPrefix, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewPrefix, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();
    cString strName;
    cString strSymbol;
    cString strPower;
    if (!CheckAttrib(mapAttributes, "name", strName) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'prefix' tag."))
    {
        return oResult;
    }
    if (!CheckAttrib(mapAttributes, "symbol", strSymbol) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'symbol' is missing in 'prefix' tag '%s'.",
                               "Attribute 'symbol' is missing in 'prefix' tag.", strName)))
    {
        return oResult;
    }
    if (!CheckAttrib(mapAttributes, "power", strPower) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'power' is missing in 'prefix' tag '%s'.",
                               "Attribute 'power' is missing in 'prefix' tag.", strName)))
    {
        return oResult;
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    *ppoNewPrefix = new cDDLPrefix(strName, strSymbol, strPower.AsInt32(), m_nCreationLevel);
    return ERR_NOERROR;
}

// Builds a unit in three stages: read its own values, resolve its reference units, then create the
// unit or fill its placeholder. The caller receives the unit through ppoNewUnit only on success
// and then has to add or delete it.
tResult cDDLImporter::BuildSingleUnit(cDDLUnit** ppoNewUnit, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewUnit, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    cString strName;
    // An empty name counts as missing, because the name is the key under which placeholders are
    // found.
    if ((!CheckAttrib(poElement->GetAttributes(), "name", strName) || strName.IsEmpty()) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'unit' tag."))
    {
        return oResult;
    }
    // Numerator, denominator and offset come from child elements, not from attributes like the
    // name. The first two stay text; the offset is converted to a floating-point number at
    // creation.
    cString strNumerator;
    if (!detail::ChildText(*poElement, "numerator", strNumerator) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'numerator' is missing in 'unit' tag '%s'.",
                               "Attribute 'numerator' is missing in 'unit' tag.", strName)))
    {
        return oResult;
    }
    cString strDenominator;
    if (!detail::ChildText(*poElement, "denominator", strDenominator) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'denominator' is missing in 'unit' tag '%s'.",
                               "Attribute 'denominator' is missing in 'unit' tag.", strName)))
    {
        return oResult;
    }
    cString strOffset;
    if (!detail::ChildText(*poElement, "offset", strOffset) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT,
             detail::NamedText("Attribute 'offset' is missing in 'unit' tag '%s'.",
                               "Attribute 'offset' is missing in 'unit' tag.", strName)))
    {
        return oResult;
    }

    // These objects belong to this method until RefRefUnits hands them over, so each way out
    // before that has to delete them.
    tDDLRefUnitVec vecRefUnits;
    for (cDOMElement* poRefElement : detail::ChildElements(*poElement, "refUnit"))
    {
        const cDOMAttributes& mapAttributes = poRefElement->GetAttributes();
        cString strRefName;
        cString strPower;
        cString strPrefix;
        const tBool bHasName = CheckAttrib(mapAttributes, "name", strRefName);
        const tBool bHasPower = CheckAttrib(mapAttributes, "power", strPower);
        const tBool bHasPrefix = CheckAttrib(mapAttributes, "prefix", strPrefix);
        if (!bHasName || !bHasPower || !bHasPrefix)
        {
            // Freed before the messages because Fail may end the method. If it does not, the loop
            // goes on adding to the same list, which therefore has to be empty after this call.
            detail::delete_children(vecRefUnits);
            tBool bReturn = false;
            if (!bHasName)
            {
                bReturn = Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'refUnit' tag.");
            }
            // The attributes are reported in a fixed order, and as soon as one Fail asks to stop,
            // the remaining ones are not reported.
            if (!bReturn && !bHasPower)
            {
                bReturn = Fail(oResult, ERR_UNKNOWN_FORMAT,
                               detail::NamedText("Attribute 'power' is missing in 'refUnit' tag '%s'.",
                                                 "Attribute 'power' is missing in 'refUnit' tag.", strRefName));
            }
            if (!bReturn && !bHasPrefix)
            {
                bReturn = Fail(oResult, ERR_UNKNOWN_FORMAT,
                               detail::NamedText("Attribute 'prefix' is missing in 'refUnit' tag '%s'.",
                                                 "Attribute 'prefix' is missing in 'refUnit' tag.", strRefName));
            }
            if (bReturn)
            {
                return oResult;
            }
            continue;
        }
        // A prefix has to be known already; unlike units, prefixes get no placeholder.
        cDDLPrefix* poPrefix = FindPrefix(strPrefix);
        if (poPrefix == nullptr)
        {
            detail::delete_children(vecRefUnits);
            cString strMessage;
            // The message names whatever is known. The unit's name can be empty here when a full
            // check went on after the missing-name error.
            if (strRefName.IsNotEmpty() && strName.IsNotEmpty())
            {
                strMessage = cString::Format("RefUnit '%s' in unit '%s' references to unknown prefix '%s'",
                                             strRefName.GetPtr(), strName.GetPtr(), strPrefix.GetPtr());
            }
            else if (strName.IsNotEmpty())
            {
                strMessage = cString::Format("RefUnit in unit '%s' references to unknown prefix '%s'",
                                             strName.GetPtr(), strPrefix.GetPtr());
            }
            else
            {
                strMessage = cString::Format("RefUnit in unit references to unknown prefix '%s'", strPrefix.GetPtr());
            }
            if (Fail(oResult, ERR_NO_CLASS, strMessage))
            {
                return oResult;
            }
            continue;
        }
        // The order of the lookups settles name clashes: a base unit wins over a unit of the same
        // name, and a placeholder is used only if neither exists.
        IDDLUnit* poRefUnit = FindBaseunit(strRefName);
        if (poRefUnit == nullptr)
        {
            poRefUnit = FindUnit(strRefName);
        }
        if (poRefUnit == nullptr)
        {
            poRefUnit = m_vecUnknownUnits.Find(strRefName);
        }
        if (poRefUnit == nullptr)
        {
            // One placeholder serves all references to the same name, because the next lookup
            // finds it in the list. For example, if "speed" names "hour" before "hour" is defined,
            // both "speed" and a later "pace" point to the same object.
            cDDLUnit* poPlaceholder = new cDDLUnit(strRefName, "1", "1", 0.0, tDDLRefUnitVec(), 1);
            m_vecUnknownUnits.Insert(poPlaceholder, -1);
            poRefUnit = poPlaceholder;
        }
        vecRefUnits.push_back(new cDDLRefUnit(poRefUnit, strPower.AsInt32(), poPrefix));
    }
    // Last check for errors collected in the loop. Placeholders made on the way stay in
    // m_vecUnknownUnits, as other units may point to them.
    if (oResult.IsFailed())
    {
        detail::delete_children(vecRefUnits);
        return oResult;
    }

    cDDLUnit* poUnit = nullptr;
    cDDLUnit** itPlaceholder = m_vecUnknownUnits.FindIt(strName);
    if (itPlaceholder != m_vecUnknownUnits.end())
    {
        // Earlier references keep pointing at the placeholder: fill it.
        poUnit = *itPlaceholder;
        // Taken out of the list so that it is no longer reported as undefined; from here on the
        // caller is responsible for the object.
        m_vecUnknownUnits.erase(itPlaceholder);
        poUnit->Create(strName, strNumerator, strDenominator, strOffset.AsFloat64(), tDDLRefUnitVec(),
                       m_nCreationLevel);
    }
    else
    {
        poUnit = new cDDLUnit(strName, strNumerator, strDenominator, strOffset.AsFloat64(), tDDLRefUnitVec(),
                              m_nCreationLevel);
    }
    // Attached separately in both cases, since creation was given an empty list. A unit that names
    // itself ends up pointing to itself, as its own placeholder was made in the loop above.
    poUnit->RefRefUnits(vecRefUnits);
    *ppoNewUnit = poUnit;
    return ERR_NOERROR;
}

} // namespace vexo_ddl
