// The signal source of one stream without substreams, or of one substream,
// while it has one stream type: registered with the system's signal
// registry under the provider name, one signal per static element of the
// type's struct (id = the element's index in layout order, name = its full
// name with "/" for "."), and for each sample the value of every enabled
// signal as a 64-bit float with the sample's time in nanoseconds.
//
// Made, fed and destroyed on its stream provider's worker thread (or
// destroyed by the stream provider after the worker stopped); the registry
// enables and disables on any thread. While a signal is enabled it holds a
// request for the samples of its substream.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SUBSTREAM_SIGNAL_PROVIDER_H
#define VEXOMEDIADESCRIPTIONSERVICE_SUBSTREAM_SIGNAL_PROVIDER_H

#include <vexosystemsdk/signal_registry_intf.h>

#include <vexomediadescription/sample_codec.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <set>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

class cSampleStreamSignalProvider;

class cSubStreamStreamSignalProvider : public ISignalRegistry::ISignalProvider::IEnabledSignals
{
public:
    /**
     * Finds the registry (the runtime's first object that implements it),
     * registers @p strProviderName and announces the signals; the registry
     * may enable signals from within the announcement. Every failure is
     * thrown as a result from "cSubStreamStreamSignalProvider"; the
     * registration made by then is released first.
     */
    cSubStreamStreamSignalProvider(const tChar* strSubStreamName,
                                   const tChar* strProviderName,
                                   const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                                   mediadescription::flash::cSampleCodecFactory oCodecFactory,
                                   cSampleStreamSignalProvider& oOwner);
    /// Releases the registration first, so the registry enables nothing more.
    virtual ~cSubStreamStreamSignalProvider();
    cSubStreamStreamSignalProvider(const cSubStreamStreamSignalProvider&) = delete;
    cSubStreamStreamSignalProvider& operator=(const cSubStreamStreamSignalProvider&) = delete;

    /// Publishes the enabled signals of @p pSample in ascending id order; a
    /// sample too short for the struct publishes nothing. Ids beyond the
    /// element count publish 0.
    tResult ProcessSample(const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample);

    /// Same struct name and DDL text; the data representation may differ.
    tBool IsSameType(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) const;
    /**
     * Takes @p pType, the same type as IsSameType says, with a codec factory
     * of its own data representation when that differs from the current
     * one; registration, enabled signals and sample request stay.
     */
    tVoid Retype(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

    /// Always ERR_NOERROR; the id is not checked against the element count.
    tResult EnableSignal(tUInt64 ui64SignalId) override;
    /// Always ERR_NOERROR; an id that is not enabled is no error.
    tResult DisableSignal(tUInt64 ui64SignalId) override;

private:
    dava::ant::object_ptr<flash::ISignalRegistry::ISignalProvider> m_pRegistryProvider;
    mediadescription::flash::cSampleCodecFactory m_oCodecFactory;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pType;
    std::mutex m_oMutex;
    std::set<tUInt64> m_setEnabled;
    cSampleStreamSignalProvider& m_oOwner;
    std::string m_strSubStreamName;
    dava::ant::object_ptr<streaming::hollow::IStreamingRequest> m_pSampleRequest;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SUBSTREAM_SIGNAL_PROVIDER_H
