// Typed access to the buffer of a sample whose layout a DDL struct
// describes. A factory holds the struct's layout and a default data
// representation; each decoder (reading) or codec (reading and writing)
// keeps the sample's buffer locked until it is destroyed:
//
//     flash::cSampleCodecFactory oFactory(pStreamType);
//     {
//         auto oCodec = oFactory.MakeCodecFor(*pSample);
//         oCodec.SetElementValue("pos.x", cVariant(tInt32(7)));
//     }
//     auto oDecoder = oFactory.MakeDecoderFor(*pSample);
//     cVariant oX = oDecoder.GetElementValue(oFactory.FindIndex("pos.x"));
//
// Elements are named by full name: nested members joined by ".", copies of
// an array of more than one element with "[index]".
#ifndef VEXOMEDIADESCRIPTION_SAMPLE_CODEC_H
#define VEXOMEDIADESCRIPTION_SAMPLE_CODEC_H

#include <vexomediadescription/type_reflection.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_ddl/codec/access_element.h>
#include <vexo_ddl/codec/codec_factory.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/variant.h>

#include <type_traits>
#include <utility>

namespace vexo
{
namespace mediadescription
{
namespace detail
{

/// Whether @p TEXT names an element (and is no index).
template <typename TEXT>
using enable_if_name = std::enable_if_t<std::is_convertible<TEXT, const tChar*>::value && !std::is_integral<TEXT>::value>;

/// The element access of a decoder or codec of the struct layout over a
/// locked buffer; the lock lives as long as the object.
template <typename BASE, typename LOCK>
class locked_access : public BASE
{
public:
    locked_access() = default;
    locked_access(BASE&& oAccess, LOCK&& pLock) : BASE(std::move(oAccess)), m_pLock(std::move(pLock)) {}
    locked_access(locked_access&&) = default;
    locked_access& operator=(locked_access&&) = default;

    using BASE::GetElement;
    using BASE::GetElementValue;

    /// The value; the 32-bit integer 0 when it cannot be read.
    vexo_util::cVariant GetElementValue(tSize nIndex) const
    {
        return vexo_ddl::access_element::get_value(static_cast<const BASE&>(*this), nIndex);
    }
    /// The value of the first element of that full name; empty when none.
    template <typename TEXT, typename = enable_if_name<TEXT>>
    vexo_util::cVariant GetElementValue(const TEXT& strName) const
    {
        return vexo_ddl::access_element::get_value(static_cast<const BASE&>(*this),
                                                   vexo_util::cString(static_cast<const tChar*>(strName)));
    }
    /// The value as text, or the name of its enumeration value.
    vexo_util::cString GetElementValueString(tSize nIndex) const
    {
        return vexo_ddl::access_element::get_value_as_string(static_cast<const BASE&>(*this), nIndex);
    }
    /// Empty text when no element has that name.
    template <typename TEXT, typename = enable_if_name<TEXT>>
    vexo_util::cString GetElementValueString(const TEXT& strName) const
    {
        return vexo_ddl::access_element::get_value_as_string(static_cast<const BASE&>(*this),
                                                             vexo_util::cString(static_cast<const tChar*>(strName)));
    }
    /// Throws ERR_INVALID_INDEX, annotated.
    const vexo_ddl::tStructElement* GetElement(tSize nIndex) const;

private:
    LOCK m_pLock;
};

/// The codec forms: a value written by full name.
template <typename BASE, typename LOCK>
class locked_codec : public locked_access<BASE, LOCK>
{
public:
    using locked_access<BASE, LOCK>::locked_access;
    using BASE::SetElementValue;

    /// Throws ERR_NOT_FOUND for an unknown name, or the write's failure.
    template <typename TEXT, typename = enable_if_name<TEXT>>
    tVoid SetElementValue(const TEXT& strName, const vexo_util::cVariant& oValue)
    {
        SetByName(static_cast<const tChar*>(strName), oValue);
    }

private:
    tVoid SetByName(const tChar* strName, const vexo_util::cVariant& oValue);
};

tVoid throw_annotated(const tResult& oResult, const tChar* strFunction, const tChar* strMessage);

template <typename BASE, typename LOCK>
const vexo_ddl::tStructElement* locked_access<BASE, LOCK>::GetElement(tSize nIndex) const
{
    const vexo_ddl::tStructElement* pElement = nullptr;
    const tResult oResult = BASE::GetElement(nIndex, pElement);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, "GetElement", "");
    }
    return pElement;
}

template <typename BASE, typename LOCK>
tVoid locked_codec<BASE, LOCK>::SetByName(const tChar* strName, const vexo_util::cVariant& oValue)
{
    const tResult oResult = vexo_ddl::access_element::set_value(static_cast<BASE&>(*this),
                                                                vexo_util::cString(strName), oValue);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, "SetElementValue", strName);
    }
}

typedef dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> tReadLock;
typedef dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> tWriteLock;

} // namespace detail

namespace ant
{

class cStaticSampleDecoder : public detail::locked_access<vexo_ddl::cStaticDecoder, detail::tReadLock>
{
public:
    using locked_access::locked_access;
};

class cSampleDecoder : public detail::locked_access<vexo_ddl::cDecoder, detail::tReadLock>
{
public:
    using locked_access::locked_access;
};

class cStaticSampleCodec : public detail::locked_codec<vexo_ddl::cStaticCodec, detail::tWriteLock>
{
public:
    using locked_codec::locked_codec;
};

class cSampleCodec : public detail::locked_codec<vexo_ddl::cCodec, detail::tWriteLock>
{
public:
    using locked_codec::locked_codec;
};

/// The layout of one struct and the default data representation.
class cSampleCodecFactory : public vexo_ddl::cCodecFactory
{
public:
    /// Invalid (ERR_NOT_INITIALIZED); deserialized by default.
    cSampleCodecFactory();
    cSampleCodecFactory(const tChar* strStructName, const tChar* strDDL, vexo_ddl::tDataRepresentation eRepresentation);
    cSampleCodecFactory(const vexo_ddl::cDDLComplex* poStruct, vexo_ddl::tDataRepresentation eRepresentation);

    vexo_ddl::tDataRepresentation GetDefaultDataRepresentation() const { return m_eRepresentation; }

    // A buffer that cannot be locked gives an access over no data, whose
    // IsValid fails.
    cStaticSampleDecoder MakeStaticDecoderFor(const streaming::ant::ISample& oSample) const;
    cStaticSampleDecoder MakeStaticDecoderFor(const streaming::ant::ISample& oSample,
                                              vexo_ddl::tDataRepresentation eRepresentation) const;
    cSampleDecoder MakeDecoderFor(const streaming::ant::ISample& oSample) const;
    cSampleDecoder MakeDecoderFor(const streaming::ant::ISample& oSample,
                                  vexo_ddl::tDataRepresentation eRepresentation) const;
    /// The buffer is locked asking for the static deserialized size,
    /// whatever the representation.
    cStaticSampleCodec MakeStaticCodecFor(streaming::ant::ISample& oSample,
                                          vexo_ddl::tDataRepresentation eRepresentation) const;
    cSampleCodec MakeCodecFor(streaming::ant::ISample& oSample, vexo_ddl::tDataRepresentation eRepresentation) const;

    using vexo_ddl::cCodecFactory::GetStaticElement;

private:
    vexo_ddl::tDataRepresentation m_eRepresentation;
};

} // namespace ant

namespace flash
{

/// The factory made from a description; failures are thrown.
class cSampleCodecFactory : public ant::cSampleCodecFactory
{
public:
    cSampleCodecFactory() = default;
    /// Deserialized; does not throw, the factory may be invalid.
    cSampleCodecFactory(const tChar* strStructName, const tChar* strDDL);
    /// The printed structure, deserialized; throws when invalid.
    explicit cSampleCodecFactory(const cStructureType& oStructure);
    /// The stream type's media description; throws on failure.
    explicit cSampleCodecFactory(const streaming::ant::IStreamType& oStreamType);
    /// ERR_POINTER thrown for an empty pointer.
    explicit cSampleCodecFactory(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pStreamType);

    // Lookups over the static elements; ERR_NOT_FOUND thrown.
    tSize FindIndex(const tChar* strName) const;
    tSize FindArrayIndex(const tChar* strName) const;
    tSize FindStructIndex(const tChar* strName) const;

    using ant::cSampleCodecFactory::GetStaticElement;
    /// Throws ERR_INVALID_INDEX.
    const vexo_ddl::tStructElement* GetStaticElement(tSize nIndex) const;

private:
    typedef tResult (*tLookup)(const vexo_ddl::cCodecFactory&, const vexo_util::cString&, tSize&);
    tSize Find(const tChar* strName, tLookup pfnLookup, const tChar* strFormat, const tChar* strFunction) const;
};

} // namespace flash
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_SAMPLE_CODEC_H
