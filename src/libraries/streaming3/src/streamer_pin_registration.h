// How a newer streamer moves from one pin to another; readers and writers
// share it.
#ifndef VEXOSTREAMING3_SRC_STREAMER_PIN_REGISTRATION_H
#define VEXOSTREAMING3_SRC_STREAMER_PIN_REGISTRATION_H

#include <vexostreaming3/samplestreamer_intf.h>

#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace detail
{

/// Leaves the pin in @p pHeld and registers @p oStreamer with @p pNew,
/// which @p pHeld then holds; the pins' results are dropped.
inline tVoid move_streamer_to_pin(dava::ant::object_ptr<flash::IStreamerPin>& pHeld,
                                  const dava::ant::iobject_ptr<flash::IStreamerPin>& pNew,
                                  flash::ISampleStreamer& oStreamer)
{
    try
    {
        if (pHeld)
        {
            // The pin may end the streaming through the streamer: kept
            // alive until then.
            const dava::ant::object_ptr<flash::IStreamerPin> pOld = pHeld;
            pHeld.Reset();
            pOld->UnregisterStreamer(oStreamer);
        }
        pHeld = pNew;
        if (pHeld)
        {
            pHeld->RegisterStreamer(oStreamer);
        }
    }
    catch (...)
    {
        // Dropped as the results are.
    }
}

} // namespace detail
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_STREAMER_PIN_REGISTRATION_H
