/*
 * Ties DDL codecs to stream samples: the ant factory locks a sample, builds a decoder or codec
 * over the locked memory and hands both to one access object. Reading takes a read lock and
 * writing takes a write lock of a requested size. The flash factory builds on the ant one and
 * reports failures by throwing instead of returning a result. It can also be constructed from a
 * reflected structure, which it first prints as DDL text, or from a stream type.
 */
#include <vexomediadescription/ddl_printer.h>
#include <vexomediadescription/media_description_type.h>
#include <vexomediadescription/sample_codec.h>

#include <vexo_dava/exceptions.h>

#include <sstream>
#include <string>

namespace vexo
{
namespace mediadescription
{

using dava::kiwi::detail::annotate_result;
using vexo_ddl::tDataRepresentation;
using vexo_util::cString;

namespace detail
{

// The file and line recorded here are those of this helper, so strFunction is what tells a reader
// which caller failed.
tVoid throw_annotated(const tResult& oResult, const tChar* strFunction, const tChar* strMessage)
{
    throw annotate_result(oResult, __FILE__, __LINE__, strFunction, strMessage);
}

} // namespace detail

namespace ant
{

namespace
{

// Runs fnMake exactly once on either path, so a caller gets an access object even when the sample
// cannot be locked. ACCESS must be constructible from the made object and a read lock.
template <typename ACCESS, typename MAKE>
ACCESS make_read_access(const streaming::ant::ISample& oSample, MAKE fnMake)
{
    detail::tReadLock pLock;
    // The result and the pointer are both tested because the lock is dereferenced right after; a
    // successful result with an empty lock takes the fallback below.
    if (oSample.Lock(pLock).IsOk() && pLock)
    {
        // The access object is made while pLock still owns the lock. Moving pLock first would
        // leave nothing to read the pointer and size from.
        auto oAccess = fnMake(pLock->GetPtr(), pLock->GetSize());
        return ACCESS(std::move(oAccess), std::move(pLock));
    }
    // A failed lock is not reported here. The decoder is made over a null pointer and size 0 and
    // paired with an empty lock, so the failure has to be noticed through the returned object.
    return ACCESS(fnMake(nullptr, 0), detail::tReadLock());
}

// Write counterpart of make_read_access. nSize is what the lock is asked for, while fnMake gets
// the size the lock reports.
template <typename ACCESS, typename MAKE>
ACCESS make_write_access(streaming::ant::ISample& oSample, tSize nSize, MAKE fnMake)
{
    detail::tWriteLock pLock;
    if (oSample.WriteLock(pLock, nSize).IsOk() && pLock)
    {
        auto oAccess = fnMake(pLock->GetPtr(), pLock->GetSize());
        return ACCESS(std::move(oAccess), std::move(pLock));
    }
    return ACCESS(fnMake(nullptr, 0), detail::tWriteLock());
}

} // namespace

cSampleCodecFactory::cSampleCodecFactory() : m_eRepresentation(vexo_ddl::deserialized) {}

cSampleCodecFactory::cSampleCodecFactory(const tChar* strStructName,
                                         const tChar* strDDL,
                                         tDataRepresentation eRepresentation)
    : vexo_ddl::cCodecFactory(strStructName, strDDL), m_eRepresentation(eRepresentation)
{
}

cSampleCodecFactory::cSampleCodecFactory(const vexo_ddl::cDDLComplex* poStruct, tDataRepresentation eRepresentation)
    : vexo_ddl::cCodecFactory(poStruct), m_eRepresentation(eRepresentation)
{
}

// Uses the representation given at construction; the overload with two parameters overrides it for
// a single call.
cStaticSampleDecoder cSampleCodecFactory::MakeStaticDecoderFor(const streaming::ant::ISample& oSample) const
{
    return MakeStaticDecoderFor(oSample, m_eRepresentation);
}

cStaticSampleDecoder cSampleCodecFactory::MakeStaticDecoderFor(const streaming::ant::ISample& oSample,
                                                               tDataRepresentation eRepresentation) const
{
    // The qualified call picks the base class overload for raw memory instead of the sample
    // overloads of this class. Capturing this is sufficient because the lambda runs before
    // make_read_access returns.
    return make_read_access<cStaticSampleDecoder>(oSample, [this, eRepresentation](const tVoid* pData, tSize nSize)
                                                  { return vexo_ddl::cCodecFactory::MakeStaticDecoderFor(pData, nSize, eRepresentation); });
}

cSampleDecoder cSampleCodecFactory::MakeDecoderFor(const streaming::ant::ISample& oSample) const
{
    return MakeDecoderFor(oSample, m_eRepresentation);
}

cSampleDecoder cSampleCodecFactory::MakeDecoderFor(const streaming::ant::ISample& oSample,
                                                   tDataRepresentation eRepresentation) const
{
    return make_read_access<cSampleDecoder>(oSample, [this, eRepresentation](const tVoid* pData, tSize nSize)
                                            { return vexo_ddl::cCodecFactory::MakeDecoderFor(pData, nSize, eRepresentation); });
}

cStaticSampleCodec cSampleCodecFactory::MakeStaticCodecFor(streaming::ant::ISample& oSample,
                                                           tDataRepresentation eRepresentation) const
{
    // The sample is requested with the static buffer size of the deserialized layout whichever
    // eRepresentation is passed; the representation affects just the codec made over that memory.
    return make_write_access<cStaticSampleCodec>(
        oSample, GetStaticBufferSize(vexo_ddl::deserialized), [this, eRepresentation](tVoid* pData, tSize nSize)
        { return vexo_ddl::cCodecFactory::MakeStaticCodecFor(pData, nSize, eRepresentation); });
}

cSampleCodec cSampleCodecFactory::MakeCodecFor(streaming::ant::ISample& oSample,
                                               tDataRepresentation eRepresentation) const
{
    return make_write_access<cSampleCodec>(oSample, GetStaticBufferSize(vexo_ddl::deserialized),
                                           [this, eRepresentation](tVoid* pData, tSize nSize)
                                           { return vexo_ddl::cCodecFactory::MakeCodecFor(pData, nSize, eRepresentation); });
}

} // namespace ant

namespace flash
{

cSampleCodecFactory::cSampleCodecFactory(const tChar* strStructName, const tChar* strDDL)
    : ant::cSampleCodecFactory(strStructName, strDDL, vexo_ddl::deserialized)
{
}

// Goes through text: the structure is printed as DDL and then parsed by the constructor taking a
// name and DDL. Anything the printer throws for a layout it refuses leaves this constructor
// unchanged.
cSampleCodecFactory::cSampleCodecFactory(const cStructureType& oStructure)
{
    std::ostringstream oText;
    oText << cDDLPrinter(oStructure);
    // GetName returns by value, so the copy keeps the characters alive for the c_str call below.
    const std::string strName = oStructure.GetName();
    *this = cSampleCodecFactory(strName.c_str(), oText.str().c_str());
    // Validity is checked after the assignment, since it is the newly assigned factory that has to
    // be valid.
    const tResult oValid = IsValid();
    if (oValid.IsFailed())
    {
        throw annotate_result(oValid, __FILE__, __LINE__, "cSampleCodecFactory", "");
    }
}

// The lookup function writes its factory straight into *this, which the default base constructor
// has already set up for the deserialized representation.
cSampleCodecFactory::cSampleCodecFactory(const streaming::ant::IStreamType& oStreamType)
{
    const tResult oResult = ant::get_codec_factory_from_stream_type(oStreamType, *this);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, "cSampleCodecFactory", "");
    }
}

cSampleCodecFactory::cSampleCodecFactory(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pStreamType)
{
    // Has to come before the dereference below, which forwards to the constructor taking a
    // reference.
    if (pStreamType.Get() == nullptr)
    {
        throw tResult(ERR_POINTER, "The stream type pointer is empty", __LINE__, __FILE__, "cSampleCodecFactory");
    }
    *this = cSampleCodecFactory(*pStreamType.Get());
}

tSize cSampleCodecFactory::FindIndex(const tChar* strName) const
{
    return Find(strName, &vexo_ddl::access_element::find_index<vexo_ddl::cCodecFactory>,
                "Unable to find index of element '%s'.", "FindIndex");
}

tSize cSampleCodecFactory::FindArrayIndex(const tChar* strName) const
{
    return Find(strName, &vexo_ddl::access_element::find_array_index<vexo_ddl::cCodecFactory>,
                "Unable to find index of array '%s'.", "FindArrayIndex");
}

tSize cSampleCodecFactory::FindStructIndex(const tChar* strName) const
{
    return Find(strName, &vexo_ddl::access_element::find_struct_index<vexo_ddl::cCodecFactory>,
                "Unable to find index of struct '%s'.", "FindStructIndex");
}

// Shared body of the three index lookups, which differ in the lookup function, the message and the
// reported function name. strFormat must hold exactly one %s, which is filled with the searched
// name.
tSize cSampleCodecFactory::Find(const tChar* strName, tLookup pfnLookup, const tChar* strFormat,
                                const tChar* strFunction) const
{
    tSize nIndex = 0;
    // A null name is replaced before the string is built, so neither the lookup nor the error
    // message has to handle null.
    const cString strText(strName != nullptr ? strName : "");
    const tResult oFound = pfnLookup(*this, strText, nIndex);
    if (oFound.IsFailed())
    {
        throw annotate_result(oFound, __FILE__, __LINE__, strFunction, cString::Format(strFormat, strText.GetPtr()).GetPtr());
    }
    return nIndex;
}

// Turns the base class form, with its result code and output parameter, into a return value; a
// failed result, such as for an index the base rejects, becomes an exception.
const vexo_ddl::tStructElement* cSampleCodecFactory::GetStaticElement(tSize nIndex) const
{
    const vexo_ddl::tStructElement* pElement = nullptr;
    const tResult oResult = ant::cSampleCodecFactory::GetStaticElement(nIndex, pElement);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, "GetStaticElement", "");
    }
    return pElement;
}

} // namespace flash
} // namespace mediadescription
} // namespace vexo
