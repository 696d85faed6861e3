/*
 * Provides the input and output pins of a graph as thin shells around a shared core. Each pin owns
 * a private object derived from pin_base, and its methods forward to that object, which holds the
 * stream, the active flag and the streamers. The two pins differ in the streamer they accept:
 * readers for cInPin, writers for cOutPin.
 */
#include <vexostreaming3/pin.h>

#include <vexostreaming3/pin_core.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::iobject_ptr;

class cInPin::cInPinPrivate : public vexo_util::d_ptr_impl<cInPin, cInPinPrivate>, public pin_base
{
};

cInPin::cInPin()
{
    _d = new cInPinPrivate();
    _d.Set_p(this);
}

// The delegated constructor creates the private data before the name is set. From then on the
// object counts as constructed, so its destructor runs if SetName throws.
cInPin::cInPin(const tChar* strName) : cInPin()
{
    SetName(strName);
}

cInPin::~cInPin()
{
    // Before the private data goes, so every adapter still receives its end.
    _d->SetInactive();
    // Disconnect refuses an active pin, so it has to follow SetInactive.
    _d->Disconnect();
}

tResult cInPin::GetType(iobject_ptr<const IStreamType>& pType) const
{
    return _d->GetType(pType);
}

tBool cInPin::IsConnected() const
{
    return _d->IsConnected();
}

tResult cInPin::SetActive()
{
    return _d->SetActive();
}

tResult cInPin::SetInactive()
{
    return _d->SetInactive();
}

// The pin passes itself along so that the core can put its name into the error when a stream is
// already connected.
tResult cInPin::Connect(const iobject_ptr<ISampleStream>& pStream)
{
    return _d->Connect(pStream, *this);
}

tResult cInPin::Disconnect()
{
    return _d->Disconnect();
}

tResult cInPin::GetSampleStream(iobject_ptr<ISampleStream>& pStream) const
{
    return _d->GetSampleStream(pStream);
}

tResult cInPin::RegisterStreamer(ISampleReader& oStreamer)
{
    return _d->Register(oStreamer);
}

// Takes the common streamer base, since the core finds the entry by the address of the interface.
tResult cInPin::UnregisterStreamer(ISampleStreamer& oStreamer)
{
    return _d->Unregister(oStreamer);
}

class cOutPin::cOutPinPrivate : public vexo_util::d_ptr_impl<cOutPin, cOutPinPrivate>, public pin_base
{
};

cOutPin::cOutPin()
{
    _d = new cOutPinPrivate();
    _d.Set_p(this);
}

cOutPin::cOutPin(const tChar* strName) : cOutPin()
{
    SetName(strName);
}

cOutPin::~cOutPin()
{
    // Before the private data goes, so every adapter still receives its end.
    _d->SetInactive();
    // As in cInPin, an active pin would keep its stream here.
    _d->Disconnect();
}

tResult cOutPin::GetType(iobject_ptr<const IStreamType>& pType) const
{
    return _d->GetType(pType);
}

tBool cOutPin::IsConnected() const
{
    return _d->IsConnected();
}

tResult cOutPin::SetActive()
{
    return _d->SetActive();
}

tResult cOutPin::SetInactive()
{
    return _d->SetInactive();
}

tResult cOutPin::Connect(const iobject_ptr<ISampleStream>& pStream)
{
    return _d->Connect(pStream, *this);
}

tResult cOutPin::Disconnect()
{
    return _d->Disconnect();
}

tResult cOutPin::GetSampleStream(iobject_ptr<ISampleStream>& pStream) const
{
    return _d->GetSampleStream(pStream);
}

// The ISampleWriter argument selects the writer overload of Register in pin_base.
tResult cOutPin::RegisterStreamer(ISampleWriter& oStreamer)
{
    return _d->Register(oStreamer);
}

tResult cOutPin::UnregisterStreamer(ISampleStreamer& oStreamer)
{
    return _d->Unregister(oStreamer);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
