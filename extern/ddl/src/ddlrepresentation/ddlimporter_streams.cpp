// The streams and stream meta types steps of the importer, with the
// placeholders of parents that a stream meta type names before their
// definition.
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

namespace vexo_ddl
{

tResult cDDLImporter::BuildStreams()
{
    tResult oResult;
    cDOMElement* poSection = BeginSectionStep("streams", true, oResult);
    if (poSection == nullptr)
    {
        return oResult;
    }
    tDDLStreamVec vecStreams(m_bSorted);
    oResult = CollectEntities(*poSection, "stream", &cDDLImporter::BuildSingleStream,
                              "The stream '%s' is specified more than once.", vecStreams);
    if (oResult.IsFailed() && !m_bFullCheck)
    {
        return oResult;
    }
    m_poDDLDesc->RefStreams(vecStreams);
    return oResult;
}

tResult cDDLImporter::BuildStreamMetaTypes()
{
    tResult oResult;
    cDOMElement* poSection = BeginSectionStep("streammetatypes", false, oResult);
    if (poSection == nullptr)
    {
        if (oResult.IsFailed())
        {
            return oResult;
        }
        return ERR_NOERROR;
    }
    tDDLStreamMetaTypeVec vecStreamMetaTypes(m_bSorted);
    for (cDOMElement* poElement : detail::ChildElements(*poSection, "streammetatype"))
    {
        const tResult oStep = BuildSingleStreamMetaType(poElement, vecStreamMetaTypes);
        if (oStep.IsFailed())
        {
            vecStreamMetaTypes.Delete();
            oResult = oStep;
            if (!m_bFullCheck)
            {
                return oResult;
            }
        }
    }
    m_poDDLDesc->RefStreamMetaTypes(vecStreamMetaTypes);
    const tResult oUndefined = ReportUndefinedStreamMetaTypes();
    return oUndefined.IsFailed() ? oUndefined : oResult;
}

tResult cDDLImporter::ReportUndefinedStreamMetaTypes()
{
    if (m_vecUnknownStreamMetaTypes.empty())
    {
        return ERR_NOERROR;
    }
    m_vecUnknownStreamMetaTypes.Delete();
    PushMessage("There are undefined streammetatypes in this description.", severity_error);
    return ERR_UNKNOWN;
}

tResult cDDLImporter::BuildSingleStream(cDDLStream** ppoNewStream, cDOMElement* poElement)
{
    tResult oResult = detail::BeginSingleStep(ppoNewStream, poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();

    cString strType;
    const tBool bHasType = CheckAttrib(mapAttributes, "type", strType);
    cString strName;
    if (!CheckAttrib(mapAttributes, "name", strName))
    {
        if (bHasType)
        {
            strName = strType;
        }
        else if (Fail(oResult, ERR_UNKNOWN_FORMAT, "Attribute 'name' is missing in 'stream' tag."))
        {
            return oResult;
        }
    }
    cDDLComplex* poType = FindStruct(strType);
    if (poType == nullptr)
    {
        const cString strMessage =
            strName.IsNotEmpty()
                ? cString::Format("The type '%s' of the stream '%s' is not defined.", strType.GetPtr(),
                                  strName.GetPtr())
                : cString::Format("The type '%s' of an unnamed stream is not defined.", strType.GetPtr());
        if (Fail(oResult, ERR_NO_CLASS, strMessage))
        {
            return oResult;
        }
    }
    cString strDescription;
    CheckAttrib(mapAttributes, "description", strDescription);

    tDDLStreamStructVec vecStructs;
    cDDLAutoVec<cDDLStreamStruct> oStructsGuard(&vecStructs);
    for (cDOMElement* poStructElement : detail::ChildElements(*poElement, "struct"))
    {
        const cDOMAttributes& mapStructAttributes = poStructElement->GetAttributes();
        cString strStructName;
        CheckAttrib(mapStructAttributes, "name", strStructName);
        cString strStructType;
        tUInt32 ui32Bytepos = 0;
        const tBool bHasStructType = CheckAttrib(mapStructAttributes, "type", strStructType);
        const tBool bHasBytepos = CheckAttrib(mapStructAttributes, "bytepos", ui32Bytepos);
        if (!bHasStructType || !bHasBytepos)
        {
            detail::delete_children(vecStructs);
            cString strMessage;
            if (strStructName.IsNotEmpty() && strName.IsNotEmpty())
            {
                strMessage =
                    cString::Format("The struct '%s' in stream '%s' is missing required attributes (type/bytepos).",
                                    strStructName.GetPtr(), strName.GetPtr());
            }
            else
            {
                strMessage = detail::NamedText(
                    "An unnamed struct in stream '%s' is missing required attributes (type/bytepos).",
                    "An unnamed struct in an unnamed stream is missing required attributes (type/bytepos).",
                    strName);
            }
            if (Fail(oResult, ERR_UNKNOWN_FORMAT, strMessage))
            {
                return oResult;
            }
            continue;
        }
        cDDLComplex* poStructType = FindStruct(strStructType);
        if (poStructType == nullptr)
        {
            detail::delete_children(vecStructs);
            if (Fail(oResult, ERR_NO_CLASS,
                     cString::Format("The type '%s' of a struct of stream '%s' is not defined.",
                                     strStructType.GetPtr(), strName.GetPtr())))
            {
                return oResult;
            }
            continue;
        }
        vecStructs.push_back(new cDDLStreamStruct(poStructType, ui32Bytepos, strStructName));
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    cDDLStream* poStream = new cDDLStream(poType, strName, strDescription, tDDLStreamStructVec(), m_nCreationLevel);
    poStream->SetDDLVersion(GetLanguageVersion());
    oStructsGuard.Reset();
    poStream->RefStructs(vecStructs);
    *ppoNewStream = poStream;
    return ERR_NOERROR;
}

tResult cDDLImporter::BuildSingleStreamMetaType(cDOMElement* poElement, tDDLStreamMetaTypeVec& vecTarget)
{
    if (poElement == nullptr)
    {
        return ERR_POINTER;
    }
    const cDOMAttributes& mapAttributes = poElement->GetAttributes();
    cString strName;
    if (!CheckAttrib(mapAttributes, "name", strName))
    {
        PushMessage("Attribute 'name' is missing in 'streammetatype' tag.", severity_error);
        return ERR_UNKNOWN_FORMAT;
    }
    cString strVersion;
    if (!CheckAttrib(mapAttributes, "version", strVersion))
    {
        PushMessage("Attribute 'version' is missing in 'streammetatype' tag.", severity_error);
        return ERR_UNKNOWN_FORMAT;
    }
    const cDDLStreamMetaType* poParent = nullptr;
    cString strParent;
    if (CheckAttrib(mapAttributes, "parent", strParent) && strParent.IsNotEmpty())
    {
        poParent = m_poRefDDL != nullptr ? m_poRefDDL->GetStreamMetaTypeByName(strParent) : nullptr;
        if (poParent == nullptr)
        {
            poParent = m_vecUnknownStreamMetaTypes.Find(strParent);
        }
        if (poParent == nullptr)
        {
            poParent = vecTarget.Find(strParent);
        }
        if (poParent == nullptr)
        {
            tDDLPropertyVec vecNoProperties;
            cDDLStreamMetaType* poPlaceholder = new cDDLStreamMetaType(strParent, cString(), vecNoProperties);
            m_vecUnknownStreamMetaTypes.Insert(poPlaceholder, -1);
            poParent = poPlaceholder;
        }
    }

    tDDLPropertyVec vecProperties;
    for (cDOMElement* poProperty : detail::ChildElements(*poElement, "property"))
    {
        const cDOMAttributes& mapProperty = poProperty->GetAttributes();
        cString strPropertyName;
        cString strPropertyType;
        if (CheckAttrib(mapProperty, "name", strPropertyName) && CheckAttrib(mapProperty, "type", strPropertyType))
        {
            vecProperties.push_back(new cDDLProperty(strPropertyName, strPropertyType));
        }
    }
    cDDLStreamMetaType* poStreamMetaType = new cDDLStreamMetaType(strName, strVersion, vecProperties, poParent);

    cDDLStreamMetaType** itPlaceholder = m_vecUnknownStreamMetaTypes.FindIt(strName);
    if (itPlaceholder != m_vecUnknownStreamMetaTypes.end())
    {
        // Earlier children keep pointing at the placeholder: it takes over.
        cDDLStreamMetaType* poPlaceholder = *itPlaceholder;
        m_vecUnknownStreamMetaTypes.erase(itPlaceholder);
        *poPlaceholder = std::move(*poStreamMetaType);
        delete poStreamMetaType;
        poStreamMetaType = poPlaceholder;
    }
    vecTarget.Insert(poStreamMetaType, -1);
    return ERR_NOERROR;
}

} // namespace vexo_ddl
