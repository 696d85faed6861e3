// A filter that passes a substreams stream through and narrows only its
// type: the output type lists the input's substreams whose names match
// "filter", as a prefix (stripped from the names, a separator after it
// stays) or as an ECMAScript regular expression over the whole name
// ("filter_mode" 0 or 1). Identifiers stay, so requests from below pass
// upstream unchanged through the reducer's request proxy. Every sample is
// forwarded, also those of substreams the reduced type does not list.
//
// Threads: a type announced upstream is reduced on the announcing thread
// and told downstream at once; both types are stored together under a
// mutex, and only after a successful build, so the runner's AcceptType
// reuses a reduced type only for the very input type it was built from.
#ifndef VEXOSTOCKCOREOBJECTS_SUBSTREAM_REDUCER_H
#define VEXOSTOCKCOREOBJECTS_SUBSTREAM_REDUCER_H

#include <vexostockcoreobjects/reducer_request_proxy.h>
#include <vexostockcoreobjects/request_proxy_writer.h>

#include <vexofiltersdk/filter_versions.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

#include <memory>
#include <mutex>

namespace vexo
{
namespace stock_core_objects
{

class cSubStreamReducer : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSubStreamReducer, "substream_reducer.streaming.vexo.cid",
                         "Substream Reducer");

    enum tFilterMode : tUInt8
    {
        Prefix = 0,
        Regex = 1
    };

    /// Throws the annotated failure of making the pins, properties or texts.
    cSubStreamReducer();
    /// Ends its processing, lowers the filter and makes the proxy inert.
    ~cSubStreamReducer() override;

    /// Writes the reduced type of @p pType; a type that cannot be reduced
    /// is refused with the reason.
    tResult AcceptType(ISampleReader* pReader,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// Writes @p pSample unchanged; the write's result is dropped.
    tResult ProcessInput(ISampleReader* pReader,
                         const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample) override;
    using cFilter::ProcessInput;

private:
    /// The type callback of the input reader.
    tResult TypeAnnounced(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    dava::ant::object_ptr<streaming::ant::IStreamType>
    Reduce(const streaming::ant::IStreamType& oType) const;

    cRequestProxyWriter* m_pOutputWriter = nullptr;
    base::hollow::property_variable<tUInt8> m_nFilterMode = Prefix;
    base::hollow::property_variable<vexo_util::cString> m_strFilter;
    /// Guards the two types: written on the announcing thread, read on the
    /// runner's.
    std::mutex m_oTypesLock;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pLastInputType;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pOutputType;
    dava::ant::object_ptr<cReducerRequestProxy> m_pProxy;
    /// Shared with the type callback, which may outlive the filter.
    struct tGate;
    std::shared_ptr<tGate> m_pGate;
};

/**
 * The substreams of @p oType whose names pass @p strFilter in @p eMode,
 * with their identifiers and types, in the order of @p oType. Throws
 * "Unable to parse regular expression '%s'", the refusal of a type without
 * substreams, and ERR_INVALID_ARG for an unknown mode.
 */
dava::ant::object_ptr<streaming::ant::IStreamType>
build_stream_type(const tChar* strFilter, cSubStreamReducer::tFilterMode eMode,
                  const streaming::ant::IStreamType& oType);

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SUBSTREAM_REDUCER_H
