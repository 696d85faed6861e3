// The structs step of the importer, with the placeholders of structures that
// an element names before their definition.
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

#include <vexo_ddl/ddlrepresentation/ddlversion.h>

#include <algorithm>
#include <stdexcept>

namespace vexo_ddl
{

namespace
{

/// Whether an integer count exceeds 1; a count beyond the 64-bit range
/// does, unless it is negative.
tBool CountAboveOne(const cString& strCount)
{
    try
    {
        return strCount.AsInt64() > 1;
    }
    catch (const std::out_of_range&)
    {
        return strCount.GetAt(0) != '-';
    }
}

/// The attributes of one "element" of a struct as the document gives them.
struct tElementAttributes
{
    cString strName;
    cString strType;
    cString strArraySize;
    tUInt32 ui32Bytepos = 0;
    cString strByteorder;
    cString strAlignment;
    tUInt32 ui32Bitpos = 0;
    tUInt32 ui32NumBits = 0;
    cString strDescription;
    cString strComment;
    cString strValue;
    cString strUnit;
    tBool bHasName = false;
    tBool bHasType = false;
    tBool bHasArraySize = false;
    tBool bHasBytepos = false;
    tBool bHasByteorder = false;
    tBool bHasAlignment = false;
    tBool bHasUnit = false;
    // min, max, default, scale, offset: whether given, and the text.
    tBool abGiven[5] = {};
    cString astrValue[5];
};

constexpr const tChar* s_aValueAttributes[5] = {"min", "max", "default", "scale", "offset"};

tElementAttributes ReadElement(cDOMElement& oElement)
{
    tElementAttributes sRead;
    const cDOMAttributes& mapAttributes = oElement.GetAttributes();
    sRead.bHasName = CheckAttrib(mapAttributes, "name", sRead.strName);
    sRead.bHasType = CheckAttrib(mapAttributes, "type", sRead.strType);
    sRead.bHasArraySize = CheckAttrib(mapAttributes, "arraysize", sRead.strArraySize);
    CheckAttrib(mapAttributes, "bitpos", sRead.ui32Bitpos);
    CheckAttrib(mapAttributes, "numbits", sRead.ui32NumBits);
    CheckAttrib(mapAttributes, "description", sRead.strDescription);
    CheckAttrib(mapAttributes, "comment", sRead.strComment);
    CheckAttrib(mapAttributes, "value", sRead.strValue);
    sRead.bHasUnit = CheckAttrib(mapAttributes, "unit", sRead.strUnit);
    for (tSize n = 0; n < 5; ++n)
    {
        sRead.abGiven[n] = CheckAttrib(mapAttributes, s_aValueAttributes[n], sRead.astrValue[n]);
    }

    // The serialized and deserialized children take over their attributes.
    cDOMElement* poSerialized = nullptr;
    if (oElement.FindNode("serialized", poSerialized).IsOk() && poSerialized != nullptr)
    {
        const cDOMAttributes& mapSerialized = poSerialized->GetAttributes();
        sRead.bHasBytepos = CheckAttrib(mapSerialized, "bytepos", sRead.ui32Bytepos);
        sRead.bHasByteorder = CheckAttrib(mapSerialized, "byteorder", sRead.strByteorder);
        CheckAttrib(mapSerialized, "bitpos", sRead.ui32Bitpos);
        CheckAttrib(mapSerialized, "numbits", sRead.ui32NumBits);
    }
    else
    {
        sRead.bHasBytepos = CheckAttrib(mapAttributes, "bytepos", sRead.ui32Bytepos);
        sRead.bHasByteorder = CheckAttrib(mapAttributes, "byteorder", sRead.strByteorder);
    }
    cDOMElement* poDeserialized = nullptr;
    if (oElement.FindNode("deserialized", poDeserialized).IsOk() && poDeserialized != nullptr)
    {
        sRead.bHasAlignment = CheckAttrib(poDeserialized->GetAttributes(), "alignment", sRead.strAlignment);
    }
    else
    {
        sRead.bHasAlignment = CheckAttrib(mapAttributes, "alignment", sRead.strAlignment);
    }
    return sRead;
}

} // namespace

tResult cDDLImporter::BuildStructs()
{
    tResult oResult;
    cDOMElement* poSection = BeginSectionStep("structs", true, oResult);
    if (poSection == nullptr)
    {
        return oResult;
    }
    m_poDDLDesc->CloneStructs(tDDLComplexVec(m_bSorted));
    for (cDOMElement* poElement : detail::ChildElements(*poSection, "struct"))
    {
        cDDLComplex* poStruct = nullptr;
        const tResult oStep = BuildSingleStruct(&poStruct, poElement);
        if (oStep.IsFailed())
        {
            oResult = oStep;
            if (!m_bFullCheck)
            {
                return oResult;
            }
            continue;
        }
        if (m_bBasicCheck && m_poDDLDesc->GetStructByName(poStruct->GetName()) != nullptr &&
            Fail(oResult, ERR_RESOURCE_IN_USE,
                 cString::Format("The struct '%s' is specified more than once.", poStruct->GetName().GetPtr())))
        {
            delete poStruct;
            return oResult;
        }
        m_poDDLDesc->AddStruct(poStruct, -1);
    }
    const tResult oUndefined = ReportUndefinedStructs();
    return oUndefined.IsFailed() ? oUndefined : oResult;
}

tResult cDDLImporter::ReportUndefinedStructs()
{
    if (m_vecUnknownStructs.empty())
    {
        return ERR_NOERROR;
    }
    for (const cDDLComplex* poStruct : m_vecUnknownStructs)
    {
        PushMessage(cString::Format("The struct '%s' was referenced but not defined.", poStruct->GetName().GetPtr()),
                    severity_error);
    }
    m_vecUnknownStructs.Delete();
    PushMessage("There are undefined types/structs in this description.", severity_error);
    return ERR_UNKNOWN;
}

tResult cDDLImporter::BuildSingleStruct(cDDLComplex** ppoNewStruct, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewStruct, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();

    cString strName;
    if (!CheckAttrib(mapAttributes, "name", strName) && !CheckAttrib(mapAttributes, "type", strName))
    {
        // Every later message names the struct: nothing more is checked.
        Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'struct' tag.");
        return oResult;
    }
    tUInt32 ui32Version = 0;
    CheckAttrib(mapAttributes, "version", ui32Version);
    cString strComment;
    CheckAttrib(mapAttributes, "comment", strComment);
    cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1;
    cString strAlignment;
    if (CheckAttrib(mapAttributes, "alignment", strAlignment))
    {
        eAlignment = cDDLAlignment::FromString(strAlignment);
        if (eAlignment == cDDLAlignment::eNoAlignment &&
            Fail(oResult, ERR_INVALID_ARG,
                 cString::Format("The struct '%s' has an invalid alignment of '%s'", strName.GetPtr(),
                                 strAlignment.GetPtr())))
        {
            return oResult;
        }
    }
    tFloat64 fDDLVersion = GetLanguageVersion();
    cString strDDLVersion;
    if (CheckAttrib(mapAttributes, "ddlversion", strDDLVersion))
    {
        fDDLVersion = cDDLVersionHelper::GetVersionStringAsFloat(strDDLVersion);
    }

    tDDLElementVec vecElements;
    // Unless released, the elements go with every return.
    cDDLAutoVec<cDDLElement> oElementsGuard(&vecElements);
    auto fnDropElements = [&vecElements]() { detail::delete_children(vecElements); };

    for (cDOMElement* poElementNode : detail::ChildElements(*poElement, "element"))
    {
        const tElementAttributes sRead = ReadElement(*poElementNode);
        if (!sRead.bHasName || !sRead.bHasType || !sRead.bHasBytepos || !sRead.bHasArraySize ||
            !sRead.bHasByteorder || !sRead.bHasAlignment)
        {
            // All missing ones together, in this order.
            const tBool abMissing[] = {!sRead.bHasType, !sRead.bHasBytepos, !sRead.bHasArraySize,
                                       !sRead.bHasByteorder, !sRead.bHasAlignment};
            const tChar* const astrAttributes[] = {"type", "bytepos", "arraysize", "byteorder", "alignment"};
            if (!sRead.bHasName)
            {
                PushMessage("Attribute 'name' is missing in 'struct' tag.", severity_error);
            }
            for (tSize n = 0; n < 5; ++n)
            {
                if (abMissing[n])
                {
                    const cString strWithName =
                        cString::Format("Attribute '%s' is missing in 'struct' tag '%%s'.", astrAttributes[n]);
                    const cString strWithout =
                        cString::Format("Attribute '%s' is missing in 'struct' tag.", astrAttributes[n]);
                    PushMessage(detail::NamedText(strWithName.GetPtr(), strWithout.GetPtr(), sRead.strName),
                                severity_error);
                }
            }
            oResult = ERR_UNKNOWN_FORMAT;
            fnDropElements();
            if (!m_bFullCheck)
            {
                return oResult;
            }
            continue;
        }

        const tBool bArraySizeIsCount = sRead.strArraySize.IsInteger();
        const tUInt32 ui32ArraySize = bArraySizeIsCount ? sRead.strArraySize.AsUInt32() : 0;
        if (m_bBasicCheck && sRead.ui32NumBits != 0 && bArraySizeIsCount && CountAboveOne(sRead.strArraySize))
        {
            PushMessage("Attribute 'numbits' is not allowed in array elements.", severity_error);
            return ERR_INVALID_ARG;
        }
        if (m_bBasicCheck &&
            std::any_of(vecElements.begin(), vecElements.end(),
                        [&sRead](const cDDLElement* poOther) { return poOther->GetName() == sRead.strName; }) &&
            Fail(oResult, ERR_RESOURCE_IN_USE,
                 cString::Format("The struct element name '%s.%s' is already used", strName.GetPtr(),
                                 sRead.strName.GetPtr())))
        {
            return oResult;
        }
        const cDDLAlignment::eDDLAlignment eElementAlignment = cDDLAlignment::FromString(sRead.strAlignment);
        if (eElementAlignment == cDDLAlignment::eNoAlignment &&
            Fail(oResult, ERR_INVALID_ARG,
                 cString::Format("The struct element '%s.%s' has an invalid alignment of '%s'", strName.GetPtr(),
                                 sRead.strName.GetPtr(), sRead.strAlignment.GetPtr())))
        {
            return oResult;
        }
        if (sRead.strType == strName)
        {
            fnDropElements();
            if (Fail(oResult, ERR_UNKNOWN_FORMAT,
                     cString::Format("Unresolvable recursion in struct '%s'.", strName.GetPtr())))
            {
                return oResult;
            }
            continue;
        }

        cDDLDataType* poDatatype = FindDatatype(sRead.strType);
        cDDLEnum* poEnum = nullptr;
        IDDLDataType* poType = poDatatype;
        if (poType == nullptr)
        {
            poType = FindStruct(sRead.strType);
        }
        if (poType == nullptr)
        {
            poType = m_vecUnknownStructs.Find(sRead.strType);
        }
        if (poType == nullptr)
        {
            poEnum = FindEnum(sRead.strType);
            poType = poEnum;
        }
        if (poType == nullptr)
        {
            cDDLComplex* poPlaceholder = new cDDLComplex(sRead.strType, 1, cString(), cDDLAlignment::e1,
                                                         tDDLElementVec(), 1, cDDLVersionHelper::GetDefaultVersion());
            m_vecUnknownStructs.Insert(poPlaceholder, -1);
            poType = poPlaceholder;
        }

        IDDLUnit* poUnit = nullptr;
        if (sRead.bHasUnit)
        {
            poUnit = FindUnit(sRead.strUnit);
            if (poUnit == nullptr)
            {
                poUnit = FindBaseunit(sRead.strUnit);
            }
            if (poUnit == nullptr)
            {
                fnDropElements();
                if (Fail(oResult, ERR_NO_CLASS,
                         cString::Format("Missing class '%s' for unit in element '%s' in struct '%s'.",
                                         sRead.strUnit.GetPtr(), sRead.strName.GetPtr(), strName.GetPtr())))
                {
                    return oResult;
                }
                continue;
            }
        }

        // The value attributes belong to data types, the constant to enumerations.
        const tBool bDatatype = poDatatype != nullptr;
        const cString strEmpty;
        auto fnGiven = [&](tSize n) { return bDatatype && sRead.abGiven[n]; };
        auto fnValue = [&](tSize n) -> const cString& { return bDatatype ? sRead.astrValue[n] : strEmpty; };
        vecElements.push_back(new cDDLElement(
            poType, sRead.strName, sRead.ui32Bytepos, ui32ArraySize, cDDLByteorder::FromString(sRead.strByteorder),
            eElementAlignment, poUnit, sRead.ui32Bitpos, sRead.ui32NumBits, sRead.strDescription, sRead.strComment,
            sRead.strArraySize, poEnum != nullptr ? sRead.strValue : strEmpty, fnGiven(0), fnValue(0), fnGiven(1),
            fnValue(1), fnGiven(2), fnValue(2), fnGiven(3), fnValue(3), fnGiven(4), fnValue(4)));
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }

    cDDLComplex* poStruct = nullptr;
    cDDLComplex** itPlaceholder = m_vecUnknownStructs.FindIt(strName);
    if (itPlaceholder != m_vecUnknownStructs.end())
    {
        // Earlier elements keep pointing at the placeholder: fill it.
        poStruct = *itPlaceholder;
        m_vecUnknownStructs.erase(itPlaceholder);
        poStruct->Create(strName, ui32Version, strComment, eAlignment, tDDLElementVec(), m_nCreationLevel);
    }
    else
    {
        poStruct = new cDDLComplex(strName, ui32Version, strComment, eAlignment, tDDLElementVec(), m_nCreationLevel,
                                   cDDLVersionHelper::GetDefaultVersion());
    }
    poStruct->SetDDLVersion(fDDLVersion);
    oElementsGuard.Reset();
    poStruct->RefElements(vecElements);
    *ppoNewStruct = poStruct;
    return ERR_NOERROR;
}

} // namespace vexo_ddl
