// The data ports of filter graphs, both directions and both generations:
// what they answer, how samples and stream types cross between real sample
// streams as the sides are connected, replaced, cleared and the port goes,
// what each side refuses, and what the ports report.
#include <vexostreaming3/filtergraphport.h>

#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streamtype.h>

#include "support/fake_sample_stream.h"
#include "support/interface_answers.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/stream_taps.h"

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IFilterGraphDataInPort;
using vexo::streaming::ant::IFilterGraphDataOutPort;
using vexo::streaming::ant::IFilterGraphDataPort;
using vexo::streaming::ant::IFilterGraphPort;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::flash::cSampleStream;

typedef vexo::streaming::ant::cFilterGraphDataInPort cAntInPort;
typedef vexo::streaming::ant::cFilterGraphDataOutPort cAntOutPort;
typedef vexo::streaming::flash::cFilterGraphDataInPort cFlashInPort;
typedef vexo::streaming::flash::cFilterGraphDataOutPort cFlashOutPort;

const std::string g_strInUse = "This port is already connected to a sample stream / binding proxy.";

/// A port class with what tells it apart: its generation and direction.
template <typename PORT, bool FLASH, bool INPUT>
struct port_kind
{
    typedef PORT tPort;
    static constexpr bool bFlash = FLASH;
    static constexpr bool bInput = INPUT;
};

typedef port_kind<cAntInPort, false, true> tAntIn;
typedef port_kind<cAntOutPort, false, false> tAntOut;
typedef port_kind<cFlashInPort, true, true> tFlashIn;
typedef port_kind<cFlashOutPort, true, false> tFlashOut;

object_ptr<ISampleStream> stream_named(const char* strName)
{
    return object_ptr<ISampleStream>(make_object_ptr<cSampleStream>(strName));
}

tResult trigger(ISampleStream& oStream)
{
    return oStream.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
}

/// A port seen through the interfaces that the graphs use.
template <typename KIND>
class DataPort : public ::testing::Test
{
protected:
    typedef typename KIND::tPort tPort;

    IPin& Pin() { return *m_pPort.Get(); }
    IFilterGraphDataPort& Data() { return *m_pPort.Get(); }

    /// The side whose stream routes into the other one: outside for an
    /// input port, inside for an output port.
    tResult ConnectFrom(const object_ptr<ISampleStream>& pStream)
    {
        return KIND::bInput ? Pin().Connect(pStream) : Data().InnerConnect(pStream);
    }
    tResult ConnectTo(const object_ptr<ISampleStream>& pStream)
    {
        return KIND::bInput ? Data().InnerConnect(pStream) : Pin().Connect(pStream);
    }
    tResult DisconnectFrom() { return KIND::bInput ? Pin().Disconnect() : Data().InnerDisconnect(); }
    tResult DisconnectTo() { return KIND::bInput ? Data().InnerDisconnect() : Pin().Disconnect(); }

    /// Writes a sample at @p tmSample into the from stream and triggers it.
    void Send(tTimeStamp tmSample)
    {
        ASSERT_EQ(code(m_oFeed.Write(tmSample)), 0);
        ASSERT_EQ(code(trigger(*m_pFrom.Get())), 0);
    }

    object_ptr<tPort> m_pPort = make_object_ptr<tPort>("port");
    object_ptr<ISampleStream> m_pFrom = stream_named("from");
    object_ptr<ISampleStream> m_pTo = stream_named("to");
    object_ptr<ISampleStream> m_pOther = stream_named("other");
    cStreamFeed m_oFeed{*m_pFrom.Get()};
    cStreamTap m_oTo{*m_pTo.Get()};
    cStreamTap m_oOther{*m_pOther.Get()};
};

typedef ::testing::Types<tAntIn, tAntOut, tFlashIn, tFlashOut> tPortKinds;
TYPED_TEST_SUITE(DataPort, tPortKinds);

} // namespace

TYPED_TEST(DataPort, SamplesAndTypesCrossOnlyWhileBothSidesAreRouted)
{
    const object_ptr<const IStreamType> pType(make_object_ptr<vexo::streaming::ant::cStreamType>());
    ASSERT_EQ(code(this->m_oFeed.Write(pType)), 0);
    ASSERT_EQ(code(trigger(*this->m_pFrom.Get())), 0);

    // One side alone routes nothing.
    ASSERT_EQ(code(this->ConnectTo(this->m_pTo)), 0);
    this->Send(1);
    EXPECT_TRUE(this->m_oTo.SampleTimes().empty());

    // The second side routes at once, the known type going ahead.
    ASSERT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    object_ptr<const IStreamType> pArrived;
    ASSERT_EQ(code(this->m_pTo->GetType(pArrived)), 0);
    EXPECT_EQ(pArrived.Get(), pType.Get());
    this->Send(2);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{2}));
    EXPECT_EQ(this->m_oTo.Types(), (std::vector<const IObject*>{pType.Get()}));

    // A new to stream takes over; the old one no longer receives.
    ASSERT_EQ(code(this->ConnectTo(this->m_pOther)), 0);
    this->Send(3);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{2}));
    EXPECT_EQ(this->m_oOther.SampleTimes(), (std::vector<tTimeStamp>{3}));

    ASSERT_EQ(code(this->DisconnectTo()), 0);
    this->Send(4);
    ASSERT_EQ(code(this->ConnectTo(this->m_pTo)), 0);
    this->Send(5);
    ASSERT_EQ(code(this->DisconnectFrom()), 0);
    this->Send(6);
    ASSERT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    this->Send(7);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{2, 5, 7}));
    EXPECT_EQ(this->m_oOther.SampleTimes(), (std::vector<tTimeStamp>{3}));

    // The port going detaches: nothing more arrives, the to stream is free
    // for a writer of its own.
    this->m_pPort.Reset();
    this->Send(8);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{2, 5, 7}));
    cStreamFeed oOwnWriter(*this->m_pTo.Get());
    EXPECT_EQ(code(oOwnWriter.Opened()), 0);
}

TYPED_TEST(DataPort, FromSideFirstRoutesTheSame)
{
    ASSERT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    this->Send(1);
    ASSERT_EQ(code(this->ConnectTo(this->m_pTo)), 0);
    this->Send(2);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{2}));
}

TYPED_TEST(DataPort, TheFromSideIsExclusiveTheToSideIsReplaced)
{
    ASSERT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    ASSERT_EQ(code(this->ConnectTo(this->m_pTo)), 0);
    // The same stream again is no change.
    EXPECT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    EXPECT_EQ(code(this->ConnectTo(this->m_pTo)), 0);

    const object_ptr<ISampleStream> pSecond = stream_named("second");
    const tResult nRefused = this->ConnectFrom(pSecond);
    EXPECT_EQ(code(nRefused), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(first_message(nRefused), g_strInUse);
    this->Send(1);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{1}));

    // Only after the from side is cleared (an empty stream clears too).
    ASSERT_EQ(code(this->ConnectFrom(object_ptr<ISampleStream>())), 0);
    this->Send(2);
    cStreamFeed oSecondFeed(*pSecond.Get());
    EXPECT_EQ(code(this->ConnectFrom(pSecond)), 0);
    ASSERT_EQ(code(oSecondFeed.Write(3)), 0);
    ASSERT_EQ(code(trigger(*pSecond.Get())), 0);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{1, 3}));

    // An empty to stream clears the to side.
    ASSERT_EQ(code(this->ConnectTo(object_ptr<ISampleStream>())), 0);
    ASSERT_EQ(code(oSecondFeed.Write(4)), 0);
    ASSERT_EQ(code(trigger(*pSecond.Get())), 0);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{1, 3}));
}

TYPED_TEST(DataPort, ARefusedRoutingStaysStoredIsRetriedAndCanBeUndone)
{
    // The to stream has a writer already, so it cannot be routed into.
    auto pBlocker = std::make_unique<cStreamFeed>(*this->m_pTo.Get());
    ASSERT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    const tResult nRefused = this->ConnectTo(this->m_pTo);
    EXPECT_EQ(code(nRefused), code(ERR_DEVICE_IN_USE));
    EXPECT_TRUE(this->Pin().IsConnected());
    object_ptr<ISampleStream> pStored;
    EXPECT_EQ(code(this->Pin().GetSampleStream(pStored)), 0);
    // The outer stream, or the inner one on the older output port.
    const bool bReportsFrom = TypeParam::bInput || !TypeParam::bFlash;
    EXPECT_EQ(pStored.Get(), bReportsFrom ? this->m_pFrom.Get() : this->m_pTo.Get());

    // Once the writer is gone, setting the same stream again routes.
    pBlocker.reset();
    EXPECT_EQ(code(this->ConnectTo(this->m_pTo)), 0);
    this->Send(1);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{1}));
    // Set again once routed, nothing more happens.
    EXPECT_EQ(code(this->ConnectFrom(this->m_pFrom)), 0);
    this->Send(2);
    EXPECT_EQ(this->m_oTo.SampleTimes(), (std::vector<tTimeStamp>{1, 2}));

    // A refused pair is undone without complaint.
    ASSERT_EQ(code(this->DisconnectTo()), 0);
    pBlocker = std::make_unique<cStreamFeed>(*this->m_pTo.Get());
    ASSERT_EQ(code(this->ConnectTo(this->m_pTo)), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(code(this->DisconnectFrom()), 0);
    EXPECT_EQ(code(this->DisconnectTo()), 0);
}
