// The layout of one struct, made from a struct name and DDL text (or from a
// struct of a description), and the decoders and codecs over any buffer.
//
//     cCodecFactory oFactory("tEvent", strDdl);
//     if (oFactory.IsValid().IsOk())
//     {
//         cDecoder oDecoder = oFactory.MakeDecoderFor(pData, nSize, deserialized);
//         ...
//     }
//
// Copies share the layout, which never changes; decoders on several threads
// may use one factory's layout at once.
#ifndef VEXO_DDL_CODEC_CODEC_FACTORY_H
#define VEXO_DDL_CODEC_CODEC_FACTORY_H

#include <vexo_ddl/codec/codec.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include <memory>

namespace vexo_ddl
{

/**
 * Imports DDL text of language version 4.0 over the default description;
 * include elements of the text are not followed. On failure the library's
 * last DDL error is set to the result and its text.
 * @retval ERR_FAILED etc. "Error reading description: %s" for text that
 *         does not parse; the importer's error text when the import fails
 */
tResult GetDDL(const tChar* strDDL, std::unique_ptr<cDDLDescription>& pDescription);

class cCodecFactory
{
public:
    /// An empty layout: ERR_NOT_INITIALIZED.
    cCodecFactory();
    /**
     * The layout of the struct @p strStructName of @p strDDL.
     * @p nMaxElements limits the flattened elements of the layout and of
     * the dynamic part of each decoder (cStructLayout).
     * IsValid: the failure of GetDDL, ERR_NOT_FOUND without such a struct,
     * else the layout's result.
     */
    cCodecFactory(const tChar* strStructName,
                  const tChar* strDDL,
                  tSize nMaxElements = cStructLayout::s_nDefaultMaxElements);
    /// The layout of @p poStruct; ERR_POINTER for null.
    explicit cCodecFactory(const cDDLComplex* poStruct, tSize nMaxElements = cStructLayout::s_nDefaultMaxElements);
    cCodecFactory(const cCodecFactory&) = default;
    cCodecFactory(cCodecFactory&&) = default;
    cCodecFactory& operator=(const cCodecFactory&) = default;
    cCodecFactory& operator=(cCodecFactory&&) = default;

    tResult IsValid() const { return m_oResult; }
    tSize GetStaticElementCount() const { return m_pLayout->GetStaticElements().size(); }
    /// @retval ERR_INVALID_INDEX an index at or beyond the count; the out
    ///         pointer is then unchanged
    tResult GetStaticElement(tSize nIndex, const tStructElement*& pElement) const;
    tSize GetStaticBufferSize(tDataRepresentation eRepresentation = deserialized) const
    {
        return m_pLayout->GetStaticBufferSize(eRepresentation);
    }

    // None fails; validity is asked of the result.
    cStaticDecoder MakeStaticDecoderFor(const tVoid* pData,
                                        tSize nDataSize,
                                        tDataRepresentation eRepresentation = deserialized) const;
    cDecoder MakeDecoderFor(const tVoid* pData,
                            tSize nDataSize,
                            tDataRepresentation eRepresentation = deserialized) const;
    cStaticCodec MakeStaticCodecFor(tVoid* pData,
                                    tSize nDataSize,
                                    tDataRepresentation eRepresentation = deserialized) const;
    cCodec MakeCodecFor(tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation = deserialized) const;

private:
    std::shared_ptr<const cStructLayout> m_pLayout;
    tResult m_oResult;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_CODEC_FACTORY_H
