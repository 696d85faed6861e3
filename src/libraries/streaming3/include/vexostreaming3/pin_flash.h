// The newer input and output pins. Newer streamers attach to them directly
// through IStreamerPin; they also run with nanosecond times. A run of a pin
// only runs its sub-items (the runners chained behind it).
//
//     auto pPin = make_object_ptr<flash::cInPin>("video");
//     oReader.SetStreamerPin(pPin);   // registers the reader on the pin
#ifndef VEXOSTREAMING3_PIN_FLASH_H
#define VEXOSTREAMING3_PIN_FLASH_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin_core.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_item.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>

#include <memory>

namespace vexo
{
namespace streaming
{
namespace flash
{
namespace detail
{

/// The whole state of a newer pin. The core is the later base, so it goes
/// first: it ends the streamers while the item still exists.
class cPinImplementation : public private_implementations::cTriggerPipeItem,
                           public private_implementations::cPin
{
};

/// The newer pin over its direction interface IInPin or IOutPin.
template <typename IDirection>
class pin : public dava::catwo::object<base::ant::IRunnable,
                                       ant::ITriggerPipeSource,
                                       ant::ITriggerPipeItem,
                                       ant::INamedGraphObject,
                                       ant::IPin,
                                       IDirection,
                                       base::flash::IRunnable,
                                       IStreamerPin>
{
public:
    typedef cPinImplementation cImplementation;
    // Both Run overrides take this type. Since each is marked override, the class compiles only
    // while the older and the newer IRunnable agree on it.
    typedef base::ant::IRunnable::tActivationType tActivationType;

    // The state is created here and never replaced, so every forwarding method dereferences the
    // pointer without a null check.
    pin() : m_pImplementation(new cImplementation()) {}
    // Delegating first makes the state exist before SetName uses it. The result of SetName is
    // dropped; a caller that needs it constructs without a name and calls SetName itself.
    explicit pin(const tChar* strName) : pin() { m_pImplementation->SetName(strName); }
    ~pin() override = default;

    // Goes to the trigger pipe half of the state. This layer checks neither activation nor
    // connection and passes the time on without converting it.
    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid* pvData, tSize nSize) override
    {
        return m_pImplementation->Run(tmTime, eType, pvData, nSize);
    }
    // Names no particular activation type; Run hands whatever eType it receives on unfiltered.
    tActivationType GetActivationType() const override { return base::ant::IRunnable::RUN_UNSPECIFIED; }

    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const override
    {
        return m_pImplementation->GetType(pType);
    }
    tBool IsConnected() const override { return m_pImplementation->IsConnected(); }
    // Changes the core half only; the Run methods of this class do not consult it.
    tResult SetActive() override { return m_pImplementation->SetActive(); }
    tResult SetInactive() override { return m_pImplementation->SetInactive(); }
    tResult Connect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream) override
    {
        // The core stores no name of its own, so the pin passes itself along as the IPin whose
        // name the core can ask for.
        return m_pImplementation->Connect(pStream, *this);
    }
    tResult Disconnect() override { return m_pImplementation->Disconnect(); }
    tResult GetSampleStream(dava::ant::iobject_ptr<ant::ISampleStream>& pStream) const override
    {
        return m_pImplementation->GetSampleStream(pStream);
    }

    // The nanosecond counterpart of Run above. Both end in the same item, so the sub-items
    // registered below serve callers of either interface.
    tResult Run(base::flash::tNanoSeconds tmTime, tActivationType eType, const tVoid* pvData,
                tSize nSize) override
    {
        return m_pImplementation->Run(tmTime, eType, pvData, nSize);
    }

    // Sub-items live in the trigger pipe half, apart from the streamers that RegisterStreamer puts
    // into the core half.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override
    {
        return m_pImplementation->RegisterSubItem(pSubRun, ui32Prio);
    }
    tResult UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override
    {
        return m_pImplementation->UnregisterSubItem(pSubRun);
    }
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override
    {
        return m_pImplementation->ChangePriority(pSubRun, ui32Prio);
    }
    tResult GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override
    {
        return m_pImplementation->GetSubItems(lstSubItems);
    }

    tResult GetName(base::ant::IString&& strName) const override
    {
        // A named rvalue reference is itself an lvalue, so the cast is needed to bind it to the
        // next IString&& parameter. It moves no data by itself.
        return m_pImplementation->GetName(std::move(strName));
    }
    tResult SetName(const tChar* strName) override { return m_pImplementation->SetName(strName); }
    tResult SetParent(const dava::ant::IObject* pParent) override
    {
        return m_pImplementation->SetParent(pParent);
    }
    tResult GetParent(const dava::ant::IObject*& pParent) const override
    {
        return m_pImplementation->GetParent(pParent);
    }

    // Takes the newer streamer directly, without the adapter that pin_base puts around older ones.
    // The core keeps a plain pointer, so the streamer has to be unregistered before it is
    // destroyed.
    tResult RegisterStreamer(ISampleStreamer& oStreamer) override
    {
        return m_pImplementation->RegisterStreamer(oStreamer);
    }
    tResult UnregisterStreamer(ISampleStreamer& oStreamer) override
    {
        return m_pImplementation->UnregisterStreamer(oStreamer);
    }

private:
    // Sole owner, which also makes the pin non-copyable. Constness does not pass through the
    // pointer: a const method here could call a changing method of the state without a compiler
    // error.
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace detail

class cInPin : public detail::pin<ant::IInPin>
{
public:
    cInPin() = default;
    explicit cInPin(const tChar* strName) : pin(strName) {}
};

// Differs from cInPin only in the direction interface it answers; state and forwarding are the
// same template code.
class cOutPin : public detail::pin<ant::IOutPin>
{
public:
    cOutPin() = default;
    explicit cOutPin(const tChar* strName) : pin(strName) {}
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PIN_FLASH_H
