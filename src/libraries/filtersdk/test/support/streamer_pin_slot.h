// The pin a test streamer is registered with, kept the way the filter-side
// readers and writers keep theirs: moving to a pin leaves the old one.
#ifndef VEXOFILTERSDK_TEST_SUPPORT_STREAMER_PIN_SLOT_H
#define VEXOFILTERSDK_TEST_SUPPORT_STREAMER_PIN_SLOT_H

#include <vexostreaming3/samplestreamer_intf.h>

#include <vexo_dava/object_ptr.h>

namespace vexo_filtersdk_test
{

class cStreamerPinSlot
{
public:
    typedef vexo::streaming::flash::IStreamerPin IStreamerPin;

    void MoveTo(vexo::streaming::flash::ISampleStreamer& oStreamer,
                const vexo::dava::ant::iobject_ptr<IStreamerPin>& pPin)
    {
        Leave(oStreamer);
        m_pPin = pPin;
        if (m_pPin)
        {
            m_pPin->RegisterStreamer(oStreamer);
        }
    }

    void Leave(vexo::streaming::flash::ISampleStreamer& oStreamer)
    {
        if (m_pPin)
        {
            m_pPin->UnregisterStreamer(oStreamer);
            m_pPin.Reset();
        }
    }

    const vexo::dava::ant::object_ptr<IStreamerPin>& Pin() const { return m_pPin; }

private:
    vexo::dava::ant::object_ptr<IStreamerPin> m_pPin;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_STREAMER_PIN_SLOT_H
