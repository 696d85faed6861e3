// Pins joined over stock streams for the stock filter benchmarks: a link
// between two pins, a source writer with its samples made up front, and a
// push reader that drains its input.
#ifndef VEXO_BENCH_SUPPORT_STOCK_PINS_H
#define VEXO_BENCH_SUPPORT_STOCK_PINS_H

#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstddef>
#include <vector>

namespace bench_support
{

namespace stock_pins
{
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::stock_core_objects::cFactorySampleStream;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace stock = vexo::stock_core_objects;
} // namespace stock_pins

using namespace stock_pins;


/// An output pin joined to an input pin over a stock stream, with the
/// trigger path wired; taken down again at the end.
class cLink
{
public:
    cLink(const object_ptr<ant::IPin>& pOut, const object_ptr<ant::IPin>& pIn)
        : m_pOut(pOut), m_pStream(make_object_ptr<cFactorySampleStream>()), m_pIn(pIn)
    {
        const object_ptr<ant::ISampleStream> pStream(m_pStream);
        vexo::streaming::testing::connect_pin(m_pIn, pStream, true);
        vexo::streaming::testing::connect_pin(m_pOut, pStream, true);
    }
    ~cLink()
    {
        m_pStream->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pIn));
        m_pOut->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream));
        m_pOut->Disconnect();
        m_pIn->Disconnect();
    }

private:
    object_ptr<ant::IOutPin> m_pOut;
    object_ptr<cFactorySampleStream> m_pStream;
    object_ptr<ant::IInPin> m_pIn;
};

/// A writer on its own output pin with its BATCH samples made up front.
template <std::size_t BATCH>
class cSource
{
public:
    cSource(std::size_t nPayload, tUInt32 nSubStreamId)
    {
        m_oWriter.SetName("source");
        m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
        for (std::size_t n = 0; n < BATCH; ++n)
        {
            const object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
            pSample->SetTime(static_cast<tTimeStamp>(n));
            pSample->SetSubStreamId(nSubStreamId);
            vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
            pSample->WriteLock(pBuffer, nPayload);
            m_vecSamples.emplace_back(pSample);
        }
    }
    ~cSource() { m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>()); }

    void Feed()
    {
        for (const auto& pSample : m_vecSamples)
        {
            m_oWriter.Write(pSample);
        }
        m_oWriter.Flush();
        m_oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1));
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

    flash::cSampleWriter m_oWriter;

private:
    object_ptr<flash::cOutPin> m_pPin = make_object_ptr<flash::cOutPin>("source");
    std::vector<object_ptr<const ant::ISample>> m_vecSamples;
};

/// A push reader on its own input pin.
class cDrain
{
public:
    cDrain()
    {
        m_oReader.SetName("drain");
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
    }
    ~cDrain() { m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>()); }

    std::size_t Drain()
    {
        std::size_t nRead = 0;
        object_ptr<const ant::ISample> pSample;
        while (m_oReader.GetNextSample(pSample).IsOk())
        {
            ++nRead;
        }
        return nRead;
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

private:
    object_ptr<flash::cInPin> m_pPin = make_object_ptr<flash::cInPin>("drain");
    stock::tStockFilterReader m_oReader;
};

inline object_ptr<ant::IPin> pin_of(const ant::IFilter& oFilter, const char* strName)
{
    object_ptr<ant::IPin> pPin;
    oFilter.FindPin(strName, pPin);
    return pPin;
}

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_STOCK_PINS_H
