// The core behind every pin: whether it is active, which stream it is
// connected to and which streamers are registered on it, kept in step. A
// streamer registered on a connected pin is started at once, connecting
// starts every streamer, disconnecting and unregistering end them again.
//
// Lock order: the core's recursive mutex is held across every streamer
// callback, so a streamer may call back into its pin on the same thread.
// The activation flag is read and written without that lock.
#ifndef VEXOSTREAMING3_PIN_CORE_H
#define VEXOSTREAMING3_PIN_CORE_H

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cPin
{
public:
    cPin() = default;
    /// Inactive, then disconnected: every streamer is ended.
    ~cPin();
    cPin(const cPin&) = delete;
    cPin& operator=(const cPin&) = delete;

    /// @p oPin owns this core; only its name is used, for the message.
    tResult Connect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream, const ant::IPin& oPin);
    tResult Disconnect();
    tBool IsConnected() const;
    tResult GetSampleStream(dava::ant::iobject_ptr<ant::ISampleStream>& pStream) const;
    /// The first streamer that knows a type; the stream is never asked.
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const;
    tResult SetActive();
    tResult SetInactive();
    tResult RegisterStreamer(flash::ISampleStreamer& oStreamer);
    /// Also allowed while active.
    tResult UnregisterStreamer(flash::ISampleStreamer& oStreamer);

protected:
    // Callbacks may register or unregister streamers of this pin: walks go
    // over a copy of the list and skip the streamers that left meanwhile.
    std::vector<flash::ISampleStreamer*> Snapshot() const;
    tBool IsRegistered(const flash::ISampleStreamer& oStreamer) const;

    std::atomic<bool> m_bActivated{false};
    mutable std::recursive_mutex m_oLockSampleStreamer;
    dava::ant::object_ptr<ant::ISampleStream> m_pSampleStream;
    /// Not owned: streamers unregister before they go.
    std::list<flash::ISampleStreamer*> m_oSampleStreamer;
};

} // namespace private_implementations

namespace ant
{

/// Lets an older reader or writer stand on a core as a newer streamer.
class cStreamerWrapper : public flash::ISampleStreamer
{
public:
    virtual ~cStreamerWrapper() = default;
    /// The wrapped older streamer.
    virtual ant::ISampleStreamer* GetInterface() = 0;
};

/// The adapter over ISampleReader or ISampleWriter; does not own it.
template <typename T>
class streamer_wrapper_implementation : public cStreamerWrapper
{
public:
    explicit streamer_wrapper_implementation(T& oStreamer) : m_oStreamer(oStreamer) {}

    tVoid SetName(const tChar*) override {}
    tResult GetName(base::ant::IString&&) override { return ERR_NOT_IMPL; }
    tResult SetType(const dava::ant::iobject_ptr<const IStreamType>&) override { return ERR_NOT_IMPL; }
    tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pType) const override
    {
        return m_oStreamer.GetType(pType);
    }
    tResult BeginStreaming(ISampleStream& oStream) override { return m_oStreamer.BeginStreaming(oStream); }
    tResult EndStreaming() override { return m_oStreamer.EndStreaming(); }
    tResult SetStreamerPin(const dava::ant::iobject_ptr<flash::IStreamerPin>&) override
    {
        return ERR_NOT_IMPL;
    }
    ant::ISampleStreamer* GetInterface() override { return &m_oStreamer; }

private:
    T& m_oStreamer;
};

/// The core of the older pins, with the adapters of their older streamers.
class pin_base : public private_implementations::cPin
{
public:
    pin_base() = default;
    /// Ends every streamer, adapters included, before the adapters go.
    ~pin_base();

    /// A streamer registered twice gets two adapters and starts twice.
    tResult Register(ISampleReader& oStreamer);
    tResult Register(ISampleWriter& oStreamer);
    /// Removes the earliest adapter of @p oStreamer.
    tResult Unregister(ant::ISampleStreamer& oStreamer);

private:
    template <typename T>
    tResult RegisterWrapped(T& oStreamer);

    std::list<std::shared_ptr<cStreamerWrapper>> m_oWrappers;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PIN_CORE_H
