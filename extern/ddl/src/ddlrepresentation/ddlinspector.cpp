// The inspector's whole check and the checks of header, units, prefixes,
// data types, enums and streams. The struct checks are in
// ddlinspector_structs.cpp.
#include <vexo_ddl/ddlrepresentation/ddlinspector.h>

#include "ddlinspector_helpers.h"

#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlversion.h>

#include <vexo_util/core/datetime.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vexo_ddl
{

namespace
{

// Checks a description by visiting its parts and collects messages in m_lstSuggestions. VisitDDL
// sets the order: the header comes first because its version decides which features are allowed,
// then base units, prefixes, units, data types, enums, structs and streams. The visits record
// accepted names in member lists, and later visits search these lists for duplicates and unknown
// references, so the order matters. A failed part does not stop the run; VisitDDL goes on and
// returns the last failure. Some findings are only recorded as messages and do not change the
// result.
constexpr tSize s_nNotFound = cStringList::InvalidPos;

tBool Contains(const cStringList& lstNames, const cString& strName)
{
    return lstNames.Find(strName) != s_nNotFound;
}

/// Whether an enum value lies outside the range of the enum's data type.
tBool IsOutOfRange(const cString& strValue, const cString& strType)
{
    // Text that is empty or not a number counts as out of range for each type, so the conversions
    // below see only numeric text.
    if (strValue.IsEmpty() || (!strValue.IsInteger() && !strValue.IsFloat()))
    {
        return true;
    }
    // The sign is taken from the text so that the unsigned test does not depend on how a negative
    // number is converted. Even "-0" is therefore outside an unsigned type.
    const tBool bNegative = strValue.GetAt(0) == '-';
    // A value beyond the 64-bit range is outside every integer type's.
    auto fnSigned = [&strValue](tInt64 nMin, tInt64 nMax)
    {
        try
        {
            const tInt64 nValue = strValue.AsInt64();
            return nValue > nMax || nValue < nMin;
        }
        catch (const std::out_of_range&)
        {
            return true;
        }
    };
    auto fnUnsigned = [&strValue, bNegative](tUInt64 nMax)
    {
        try
        {
            return bNegative || strValue.AsUInt64() > nMax;
        }
        catch (const std::out_of_range&)
        {
            return true;
        }
    };
    // Compared as text, so only "0" and "1" pass; "01" is rejected although its value is 1.
    if (strType == "tBool")
    {
        return strValue != "0" && strValue != "1";
    }
    // With a maximum of 255, "255" passes, while "256" and "-1" are out of range.
    if (strType == "tUInt8")
    {
        return fnUnsigned(std::numeric_limits<tUInt8>::max());
    }
    // Both types use the signed 8-bit range: "-128" and "127" pass, "128" does not.
    if (strType == "tInt8" || strType == "tChar")
    {
        return fnSigned(std::numeric_limits<tInt8>::min(), std::numeric_limits<tInt8>::max());
    }
    if (strType == "tInt16")
    {
        return fnSigned(std::numeric_limits<tInt16>::min(), std::numeric_limits<tInt16>::max());
    }
    if (strType == "tUInt16")
    {
        return fnUnsigned(std::numeric_limits<tUInt16>::max());
    }
    if (strType == "tInt32")
    {
        return fnSigned(std::numeric_limits<tInt32>::min(), std::numeric_limits<tInt32>::max());
    }
    if (strType == "tUInt32")
    {
        return fnUnsigned(std::numeric_limits<tUInt32>::max());
    }
    // No converted value can lie beyond these limits, so here only the exception from the
    // conversion reports a value as out of range.
    if (strType == "tInt64")
    {
        return fnSigned(std::numeric_limits<tInt64>::min(), std::numeric_limits<tInt64>::max());
    }
    if (strType == "tUInt64")
    {
        return fnUnsigned(std::numeric_limits<tUInt64>::max());
    }
    // Any other type name, such as tFloat64 or a type defined in the description, has no range
    // here; its values only had to be numeric.
    return false;
}

} // namespace

namespace detail
{

cString version_text(tFloat64 fVersion)
{
    // The %g format drops trailing zeros, so 4.0 becomes "4" and 1.01 stays "1.01".
    return cString::FromType(fVersion, "%g");
}

} // namespace detail

// No description is set until VisitDDL runs. Until then a struct visit returns ERR_POINTER and the
// position queries return 0.
cDDLInspector::cDDLInspector(tBool bAutoCorrect)
    : m_pDDLDesc(nullptr), m_bAutoCorrect(bAutoCorrect), m_fVersion(0), m_bDynamicArray(false)
{
    InitNewCheck();
}

cDDLInspector::~cDDLInspector() = default;

// Called by the constructor and at the start of VisitDDL. It drops the messages of the previous
// run and sets the version back to 0, which counts as older than 1.02 until a header is visited.
// The auto-correct setting is kept.
tVoid cDDLInspector::InitNewCheck()
{
    m_lstStructNames.Clear();
    m_lstDataTypeNames.Clear();
    m_lstEnumNames.Clear();
    m_lstBaseunitNames.Clear();
    m_lstStreamNames.Clear();
    m_lstPrefixNames.Clear();
    m_fVersion = 0;
    m_bDynamicArray = false;
    m_lstSuggestions.clear();
}

// Stores a message only if it has text and one of the three known severities; otherwise nothing is
// added and an error code is returned. The checks ignore that code, since they pass fixed
// severities and non-empty text.
tResult cDDLInspector::AddSuggestion(const cString& strMessage, eImporterMsgSeverity eSeverity)
{
    if (strMessage.IsEmpty())
    {
        return ERR_EMPTY;
    }
    if (eSeverity != severity_info && eSeverity != severity_warning && eSeverity != severity_error)
    {
        return ERR_INVALID_ARG;
    }
    m_lstSuggestions.push_back(sImporterMsg{strMessage, eSeverity});
    return ERR_NOERROR;
}

cString cDDLInspector::GetLastErrorDesc() const
{
    // Searched from the back to find the newest error. Warnings and infos are passed over, so the
    // result can be empty although VisitDDL failed, for instance when dynamic arrays were the only
    // finding.
    for (auto itMessage = m_lstSuggestions.rbegin(); itMessage != m_lstSuggestions.rend(); ++itMessage)
    {
        if (itMessage->eSeverity == severity_error)
        {
            return itMessage->strMessage;
        }
    }
    return cString();
}

// Records the error and hands the code back, so that a check can report and leave in one
// statement.
tResult cDDLInspector::Fail(const cString& strMessage, const tResult& oCode)
{
    AddSuggestion(strMessage, severity_error);
    return oCode;
}

tVoid cDDLInspector::Warn(const cString& strMessage)
{
    AddSuggestion(strMessage, severity_warning);
}

tVoid cDDLInspector::Inform(const cString& strMessage)
{
    AddSuggestion(strMessage, severity_info);
}

// Runs the whole check. Messages of an earlier run are dropped even if the description is null,
// because the reset comes before that test.
tResult cDDLInspector::VisitDDL(cDDLDescription* poDescription)
{
    InitNewCheck();
    if (poDescription == nullptr)
    {
        return ERR_POINTER;
    }
    m_pDDLDesc = poDescription;

    cDDLHeader* poHeader = poDescription->GetHeader();
    // The cast selects the header overload for a null pointer, which records the missing header.
    // The version then stays 0, so dynamic arrays as well as names and types in streams are
    // refused later on.
    tResult oResult = poHeader != nullptr ? poHeader->Accept(this) : Visit(static_cast<cDDLHeader*>(nullptr));
    // Visits each object, skips null entries and goes on after a failure. A later failure replaces
    // an earlier code, so the messages, not the result, give the full picture.
    auto fnCheckAll = [this, &oResult](auto& vecObjects)
    {
        for (auto* poObject : vecObjects)
        {
            if (poObject == nullptr)
            {
                continue;
            }
            const tResult oCheck = poObject->Accept(this);
            if (oCheck.IsFailed())
            {
                oResult = oCheck;
            }
        }
    };
    // The order follows the references: units need base units and prefixes, data types need units,
    // and enums need data types. Visiting them in another order would report existing names as not
    // found.
    tDDLBaseunitVec vecBaseunits = poDescription->GetBaseunits();
    fnCheckAll(vecBaseunits);
    tDDLPrefixVec vecPrefixes = poDescription->GetPrefixes();
    fnCheckAll(vecPrefixes);
    fnCheckAll(poDescription->GetUnits());
    fnCheckAll(poDescription->GetDatatypes());
    fnCheckAll(poDescription->GetEnums());

    m_lstStructNames.Clear();
    tBool bHasDynamicArrays = false;
    for (cDDLComplex* poStruct : poDescription->GetStructs())
    {
        if (poStruct == nullptr)
        {
            continue;
        }
        // Duplicate struct names are looked for here and not in the struct visit, because that
        // visit runs again whenever a struct is nested in another or queried by name. A duplicate
        // is still visited, so its other errors show up too.
        if (Contains(m_lstStructNames, poStruct->GetName()))
        {
            oResult = Fail(cString::Format("The Name '%s' is duplicate", poStruct->GetName().GetPtr()),
                           ERR_INVALID_ARG);
        }
        else
        {
            m_lstStructNames.Append(poStruct->GetName());
        }
        // Reset for each struct, because the layout walk sets the flag at a dynamic element and
        // then complains about non-dynamic elements that follow. Without the reset, one struct's
        // dynamic array would affect the next struct.
        m_bDynamicArray = false;
        const tResult oCheck = poStruct->Accept(this);
        if (oCheck.IsFailed())
        {
            oResult = oCheck;
        }
        // Collects the flag over all structs before the next round resets it.
        bHasDynamicArrays = bHasDynamicArrays || m_bDynamicArray;
    }

    // The check changes the description here: the header's change date becomes today on each run,
    // whether or not checks failed and also without auto-correct.
    if (poHeader != nullptr)
    {
        tDate sToday = {};
        vexo_util::cDate::GetCurrentDate().Get(&sToday);
        poHeader->SetDateChange(sToday);
    }

    fnCheckAll(poDescription->GetStreams());

    // Although the message is only a warning, the result becomes a failure and replaces any
    // earlier code. A description with dynamic arrays thus does not return ERR_NOERROR even if its
    // version allows them.
    if (bHasDynamicArrays)
    {
        Warn("Dynamic Arrays detected. (Performance is not good).");
        oResult = ERR_INVALID_ARG;
    }
    return oResult;
}

tResult cDDLInspector::Visit(cDDLHeader* poHeader)
{
    if (poHeader == nullptr)
    {
        return Fail("DDL does not contain a header.", ERR_POINTER);
    }
    // Stored before the test, so the later checks also compare against a version that is reported
    // as unknown.
    m_fVersion = poHeader->GetLanguageVersion();
    if (!cDDLVersionHelper::IsKnownVersionFloat(m_fVersion))
    {
        return Fail(cString::Format("The version %2.1f is an unknown DDL version.", m_fVersion), ERR_INVALID_ARG);
    }
    return ERR_NOERROR;
}

// The first base unit with a name is recorded; a second one with that name fails and leaves the
// list as it is.
tResult cDDLInspector::Visit(cDDLBaseunit* poBaseunit)
{
    if (poBaseunit == nullptr)
    {
        return ERR_POINTER;
    }
    if (Contains(m_lstBaseunitNames, poBaseunit->GetName()))
    {
        return Fail(cString::Format("Duplicate identifier (Baseunit Type) '%s'.", poBaseunit->GetName().GetPtr()),
                    ERR_INVALID_ARG);
    }
    m_lstBaseunitNames.Append(poBaseunit->GetName());
    return ERR_NOERROR;
}

// Works like the base unit visit, with its own list, so a prefix and a base unit may share a name.
tResult cDDLInspector::Visit(cDDLPrefix* poPrefix)
{
    if (poPrefix == nullptr)
    {
        return ERR_POINTER;
    }
    if (Contains(m_lstPrefixNames, poPrefix->GetName()))
    {
        return Fail(cString::Format("Duplicate identifier (Prefix Type) '%s'.", poPrefix->GetName().GetPtr()),
                    ERR_INVALID_ARG);
    }
    m_lstPrefixNames.Append(poPrefix->GetName());
    return ERR_NOERROR;
}

// Stops at the first reference unit that fails. The denominator is compared as text, so "0" draws
// the warning but "0.0" does not.
tResult cDDLInspector::Visit(cDDLUnit* poUnit)
{
    if (poUnit == nullptr)
    {
        return ERR_POINTER;
    }
    if (poUnit->GetDenominator() == "0")
    {
        Warn(cString::Format("Unit '%s' with denominator '0' is not defined.", poUnit->GetName().GetPtr()));
    }
    for (cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
    {
        if (poRefUnit == nullptr)
        {
            continue;
        }
        const tResult oResult = poRefUnit->Accept(this);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    // A unit that failed above does not get here. A unit that passes can be named by the units and
    // data types visited after it.
    m_lstUnitNames.Append(poUnit->GetName());
    return ERR_NOERROR;
}

// Relies on the lists filled by the earlier visits. The unit name may be that of a base unit or of
// a unit.
tResult cDDLInspector::Visit(cDDLRefUnit* poRefUnit)
{
    if (poRefUnit == nullptr)
    {
        return ERR_POINTER;
    }
    const cString& strUnit = poRefUnit->GetName();
    if (!Contains(m_lstBaseunitNames, strUnit) && !Contains(m_lstUnitNames, strUnit))
    {
        return Fail(cString::Format("(Base-)Unit '%s' not found.", strUnit.GetPtr()), ERR_INVALID_HANDLE);
    }
    // There is no exception for an empty prefix: it too has to be in the list. The unit of a data
    // type, in contrast, may be left empty.
    const cString strPrefix = poRefUnit->GetPrefix();
    if (!Contains(m_lstPrefixNames, strPrefix))
    {
        return Fail(cString::Format("Prefix '%s' not found.", strPrefix.GetPtr()), ERR_INVALID_HANDLE);
    }
    return ERR_NOERROR;
}

tResult cDDLInspector::Visit(cDDLDataType* poDataType)
{
    if (poDataType == nullptr)
    {
        return ERR_POINTER;
    }
    const cString& strName = poDataType->GetName();
    // Dynamic types are allowed from language version 1.02 on; a missing header leaves the version
    // at 0 and so refuses them.
    if (poDataType->IsDynamic() && m_fVersion < 1.02)
    {
        return Fail(cString::Format("Datatype '%s' is a dynamic array and therefore not supported.", strName.GetPtr()),
                    ERR_INVALID_ARG);
    }
    if (Contains(m_lstStructNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Complex_Datatype) '%s'.", strName.GetPtr()),
                    ERR_INVALID_ARG);
    }
    if (Contains(m_lstEnumNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Enum Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    if (Contains(m_lstDataTypeNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Data Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    const cString& strUnit = poDataType->GetUnit();
    if (strUnit.IsNotEmpty() && !Contains(m_lstBaseunitNames, strUnit) && !Contains(m_lstUnitNames, strUnit))
    {
        return Fail(cString::Format("(Base-)Unit '%s' not found.", strUnit.GetPtr()), ERR_INVALID_HANDLE);
    }
    // Recorded only after all tests have passed. An enum based on a rejected data type therefore
    // reports its type as not found.
    m_lstDataTypeNames.Append(strName);
    return ERR_NOERROR;
}

// Looks at the values first, where findings are warnings, and then at the name, the type and the
// ranges, where a finding ends the visit. The warnings are thus recorded even if the enum's name
// is refused.
tResult cDDLInspector::Visit(cDDLEnum* poEnum)
{
    if (poEnum == nullptr)
    {
        return ERR_POINTER;
    }
    const cString& strName = poEnum->GetName();
    const tEnumNameValueVec& vecValues = poEnum->GetValues();
    for (auto itPair = vecValues.begin(); itPair != vecValues.end(); ++itPair)
    {
        // Searches only the elements before the current one; reaching itPair means the name is
        // new. With RED, GREEN, RED the warning comes at the third element, which finds the first.
        if (std::find_if(vecValues.begin(), itPair, tEnumName(itPair->first)) != itPair)
        {
            Warn(cString::Format("Duplicate identifier (Enum Element Type) '%s'.", itPair->first.GetPtr()));
        }
        if (Contains(m_lstEnumValues, itPair->second))
        {
            Warn(cString::Format("Duplicate Element value (Enum Element Value) '%s' '%s'.", itPair->first.GetPtr(),
                                 itPair->second.GetPtr()));
        }
        else
        {
            m_lstEnumValues.Append(itPair->second);
        }
    }
    if (Contains(m_lstDataTypeNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Data Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    if (Contains(m_lstStructNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Complex_Datatype) '%s'.", strName.GetPtr()),
                    ERR_INVALID_ARG);
    }
    if (Contains(m_lstEnumNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Enum Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    // Recorded before the type and range tests, so an enum that fails those still blocks its name
    // for later enums and structs.
    m_lstEnumNames.Append(strName);
    if (vecValues.empty())
    {
        Warn(cString::Format("No elements defined in enum '%s'.", strName.GetPtr()));
    }
    const cString& strType = poEnum->GetType();
    if (!Contains(m_lstDataTypeNames, strType))
    {
        return Fail(cString::Format("Type '%s' not found.", strType.GetPtr()), ERR_INVALID_HANDLE);
    }
    // The first value out of range ends the visit, so further ones in the same enum are not
    // reported.
    for (const tEnumNameValue& oPair : vecValues)
    {
        if (IsOutOfRange(oPair.second, strType))
        {
            return Fail(cString::Format("The element '%s' in the enumeration '%s' has a value of '%s' which is "
                                        "outside the range of the enumeration type '%s'.",
                                        oPair.first.GetPtr(), strName.GetPtr(), oPair.second.GetPtr(),
                                        strType.GetPtr()),
                        ERR_INVALID_HANDLE);
        }
    }
    return ERR_NOERROR;
}

// Features newer than the language version end the visit with a failure. Duplicate names are
// recorded as errors, but the visit goes on and returns ERR_NOERROR, so they appear in the
// messages and not in the result.
tResult cDDLInspector::Visit(cDDLStream* poStream)
{
    if (poStream == nullptr)
    {
        return ERR_POINTER;
    }
    const tDDLStreamStructVec& vecStructs = poStream->GetStructs();
    if (vecStructs.empty())
    {
        Warn(cString::Format("No complex datatypes defined in stream '%s'.", poStream->GetName().GetPtr()));
    }
    // Local to the visit, so different streams may use the same element name.
    cStringList lstStructNames;
    for (const cDDLStreamStruct* poStreamStruct : vecStructs)
    {
        if (poStreamStruct == nullptr)
        {
            continue;
        }
        const cString& strName = poStreamStruct->GetName();
        const cString strVersion = detail::version_text(m_fVersion);
        // A struct's own name in a stream needs version 1.02, while the type tested below needs
        // 1.0.
        if (poStreamStruct->GetOwnName().IsNotEmpty() && m_fVersion < 1.02)
        {
            return Fail(cString::Format("Name in Streams is not supported '%s' in this Version v%s. ", strName.GetPtr(),
                                        strVersion.GetPtr()),
                        ERR_INVALID_ARG);
        }
        if (poStreamStruct->GetType().IsNotEmpty() && m_fVersion < 1.0)
        {
            return Fail(cString::Format("Types in Streams is not supported '%s' in this Version v%s. ",
                                        strName.GetPtr(), strVersion.GetPtr()),
                        ERR_INVALID_ARG);
        }
        if (Contains(lstStructNames, strName))
        {
            AddSuggestion(cString::Format("Duplicate identifier (Stream Element) '%s'.", strName.GetPtr()),
                          severity_error);
        }
        else
        {
            lstStructNames.Append(strName);
        }
    }
    if (Contains(m_lstStreamNames, poStream->GetName()))
    {
        AddSuggestion(cString::Format("Duplicate identifier (Stream Type) '%s'.", poStream->GetName().GetPtr()),
                      severity_error);
    }
    else
    {
        m_lstStreamNames.Append(poStream->GetName());
    }
    return ERR_NOERROR;
}

tResult cDDLInspector::Visit(cDDLExtDeclaration*)
{
    return ERR_NOT_IMPL;
}

// Elements are checked within the visit of their struct, which reads them directly; stream structs
// are handled the same way in the stream visit. Neither goes through Accept.
tResult cDDLInspector::Visit(cDDLElement*)
{
    return ERR_NOT_IMPL;
}

tResult cDDLInspector::Visit(cDDLStreamStruct*)
{
    return ERR_NOT_IMPL;
}

tResult cDDLInspector::Visit(cDDLStreamMetaType*)
{
    return ERR_NOT_IMPL;
}

tResult cDDLInspector::Visit(cDDLProperty*)
{
    return ERR_NOT_IMPL;
}

} // namespace vexo_ddl
