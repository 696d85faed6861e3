// The data type and enumeration steps of the importer.
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

namespace vexo_ddl
{

namespace
{

/// Up to this language version a data type is named by "type".
constexpr tFloat64 s_fLastVersionOfTypeNames = 1.01;

} // namespace

tResult cDDLImporter::BuildDatatypes()
{
    tResult oResult;
    cDOMElement* poSection = BeginSectionStep("datatypes", true, oResult);
    if (poSection == nullptr)
    {
        return oResult;
    }
    tDDLDTVec vecDatatypes(m_bSorted);
    oResult = CollectEntities(*poSection, "datatype", &cDDLImporter::BuildSingleDatatype,
                              "The datatype '%s' is specified more than once.", vecDatatypes);
    if (oResult.IsFailed() && !m_bFullCheck)
    {
        return oResult;
    }
    m_poDDLDesc->RefDatatypes(vecDatatypes);
    return oResult;
}

tResult cDDLImporter::BuildEnums()
{
    tResult oResult;
    cDOMElement* poSection = BeginSectionStep("enums", false, oResult);
    if (poSection == nullptr)
    {
        if (oResult.IsFailed())
        {
            return oResult;
        }
        if (GetLanguageVersion() >= 2.0)
        {
            Warn("DDL does not contain the 'enums' element.");
        }
        return ERR_NOERROR;
    }
    tDDLEnumVec vecEnums(m_bSorted);
    oResult = CollectEntities(*poSection, "enum", &cDDLImporter::BuildSingleEnum, nullptr, vecEnums);
    if (oResult.IsFailed() && !m_bFullCheck)
    {
        return oResult;
    }
    m_poDDLDesc->RefEnums(vecEnums);
    return oResult;
}

tResult cDDLImporter::BuildSingleDatatype(cDDLDataType** ppoNewDatatype, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewDatatype, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();
    const tFloat64 fLanguageVersion = GetLanguageVersion();

    cString strName;
    if (fLanguageVersion <= s_fLastVersionOfTypeNames)
    {
        if (!CheckAttrib(mapAttributes, "type", strName) && !CheckAttrib(mapAttributes, "name", strName) &&
            Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'type' is missing in 'datatype' tag."))
        {
            return oResult;
        }
    }
    else if (!CheckAttrib(mapAttributes, "name", strName) &&
             Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'datatype' tag."))
    {
        return oResult;
    }

    cString strSize;
    tUInt32 ui32NumBits = 0;
    if (!CheckAttrib(mapAttributes, "size", strSize))
    {
        if (Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'size' is missing in 'datatype' tag."))
        {
            return oResult;
        }
    }
    else if (!strSize.IsInteger() || strSize.AsInt32() <= 0)
    {
        if (Fail(oResult, ERR_UNKNOWN_FORMAT,
                 cString::Format("Attribute 'size' is out of range in 'datatype' tag '%s'.", strName.GetPtr())))
        {
            return oResult;
        }
    }
    else
    {
        ui32NumBits = static_cast<tUInt32>(strSize.AsInt32());
    }

    cString strDescription;
    CheckAttrib(mapAttributes, "description", strDescription);
    tUInt32 ui32ArraySize = 1;
    CheckAttrib(mapAttributes, "arraysize", ui32ArraySize);

    cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1;
    cString strAlignment;
    if (CheckAttrib(mapAttributes, "alignment", strAlignment))
    {
        eAlignment = cDDLAlignment::FromString(strAlignment);
        if (eAlignment == cDDLAlignment::eNoAlignment &&
            Fail(oResult, ERR_INVALID_ARG,
                 cString::Format("Attribute 'alignment' is out of range in 'datatype' tag '%s'.", strName.GetPtr())))
        {
            return oResult;
        }
    }

    IDDLUnit* poUnit = nullptr;
    cString strUnit;
    if (CheckAttrib(mapAttributes, "unit", strUnit))
    {
        poUnit = FindBaseunit(strUnit);
        if (poUnit == nullptr)
        {
            poUnit = FindUnit(strUnit);
        }
        if (poUnit == nullptr &&
            Fail(oResult, ERR_NO_CLASS,
                 cString::Format("No 'unit' or 'refUnit' found with name='%s' defined in datatype '%s'.",
                                 strUnit.GetPtr(), strName.GetPtr())))
        {
            return oResult;
        }
    }

    cString strMin;
    const tBool bMinValid = CheckAttrib(mapAttributes, "min", strMin);
    cString strMax;
    const tBool bMaxValid = CheckAttrib(mapAttributes, "max", strMax);

    // Made with the defaults of what is missing also after errors (full-check
    // mode only reaches here with errors).
    cDDLDataType* poDatatype = new cDDLDataType(strName, ui32NumBits, poUnit, strDescription, eAlignment,
                                                ui32ArraySize, m_nCreationLevel, cString(), bMinValid, strMin,
                                                bMaxValid, strMax);
    poDatatype->SetDDLVersion(fLanguageVersion);
    *ppoNewDatatype = poDatatype;
    return ERR_NOERROR;
}

tResult cDDLImporter::BuildSingleEnum(cDDLEnum** ppoNewEnum, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewEnum, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();

    cString strName;
    if (!CheckAttrib(mapAttributes, "name", strName) &&
        Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'enum' tag."))
    {
        return oResult;
    }
    cDDLDataType* poType = nullptr;
    cString strType;
    if (!CheckAttrib(mapAttributes, "type", strType))
    {
        if (Fail(oResult, ERR_UNKNOWN_FORMAT,
                 detail::NamedText("Attribute 'type' is missing in 'constant' tag '%s'.",
                                   "Attribute 'type' is missing in 'constant' tag.", strName)))
        {
            return oResult;
        }
    }
    else
    {
        poType = FindDatatype(strType);
        if (poType == nullptr &&
            Fail(oResult, ERR_UNKNOWN_FORMAT,
                 cString::Format("Data type '%s' could not be resolved.", strType.GetPtr())))
        {
            return oResult;
        }
    }

    tEnumNameValueVec vecNameValues;
    for (cDOMElement* poValueElement : detail::ChildElements(*poElement, "element"))
    {
        const cDOMAttributes& mapValueAttributes = poValueElement->GetAttributes();
        cString strValueName;
        if (!CheckAttrib(mapValueAttributes, "name", strValueName) &&
            Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'enum/element' tag."))
        {
            return oResult;
        }
        cString strValue;
        if (!CheckAttrib(mapValueAttributes, "value", strValue))
        {
            cString strMessage;
            if (strName.IsNotEmpty() && strValueName.IsNotEmpty())
            {
                strMessage = cString::Format("No 'value' defined in 'enum/element' tag '%s/%s'.", strName.GetPtr(),
                                             strValueName.GetPtr());
            }
            else
            {
                strMessage = detail::NamedText("No 'value' defined in 'enum/element' tag '%s'.",
                                               "No 'value' defined in 'enum/element' tag.", strValueName);
            }
            if (Fail(oResult, ERR_UNKNOWN_FORMAT, strMessage))
            {
                return oResult;
            }
        }
        vecNameValues.emplace_back(strValueName, strValue);
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    *ppoNewEnum = new cDDLEnum(poType, strName, vecNameValues, nullptr, m_nCreationLevel);
    return ERR_NOERROR;
}

} // namespace vexo_ddl
