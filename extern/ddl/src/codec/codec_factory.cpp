/*
 * Turns a DDL text or a struct of a description into one immutable layout and makes decoders and
 * codecs from it. GetDDL parses the text and imports it over a default description, from which the
 * constructor picks the struct by name. The constructors do not throw the outcome at the caller
 * but keep it in m_oResult, and leave m_pLayout non-null even after a failure. The objects made
 * share the layout by reference count, so they may outlive the factory.
 */
#include <vexo_ddl/codec/codec_factory.h>

#include <vexo_ddl/ddlrepresentation/ddlerror.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>
#include <vexo_ddl/ddlrepresentation/ddlversion.h>

namespace vexo_ddl
{

namespace
{

/// Records the failure as the last DDL error and gives it with @p strText.
tResult FailGetDDL(const tResult& oFailure, const cString& strText, tInt32 nLine)
{
    cDDLError::SetLastDDLError(oFailure, strText);
    return tResult(oFailure, strText.GetPtr(), nLine, __FILE__, "GetDDL");
}

} // namespace

// A null text is parsed as an empty one. The caller's pDescription is replaced on success alone;
// each failure leaves it untouched and is also recorded as the last DDL error.
tResult GetDDL(const tChar* strDDL, std::unique_ptr<cDDLDescription>& pDescription)
{
    const tFloat64 fVersion = cDDLVersionHelper::GetVersionEnumAsFloat(DDL_VERSION_4_0);
    cDOM oDom;
    // Text from outside never makes the reader open files.
    const tResult oParsed = oDom.FromString(strDDL != nullptr ? strDDL : "", true);
    if (oParsed.IsFailed())
    {
        return FailGetDDL(oParsed,
                          cString::Format("Error reading description: %s", oDom.GetLastDOMError().GetPtr()),
                          __LINE__);
    }
    // oDom is declared earlier and so outlives the importer, which is given its address.
    cDDLImporter oImporter(true, true);
    const std::unique_ptr<cDDLDescription> pDefault(cDDLDescription::CreateDefault(fVersion, 4, true));
    if (pDefault == nullptr)
    {
        return FailGetDDL(tResult(ERR_UNEXPECTED), "The default description could not be made.", __LINE__);
    }
    tResult oResult = oImporter.SetDOM(&oDom);
    if (oResult.IsFailed())
    {
        return FailGetDDL(oResult, oImporter.GetErrorDesc(), __LINE__);
    }
    oResult = oImporter.CreatePartial(pDefault.get(), fVersion);
    if (oResult.IsFailed())
    {
        // The text is taken before DestroyDDL, so that it does not depend on what that call leaves
        // in the importer.
        const cString strError = oImporter.GetErrorDesc();
        // What a failed import built is only good for destruction.
        oImporter.DestroyDDL();
        return FailGetDDL(oResult, strError, __LINE__);
    }
    // From here on the caller's pointer owns the description.
    pDescription.reset(oImporter.GetDDL());
    return ERR_NOERROR;
}

// The empty layout lets the Make methods work even on a factory that was given nothing.
cCodecFactory::cCodecFactory() : m_pLayout(std::make_shared<const cStructLayout>()), m_oResult(ERR_NOT_INITIALIZED)
{
}

// The description is a local object that ends with this constructor, while the layout lives on. A
// struct that is found but cannot be laid out keeps its layout and the layout's own error; an
// unknown name gives ERR_NOT_FOUND.
cCodecFactory::cCodecFactory(const tChar* strStructName, const tChar* strDDL, tSize nMaxElements)
{
    std::unique_ptr<cDDLDescription> pDescription;
    m_oResult = GetDDL(strDDL, pDescription);
    if (m_oResult.IsOk())
    {
        const cDDLComplex* poStruct =
            pDescription->GetStructByName(strStructName != nullptr ? strStructName : "");
        if (poStruct != nullptr)
        {
            m_pLayout = std::make_shared<const cStructLayout>(poStruct, nMaxElements);
            m_oResult = m_pLayout->IsValid();
        }
        else
        {
            m_oResult = ERR_NOT_FOUND;
        }
    }
    // Still null when the text failed or the struct was not found.
    if (m_pLayout == nullptr)
    {
        m_pLayout = std::make_shared<const cStructLayout>();
    }
}

cCodecFactory::cCodecFactory(const cDDLComplex* poStruct, tSize nMaxElements)
{
    if (poStruct == nullptr)
    {
        m_pLayout = std::make_shared<const cStructLayout>();
        m_oResult = ERR_POINTER;
        return;
    }
    m_pLayout = std::make_shared<const cStructLayout>(poStruct, nMaxElements);
    m_oResult = m_pLayout->IsValid();
}

// The pointer leads into the shared layout and stays valid as long as something holds that layout.
// On a bad index pElement keeps its old value.
tResult cCodecFactory::GetStaticElement(tSize nIndex, const tStructElement*& pElement) const
{
    const std::vector<tStructLayoutElement>& vecElements = m_pLayout->GetStaticElements();
    if (nIndex >= vecElements.size())
    {
        return ERR_INVALID_INDEX;
    }
    pElement = &vecElements[nIndex];
    return ERR_NOERROR;
}

cStaticDecoder cCodecFactory::MakeStaticDecoderFor(const tVoid* pData,
                                                   tSize nDataSize,
                                                   tDataRepresentation eRepresentation) const
{
    return cStaticDecoder(m_pLayout, pData, nDataSize, eRepresentation);
}

// Unlike the static variant, this reads the array sizes from pData at once, so the buffer must be
// filled first.
cDecoder cCodecFactory::MakeDecoderFor(const tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation) const
{
    return cDecoder(m_pLayout, pData, nDataSize, eRepresentation);
}

cStaticCodec cCodecFactory::MakeStaticCodecFor(tVoid* pData,
                                               tSize nDataSize,
                                               tDataRepresentation eRepresentation) const
{
    return cStaticCodec(m_pLayout, pData, nDataSize, eRepresentation);
}

cCodec cCodecFactory::MakeCodecFor(tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation) const
{
    return cCodec(m_pLayout, pData, nDataSize, eRepresentation);
}

} // namespace vexo_ddl
