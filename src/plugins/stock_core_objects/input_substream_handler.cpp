/*
 * Splits one input stream with a media description into numbered substreams: one per static
 * element and, on request, one per nested struct and array. Construction does the naming and
 * numbering; elements take the first ids, structs and arrays follow, and the finished list reaches
 * the shared substream types at the very end. At run time the wanted ids of a sample become either
 * a plain sample holding one decoded value or a copy of a byte range of the input. Both phases
 * rely on the same contiguous numbering, so an id leads back to its element or range by
 * subtraction.
 */
#include <vexostockcoreobjects/input_substream_handler.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/output_sample_data.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/streammetatypeplain.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_ddl/codec/access_element.h>
#include <vexo_ddl/ddlrepresentation/ddlcloner.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>
#include <vexo_ddl/ddlrepresentation/ddlresolver.h>
#include <vexo_ddl/ddlrepresentation/ddlversion.h>
#include <vexo_util/std/log.h>

#include <cstdint>
#include <cstring>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/input_substream_handler";

typedef dava::ant::object_ptr<const streaming::ant::IStreamType> tTypePtr;

// The line and function come from the caller, because __LINE__ used in here would name this helper
// instead of the place that failed. Being noreturn, it lets the switches below end in a throw
// without a return value.
[[noreturn]] tVoid throw_result(tResult nCode, const vexo_util::cString& strMessage, tInt32 nLine,
                                const tChar* strFunction)
{
    throw tResult(nCode, strMessage.GetPtr(), nLine, s_strFile, strFunction);
}

// Passes success through; a failure is rethrown as an exception with the caller's position added,
// so steps in constructors and helpers need no result of their own.
tVoid throw_if_failed(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, s_strFile, nLine, strFunction, "");
    }
}

template <typename T>
tTypePtr plain_type()
{
    return tTypePtr(dava::ant::make_object_ptr<streaming::ant::stream_type_plain<T>>());
}

// Callers spell out T instead of letting it be deduced from the getter, so the payload has the
// type that the matching plain stream type announces. Release hands the finished sample over from
// the temporary that built it.
template <typename T>
dava::ant::object_ptr<const streaming::ant::ISample> plain_sample(base::flash::tNanoSeconds tmTime,
                                                                  T oValue, tUInt32 ui32Id)
{
    return streaming::flash::output_sample_data<T>(tmTime, oValue, ui32Id).Release();
}

} // namespace

// Maps a DDL element type to the plain stream type of one value. The cases must stay in step with
// create_signal_substream_sample: a type handled here but not there would be announced and then
// throw at its first sample. An unsupported element type makes the constructor of the handler fail
// as a whole.
tTypePtr create_signal_stream_type(vexo_util::tVariantType eType)
{
    switch (eType)
    {
    case vexo_util::VT_Bool:
        return plain_type<bool>();
    case vexo_util::VT_Int8:
        return plain_type<signed char>();
    case vexo_util::VT_UInt8:
        return plain_type<std::uint8_t>();
    case vexo_util::VT_Int16:
        return plain_type<std::int16_t>();
    case vexo_util::VT_UInt16:
        return plain_type<std::uint16_t>();
    case vexo_util::VT_Int32:
        return plain_type<std::int32_t>();
    case vexo_util::VT_UInt32:
        return plain_type<std::uint32_t>();
    case vexo_util::VT_Float32:
        return plain_type<float>();
    case vexo_util::VT_Float64:
        return plain_type<double>();
    case vexo_util::VT_Int64:
        return plain_type<std::int64_t>();
    case vexo_util::VT_UInt64:
        return plain_type<std::uint64_t>();
    default:
        throw_result(
            ERR_NOT_SUPPORTED,
            vexo_util::cString::Format("unsupported element type: %d", static_cast<int>(eType)),
            __LINE__, "create_signal_stream_type");
    }
}

// The run-time counterpart of create_signal_stream_type: the variant's own type tag picks both the
// getter and the payload type, so no value is converted on the way. An unsupported tag throws
// rather than returning a null sample.
dava::ant::object_ptr<const streaming::ant::ISample>
create_signal_substream_sample(base::flash::tNanoSeconds tmTime, const vexo_util::cVariant& oValue,
                               tUInt32 ui32Id)
{
    switch (oValue.GetType())
    {
    case vexo_util::VT_Bool:
        return plain_sample<bool>(tmTime, oValue.GetBool(), ui32Id);
    case vexo_util::VT_Int8:
        return plain_sample<signed char>(tmTime, oValue.GetInt8(), ui32Id);
    case vexo_util::VT_UInt8:
        return plain_sample<std::uint8_t>(tmTime, oValue.GetUInt8(), ui32Id);
    case vexo_util::VT_Int16:
        return plain_sample<std::int16_t>(tmTime, oValue.GetInt16(), ui32Id);
    case vexo_util::VT_UInt16:
        return plain_sample<std::uint16_t>(tmTime, oValue.GetUInt16(), ui32Id);
    case vexo_util::VT_Int32:
        return plain_sample<std::int32_t>(tmTime, oValue.GetInt32(), ui32Id);
    case vexo_util::VT_UInt32:
        return plain_sample<std::uint32_t>(tmTime, oValue.GetUInt32(), ui32Id);
    case vexo_util::VT_Float32:
        return plain_sample<float>(tmTime, oValue.GetFloat32(), ui32Id);
    case vexo_util::VT_Float64:
        return plain_sample<double>(tmTime, oValue.GetFloat64(), ui32Id);
    case vexo_util::VT_Int64:
        return plain_sample<std::int64_t>(tmTime, oValue.GetInt64(), ui32Id);
    case vexo_util::VT_UInt64:
        return plain_sample<std::uint64_t>(tmTime, oValue.GetUInt64(), ui32Id);
    default:
        throw_result(ERR_NOT_SUPPORTED, "unsupported decoding", __LINE__,
                     "create_signal_substream_sample");
    }
}

// Builds the DDL text for an array substream. An array member has no struct name of its own to
// describe it by, so a struct "array" with the single member "values" is wrapped around it; for a
// member "float c[4]" that is a struct holding "values" with array size 4. The work is done on a
// clone, which leaves the caller's description without the extra struct.
vexo_util::cString generate_array_description(const vexo_ddl::cDDLDescription* poDescription,
                                              const vexo_ddl::cDDLElement* poElement)
{
    vexo_ddl::cDDLCloner oCloner;
    throw_if_failed(oCloner.SetOriginal(poDescription), __LINE__, "generate_array_description");
    // Destroys the clone on every way out, including the throws below. It is in place before
    // CreateNew so that a failure there is covered too.
    struct tClone
    {
        vexo_ddl::cDDLCloner& oCloner;
        ~tClone() { oCloner.DestroyDDL(); }
    } sClone{oCloner};
    throw_if_failed(oCloner.CreateNew(0), __LINE__, "generate_array_description");
    vexo_ddl::cDDLDescription* const poClone = oCloner.GetDDL();

    // The type is looked up by name in the clone, not taken from the element, because the
    // element's type object belongs to the original description. Structs are tried first, then
    // data types.
    const vexo_util::cString strType = poElement->GetType();
    vexo_ddl::IDDLDataType* poType = poClone->GetStructByName(strType);
    if (poType == nullptr)
    {
        poType = poClone->GetDataTypeByName(strType);
    }
    if (poType == nullptr)
    {
        throw_result(ERR_NOT_FOUND,
                     vexo_util::cString::Format("Type %s not found.", strType.GetPtr()), __LINE__,
                     "generate_array_description");
    }
    auto* const poArray = new vexo_ddl::cDDLComplex(
        "array", 1, "", vexo_ddl::cDDLAlignment::e1, vexo_ddl::tDDLElementVec(), 1,
        vexo_ddl::cDDLVersionHelper::GetDefaultVersion());
    // Size, byte order and alignment are taken over from the original element, so the wrapped
    // array describes the same layout as the member whose bytes are copied later.
    poArray->AddElement(new vexo_ddl::cDDLElement(poType, "values", 0, poElement->GetArraysize(),
                                                  poElement->GetByteorder(),
                                                  poElement->GetAlignment()),
                        -1);
    poClone->AddStruct(poArray, -1);
    vexo_ddl::cDDLResolver oResolver("array");
    throw_if_failed(oResolver.VisitDDL(poClone), __LINE__, "generate_array_description");
    // The text is returned by value and therefore complete before the guard destroys the clone it
    // was made from.
    return oResolver.GetResolvedXML();
}

// Parses the DDL on top of a default description, resolves a text for each struct found and
// remembers the requested one. Texts for the other structs are needed as well, since nested
// members get substreams of their own types.
cResolvedDescription::cResolvedDescription(const std::string& strStructName,
                                           const std::string& strDDL)
{
    const tFloat64 fVersion = vexo_ddl::cDDLVersionHelper::GetVersionEnumAsFloat(6);
    m_poDefault = vexo_ddl::cDDLDescription::CreateDefault(fVersion, 4, true);
    if (m_poDefault == nullptr)
    {
        throw_result(ERR_MEMORY, "Unable to create the default description", __LINE__,
                     "cResolvedDescription");
    }
    // A constructor that throws gets no destructor call, so whatever was created so far has to be
    // released here before the exception goes on.
    try
    {
        m_pImporter = std::make_unique<vexo_ddl::cDDLImporter>(true, true);
        const tResult oLoad = m_pImporter->SetXML(strDDL.c_str());
        if (oLoad.IsFailed())
        {
            throw dava::kiwi::detail::annotate_result(oLoad, s_strFile, __LINE__,
                                                      "cResolvedDescription",
                                                      m_pImporter->GetErrorDesc().GetPtr());
        }
        const tResult oImport = m_pImporter->CreatePartial(m_poDefault, fVersion);
        if (oImport.IsFailed())
        {
            throw_result(
                oImport,
                vexo_util::cString::Format("Invalid DDL: %s", m_pImporter->GetErrorDesc().GetPtr()),
                __LINE__, "cResolvedDescription");
        }
        // The description stays with the importer, which destroys it in Release; this pointer and
        // m_poStruct are valid no longer than that.
        m_poDescription = m_pImporter->GetDDL();
        for (vexo_ddl::cDDLComplex* const poStruct : m_poDescription->GetStructs())
        {
            const vexo_util::cString strName = poStruct->GetName();
            vexo_ddl::cDDLResolver oResolver(strName);
            throw_if_failed(oResolver.VisitDDL(m_poDescription), __LINE__, "cResolvedDescription");
            m_oResolvedStructDescriptions[strName.GetPtr()] = oResolver.GetResolvedXML().GetPtr();
            if (strStructName == strName.GetPtr())
            {
                m_poStruct = poStruct;
            }
        }
        // The loop runs through without meeting the requested name when the DDL is valid but
        // defines other structs; that is an error here, so GetStruct has a struct to refer to
        // after construction.
        if (m_poStruct == nullptr)
        {
            throw_result(
                ERR_NOT_FOUND,
                vexo_util::cString::Format("Definition for %s not found.", strStructName.c_str()),
                __LINE__, "cResolvedDescription");
        }
    }
    catch (...)
    {
        Release();
        throw;
    }
}

cResolvedDescription::~cResolvedDescription()
{
    Release();
}

// The imported description was created on top of the default one, so it goes first and the default
// description last.
tVoid cResolvedDescription::Release()
{
    if (m_pImporter)
    {
        m_pImporter->DestroyDDL();
        m_pImporter.reset();
    }
    vexo_ddl::cDDLImporter::DestroyDDL(m_poDefault);
    m_poDefault = nullptr;
}

// An unknown name yields a static fallback instead of a throw; being static, it keeps the returned
// reference valid after the call. A reference to a found text lives as long as this object.
const std::string& cResolvedDescription::GetResolved(const std::string& strStructName) const
{
    static const std::string s_strNone;
    const auto itText = m_oResolvedStructDescriptions.find(strStructName);
    return itText == m_oResolvedStructDescriptions.end() ? s_strNone : itText->second;
}

// Fixes the id layout used for the handler's lifetime: signals from m_ui32FirstId up to
// m_ui32FirstComplexId, structs and arrays from there up to m_ui32NextId, both ends exclusive.
// Take a first id of 10 and a struct with a member a, a nested struct b of two values and an array
// c of two values: the five elements get 10 to 14, b gets 15 and c gets 16.
cInputSubstreamHandler::cInputSubstreamHandler(
    const vexo_util::cString& strNamePrefix, const streaming::ant::IStreamType& oStreamType,
    tUInt32 ui32FirstId, bool bCreateStructAndArraySubstreams,
    std::shared_ptr<filter::hollow::cSubStreamTypes> pSubStreamTypes)
    : m_strNamePrefix(strNamePrefix), m_ui32FirstId(ui32FirstId), m_ui32FirstComplexId(ui32FirstId),
      m_ui32NextId(ui32FirstId), m_pSubStreamTypes(std::move(pSubStreamTypes)),
      m_pStaging(std::make_unique<filter::hollow::cSubStreamTypes>()), m_oCodecFactory(oStreamType)
{
    throw_if_failed(m_oCodecFactory.IsValid(), __LINE__, "cInputSubstreamHandler");
    const tSize nCount = m_oCodecFactory.GetStaticElementCount();
    for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
    {
        // Elements are registered in index order with nothing in between, so the id minus
        // m_ui32FirstId is the element index again: with a first id of 10, id 12 is element 2.
        // ProcessSample depends on this.
        const vexo_ddl::tStructElement* const pElement = m_oCodecFactory.GetStaticElement(nIndex);
        Register(pElement->strName.GetPtr(), create_signal_stream_type(pElement->eType));
    }
    // Closes the signal range. If no complex substreams follow, this equals m_ui32NextId and the
    // complex range is empty.
    m_ui32FirstComplexId = m_ui32NextId;
    if (bCreateStructAndArraySubstreams)
    {
        const auto oDescription =
            mediadescription::hollow::get_media_description_from_stream_type(oStreamType);
        // Struct and array substreams are raw copies of byte ranges in memory layout, which a
        // serialized input does not offer. Such an input is no failure: the handler logs the limit
        // and goes on with its signals.
        if (std::get<2>(oDescription) != vexo_ddl::deserialized)
        {
            const vexo_util::cString strSource =
                vexo_util::cString::Format("%s(%d)", s_strFile, __LINE__);
            vexo_util::log::add_entry(
                20, "Support for complex substreams is only available for deserialized input",
                strSource.GetPtr());
        }
        else
        {
            CreateComplexSubStreams(std::get<0>(oDescription), std::get<1>(oDescription));
        }
    }
    // Reached after all registrations and range lookups have succeeded; an exception before this
    // point leaves the shared list untouched.
    for (const tPending& sPending : m_vecPending)
    {
        m_pSubStreamTypes->SetSubStream(sPending.strName.GetPtr(), sPending.ui32Id,
                                        filter::flash::cStreamTypeHelper(sPending.pType));
    }
    m_vecPending.clear();
    // The staging list and the reference to the shared types serve construction alone and are let
    // go here.
    m_pStaging.reset();
    m_oEnabledIds.clear();
    m_pSubStreamTypes.reset();
}

tVoid cInputSubstreamHandler::CreateComplexSubStreams(const std::string& strStructName,
                                                      const std::string& strDDL)
{
    const cResolvedDescription oDescription(strStructName, strDDL);
    m_ui32NextId = m_ui32FirstComplexId;
    WalkStruct(oDescription.GetStruct(), "", oDescription);
}

// Descends depth first and registers a struct before its members. An array of structs gives one
// substream per entry and then one for the whole: p with size 2 yields "p[0]", its nested members,
// "p[1]", its nested members, then "p". Single plain values are passed over, as they already are
// signals. An array size of 0 yields nothing. The paths must have the spelling the codec's lookup
// expects, since AppendElementRange searches by them.
tVoid cInputSubstreamHandler::WalkStruct(const vexo_ddl::cDDLComplex& oStruct,
                                         const std::string& strPrefix,
                                         const cResolvedDescription& oDescription)
{
    for (const vexo_ddl::cDDLElement* const poElement : oStruct.GetElements())
    {
        const std::string strPath = strPrefix + poElement->GetName().GetPtr();
        const tUInt32 ui32ArraySize = poElement->GetArraysize();
        const auto* const poMember =
            dynamic_cast<const vexo_ddl::cDDLComplex*>(poElement->GetTypeObject());
        if (poMember != nullptr)
        {
            if (ui32ArraySize == 1)
            {
                AddStructSubStream(strPath, *poMember, oDescription);
                WalkStruct(*poMember, strPath + ".", oDescription);
            }
            else
            {
                for (tUInt32 nEntry = 0; nEntry < ui32ArraySize; ++nEntry)
                {
                    const std::string strEntry = strPath + "[" + std::to_string(nEntry) + "]";
                    AddStructSubStream(strEntry, *poMember, oDescription);
                    WalkStruct(*poMember, strEntry + ".", oDescription);
                }
            }
        }
        if (ui32ArraySize > 1)
        {
            AddArraySubStream(strPath, *poElement, oDescription.GetDescription());
        }
    }
}

tVoid cInputSubstreamHandler::AddStructSubStream(const std::string& strPath,
                                                 const vexo_ddl::cDDLComplex& oStruct,
                                                 const cResolvedDescription& oDescription)
{
    const std::string strName = oStruct.GetName().GetPtr();
    const std::string& strDDL = oDescription.GetResolved(strName);
    Register(strPath, mediadescription::flash::create_vexo_default_stream_type(strName.c_str(),
                                                                               strDDL.c_str()));
    // Must follow Register directly: the nth complex id finds its bytes in the nth range, so a
    // registration without a range, or in another order, would shift the later ones.
    AppendElementRange(strPath, false);
}

tVoid cInputSubstreamHandler::AddArraySubStream(const std::string& strPath,
                                                const vexo_ddl::cDDLElement& oElement,
                                                const vexo_ddl::cDDLDescription& oDescription)
{
    const vexo_util::cString strDDL = generate_array_description(&oDescription, &oElement);
    Register(strPath,
             mediadescription::flash::create_vexo_default_stream_type("array", strDDL.GetPtr()));
    AppendElementRange(strPath, true);
}

// Stores which static elements a struct or array covers, as a first index and an exclusive end
// index. With elements a, b.x, b.y, c[0], c[1], the struct b covers 1 up to 3. An end of 0 is read
// by CopiedSample as "to the end of the data"; it cannot be mistaken for a real end, which lies
// above its first index.
tVoid cInputSubstreamHandler::AppendElementRange(const std::string& strPath, bool bArray)
{
    const auto& oFactory = static_cast<const vexo_ddl::cCodecFactory&>(m_oCodecFactory);
    const vexo_util::cString strMember(strPath.c_str());
    tSize nFirst = 0;
    tSize nEnd = 0;
    throw_if_failed(bArray
                        ? vexo_ddl::access_element::find_array_index(oFactory, strMember, nFirst)
                        : vexo_ddl::access_element::find_struct_index(oFactory, strMember, nFirst),
                    __LINE__, "AppendElementRange");
    throw_if_failed(
        bArray ? vexo_ddl::access_element::find_array_end_index(oFactory, strMember, nFirst, nEnd)
               : vexo_ddl::access_element::find_struct_end_index(oFactory, strMember, nFirst, nEnd),
        __LINE__, "AppendElementRange");
    m_vecElementRanges.emplace_back(nFirst, nEnd);
}

// Gives the next free id to a path under the handler's name prefix. The id advances after the
// staging list has taken the entry, which keeps the numbering free of gaps.
tVoid cInputSubstreamHandler::Register(const std::string& strPath, const tTypePtr& pType)
{
    const vexo_util::cString strName = m_strNamePrefix + strPath.c_str();
    // Checked on a list of its own: the shared list gets nothing of a
    // handler that fails.
    m_pStaging->SetSubStream(strName.GetPtr(), m_ui32NextId,
                             filter::flash::cStreamTypeHelper(pType));
    m_vecPending.push_back(tPending{strName, m_ui32NextId, pType});
    ++m_ui32NextId;
}

// Works on a local copy of the enabled ids, so the loop in the other overload runs over a list
// that stays fixed for the whole sample.
tResult cInputSubstreamHandler::ProcessSample(const streaming::ant::ISample& oSample,
                                              streaming::flash::ISampleWriter* pWriter) const
{
    std::vector<tUInt32> vecIds;
    CopyEnabledSubStreams(vecIds);
    return ProcessSample(oSample, pWriter, vecIds);
}

// Writes one output sample per listed id of this handler, in list order and with the input's time.
// A sample that cannot be decoded is returned as a failure before anything is written. Later
// trouble, such as an unsupported value or a range outside the sample, leaves as an exception, and
// samples written before it stay written.
tResult cInputSubstreamHandler::ProcessSample(const streaming::ant::ISample& oSample,
                                              streaming::flash::ISampleWriter* pWriter,
                                              const std::vector<tUInt32>& vecIds) const
{
    const mediadescription::ant::cSampleDecoder oDecoder = m_oCodecFactory.MakeDecoderFor(oSample);
    const tResult oValid = oDecoder.IsValid();
    if (oValid.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oValid, s_strFile, __LINE__, "ProcessSample",
                                                   "");
    }
    const base::flash::tNanoSeconds tmTime = streaming::giant::get_sample_time(oSample);
    for (const tUInt32 ui32Id : vecIds)
    {
        // The list may name ids of other handlers on the same output; the check also keeps both
        // subtractions below from wrapping around or reaching past the stored ranges.
        if (ui32Id < m_ui32FirstId || ui32Id >= m_ui32NextId)
        {
            // Not one of ours.
            continue;
        }
        dava::ant::object_ptr<const streaming::ant::ISample> pOutput;
        if (ui32Id < m_ui32FirstComplexId)
        {
            pOutput = create_signal_substream_sample(
                tmTime, oDecoder.GetElementValue(tSize(ui32Id - m_ui32FirstId)), ui32Id);
        }
        else
        {
            pOutput = CopiedSample(oDecoder, oSample, tmTime, ui32Id);
        }
        // The write's result is dropped, so a failed write does not keep the remaining ids from
        // being served.
        pWriter->Write(pOutput);
    }
    return ERR_NOERROR;
}

// Copies the bytes from the range's first element up to the address of the element after it.
// Padding in front of that next element is copied along, so the copy can be larger than the sum of
// its values.
dava::ant::object_ptr<const streaming::ant::ISample>
cInputSubstreamHandler::CopiedSample(const mediadescription::ant::cSampleDecoder& oDecoder,
                                     const streaming::ant::ISample& oSample,
                                     base::flash::tNanoSeconds tmTime, tUInt32 ui32Id) const
{
    const std::pair<tUInt64, tUInt64>& sRange = m_vecElementRanges[ui32Id - m_ui32FirstComplexId];
    // The input's bytes, to keep the copied range inside them.
    dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pInput;
    // The shared lock is held until the function returns, because the copy further down still
    // reads from this buffer.
    throw_if_failed(oSample.Lock(pInput), __LINE__, "CopiedSample");
    const auto* const pBegin = static_cast<const tUInt8*>(pInput->GetPtr());
    const tUInt8* const pLimit = pBegin + pInput->GetSize();
    const auto* const pStart =
        static_cast<const tUInt8*>(oDecoder.GetElementAddress(tSize(sRange.first)));
    const tUInt8* pStop = nullptr;
    // Nothing follows the struct or array, so there is no next element whose address could mark
    // the end. The end is then computed from the start of the data and its deserialized size.
    if (sRange.second != 0)
    {
        pStop = static_cast<const tUInt8*>(oDecoder.GetElementAddress(tSize(sRange.second)));
    }
    else
    {
        const auto* const pZero = static_cast<const tUInt8*>(oDecoder.GetElementAddress(0));
        if (pZero != nullptr && pStart != nullptr)
        {
            const tSize nToEnd = oDecoder.GetBufferSize(vexo_ddl::deserialized);
            // Compares offsets, so no pointer past the buffer is formed. With the data at offset 0
            // and a size of 24, a sample of 32 bytes ends the range at 24, while one of 20 bytes
            // ends it at the buffer's limit.
            pStop = (pZero - pBegin) + nToEnd < tSize(pLimit - pBegin) ? pZero + nToEnd : pLimit;
        }
    }
    // Also catches elements the decoder has no address for, including a missing element 0 above,
    // which leaves pStop null. An empty range, with both pointers equal, passes.
    if (pStart == nullptr || pStop == nullptr || pStart < pBegin || pStop > pLimit ||
        pStop < pStart)
    {
        throw_result(ERR_INVALID_ARG,
                     vexo_util::cString::Format("The bytes of substream %u lie outside the sample",
                                                static_cast<unsigned>(ui32Id)),
                     __LINE__, "CopiedSample");
    }
    dava::ant::object_ptr<streaming::hollow::ISample> pCopy;
    throw_if_failed(streaming::flash::alloc_sample(pCopy), __LINE__, "CopiedSample");
    pCopy->SetTime(tmTime);
    pCopy->SetSubStreamId(ui32Id);
    const tSize nSize = tSize(pStop - pStart);
    {
        // The block around this lock ends it before the sample is handed out as const.
        dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> pBuffer;
        throw_if_failed(pCopy->WriteLock(pBuffer, nSize), __LINE__, "CopiedSample");
        // An empty buffer may have no address, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (nSize != 0)
        {
            std::memcpy(pBuffer->GetPtr(), pStart, nSize);
        }
    }
    return dava::ant::object_ptr<const streaming::ant::ISample>(pCopy);
}

} // namespace stock_core_objects
} // namespace vexo
