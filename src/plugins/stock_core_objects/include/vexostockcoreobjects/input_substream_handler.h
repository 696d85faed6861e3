// One input (sub)stream of the substream dissector whose type carries a
// media description, turned into a numbered range of output substreams:
//
//  - one plain substream per static element (array entries one by one),
//    with the plain stream type of its value type and one value a sample;
//  - on request and for deserialized data only, one substream per nested
//    struct (and per entry of an array of structs) and per array of more
//    than one entry, whose samples copy the bytes of that element range.
//
//     cInputSubstreamHandler oHandler("a.", *pType, 0, true, pList);
//     oHandler.EnableSubStream(2);
//     oHandler.ProcessSample(*pSample, pWriter);   // one output sample, id 2
//
// Plain ids come first, in element order, then the struct and array ids in
// the order of the walk (a struct before its members, an array after its
// entries). The handler has no lock: the dissector guards the enabled ids.
#ifndef VEXOSTOCKCOREOBJECTS_INPUT_SUBSTREAM_HANDLER_H
#define VEXOSTOCKCOREOBJECTS_INPUT_SUBSTREAM_HANDLER_H

#include <vexomediadescription/sample_codec.h>

#include <vexofiltersdk/stream_type_helper.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlelement.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/variant.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vexo
{
namespace stock_core_objects
{

/// The plain stream type of a value type; ERR_NOT_SUPPORTED "unsupported
/// element type: %d" thrown for one without a plain type.
dava::ant::object_ptr<const streaming::ant::IStreamType>
create_signal_stream_type(vexo_util::tVariantType eType);

/// A finished sample of that plain type holding @p oValue; ERR_NOT_SUPPORTED
/// "unsupported decoding" thrown for a value without a plain type.
dava::ant::object_ptr<const streaming::ant::ISample>
create_signal_substream_sample(base::flash::tNanoSeconds tmTime, const vexo_util::cVariant& oValue,
                               tUInt32 ui32SubStreamId);

/// The resolved DDL text of the struct "array" whose one element "values"
/// is @p poElement's array; failures thrown.
vexo_util::cString generate_array_description(const vexo_ddl::cDDLDescription* poDescription,
                                              const vexo_ddl::cDDLElement* poElement);

/**
 * A DDL text imported against the default description of language version
 * 4.0, with the resolved text of each of its structs (the struct and all it
 * depends on). Throws the importer's failure, "Invalid DDL: %s" for a text
 * that does not import, a resolver's failure and ERR_NOT_FOUND "Definition
 * for %s not found." when the named struct is missing.
 */
class cResolvedDescription
{
public:
    cResolvedDescription(const std::string& strStructName, const std::string& strDDL);
    ~cResolvedDescription();
    cResolvedDescription(const cResolvedDescription&) = delete;
    cResolvedDescription& operator=(const cResolvedDescription&) = delete;

    const vexo_ddl::cDDLDescription& GetDescription() const { return *m_poDescription; }
    const vexo_ddl::cDDLComplex& GetStruct() const { return *m_poStruct; }
    /// Empty for a name the description has no struct of.
    const std::string& GetResolved(const std::string& strStructName) const;

private:
    tVoid Release();

    vexo_ddl::cDDLDescription* m_poDefault = nullptr;
    std::unique_ptr<vexo_ddl::cDDLImporter> m_pImporter;
    vexo_ddl::cDDLDescription* m_poDescription = nullptr;
    const vexo_ddl::cDDLComplex* m_poStruct = nullptr;
    std::unordered_map<std::string, std::string> m_oResolvedStructDescriptions;
};

class cInputSubstreamHandler
{
public:
    /**
     * Registers every output substream in @p pSubStreamTypes, from
     * @p ui32FirstId on, with @p strNamePrefix before each name. Throws when
     * the type has no usable media description, an element has no plain
     * type or the struct and array substreams cannot be made.
     */
    cInputSubstreamHandler(const vexo_util::cString& strNamePrefix,
                           const streaming::ant::IStreamType& oStreamType, tUInt32 ui32FirstId,
                           bool bCreateStructAndArraySubstreams,
                           std::shared_ptr<filter::hollow::cSubStreamTypes> pSubStreamTypes);

    cInputSubstreamHandler(const cInputSubstreamHandler&) = delete;
    cInputSubstreamHandler& operator=(const cInputSubstreamHandler&) = delete;

    /// One past the handler's last output id.
    tUInt32 GetNextSubStreamIndex() const { return m_ui32NextId; }
    tUInt32 GetFirstSubStreamIndex() const { return m_ui32FirstId; }

    tVoid EnableSubStream(tUInt32 ui32Id) { m_oEnabledIds.insert(ui32Id); }
    tVoid DisableSubStream(tUInt32 ui32Id) { m_oEnabledIds.erase(ui32Id); }
    bool IsSubStreamEnabled(tUInt32 ui32Id) const { return m_oEnabledIds.count(ui32Id) != 0; }
    bool HasEnabledSubstreams() const { return !m_oEnabledIds.empty(); }
    /// A copy, in no defined order, for processing outside the guard.
    tVoid CopyEnabledSubStreams(std::vector<tUInt32>& vecIds) const
    {
        vecIds.assign(m_oEnabledIds.begin(), m_oEnabledIds.end());
    }

    /// Over the enabled ids as they are; for one thread only.
    tResult ProcessSample(const streaming::ant::ISample& oSample,
                          streaming::flash::ISampleWriter* pWriter) const;
    /**
     * One output sample per id of @p vecIds, written with @p pWriter (the
     * write's result is dropped). The decoder's failure is returned
     * (ERR_INVALID_ARG for a buffer smaller than the struct); conversion and
     * allocation failures are thrown. What was written stays written.
     */
    tResult ProcessSample(const streaming::ant::ISample& oSample,
                          streaming::flash::ISampleWriter* pWriter,
                          const std::vector<tUInt32>& vecIds) const;

    /// (first, end) element indexes of the struct and array substreams, in
    /// id order from the first complex id; an end of 0 reaches to the end.
    const std::vector<std::pair<tUInt64, tUInt64>>& GetElementRanges() const
    {
        return m_vecElementRanges;
    }
    tUInt32 GetFirstComplexSubStreamIndex() const { return m_ui32FirstComplexId; }

private:
    tVoid CreateComplexSubStreams(const std::string& strStructName, const std::string& strDDL);
    tVoid WalkStruct(const vexo_ddl::cDDLComplex& oStruct, const std::string& strPrefix,
                     const cResolvedDescription& oDescription);
    tVoid AddStructSubStream(const std::string& strPath, const vexo_ddl::cDDLComplex& oStruct,
                             const cResolvedDescription& oDescription);
    tVoid AddArraySubStream(const std::string& strPath, const vexo_ddl::cDDLElement& oElement,
                            const vexo_ddl::cDDLDescription& oDescription);
    /// (first, end) of the members of @p strPath ("." or "[" after it);
    /// ERR_NOT_FOUND thrown when it has none.
    tVoid AppendElementRange(const std::string& strPath, bool bArray);
    tVoid Register(const std::string& strPath,
                   const dava::ant::object_ptr<const streaming::ant::IStreamType>& pType);
    dava::ant::object_ptr<const streaming::ant::ISample>
    CopiedSample(const mediadescription::ant::cSampleDecoder& oDecoder,
                 const streaming::ant::ISample& oSample, base::flash::tNanoSeconds tmTime,
                 tUInt32 ui32Id) const;

    vexo_util::cString m_strNamePrefix;
    std::unordered_set<tUInt32> m_oEnabledIds;
    tUInt32 m_ui32FirstId;
    tUInt32 m_ui32FirstComplexId;
    tUInt32 m_ui32NextId;
    std::vector<std::pair<tUInt64, tUInt64>> m_vecElementRanges;
    std::shared_ptr<filter::hollow::cSubStreamTypes> m_pSubStreamTypes;
    struct tPending
    {
        vexo_util::cString strName;
        tUInt32 ui32Id;
        dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    };
    // What construction registers, entered into the shared list at its end.
    std::unique_ptr<filter::hollow::cSubStreamTypes> m_pStaging;
    std::vector<tPending> m_vecPending;
    mediadescription::flash::cSampleCodecFactory m_oCodecFactory;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_INPUT_SUBSTREAM_HANDLER_H
