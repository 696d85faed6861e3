// The queue adapter of one stream and the stream's pin: stream items and
// triggers become queue items of the adapter's stream index, for every
// activation type; Clear leaves the queue alone, Pop is refused; the pin
// names the copy serialization until it is configured otherwise.
#include "adapter_test_support.h"

#include <vexoipcsdk/ipc_sample_sink/queue.h>
#include <vexoipcsdk/ipc_sample_sink/queue_adapter.h>
#include <vexoipcsdk/ipc_sample_sink/serialization_pin.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/streamitem.h>

#include <vexobase/configuration.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::base::ant::IRunnable;
using vexo::ipc::ant::detail::cQueue;
using vexo::ipc::ant::detail::cQueueAdapter;
using vexo::ipc::ant::detail::cSerializationInPin;
using vexo::ipc::ant::detail::tQueueItem;

// A type and then a sample go into an adapter made for stream 3 and are popped from the queue
// behind it. They must come out in the order of the pushes, as the first pop is read as the type
// and the second as the sample.
TEST(QueueAdapterTest, StreamItemsBecomeItemsOfTheAdaptersStream)
{
    cQueue oQueue;
    // The adapter works on the caller's queue, not on one of its own. The queue is declared first,
    // so it is destroyed after the adapter that pushes into it.
    auto pAdapter = dava::ant::make_object_ptr<cQueueAdapter>(oQueue, 3);
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType =
        dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/plaintype");
    dava::ant::object_ptr<const streaming::ant::ISample> pSample = make_sample({});
    ASSERT_EQ(pAdapter->Push(streaming::ant::cStreamItem(pType), 5), ERR_NOERROR);
    ASSERT_EQ(pAdapter->Push(streaming::ant::cStreamItem(pSample), 6), ERR_NOERROR);

    tQueueItem oItem;
    ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
    EXPECT_EQ(oItem.eKind, tQueueItem::StreamItem);
    EXPECT_EQ(oItem.nStreamIndex, 3u);
    dava::ant::object_ptr<const streaming::ant::IStreamType> pQueuedType;
    ASSERT_EQ(oItem.oItem.GetStreamType(pQueuedType), ERR_NOERROR);
    // Comparing addresses shows that the queued item carries the very object that was pushed, not
    // a copy with equal content.
    EXPECT_EQ(pQueuedType.Get(), pType.Get());

    ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
    EXPECT_EQ(oItem.eKind, tQueueItem::StreamItem);
    dava::ant::object_ptr<const streaming::ant::ISample> pQueuedSample;
    ASSERT_EQ(oItem.oItem.GetSample(pQueuedSample), ERR_NOERROR);
    EXPECT_EQ(pQueuedSample.Get(), pSample.Get());
}

TEST(QueueAdapterTest, EveryRunQueuesOneTriggerWhateverItsActivationType)
{
    // A type missing from this list is not covered, so a new activation type has to be added here
    // by hand.
    const std::vector<IRunnable::tActivationType> vecTypes = {
        IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_TIMER,  IRunnable::RUN_SIGNAL, IRunnable::RUN_TRIGGER,
        IRunnable::RUN_PUSH,        IRunnable::RUN_THREAD, IRunnable::RUN_USER};
    cQueue oQueue;
    auto pAdapter = dava::ant::make_object_ptr<cQueueAdapter>(oQueue, 1);
    for (IRunnable::tActivationType eType : vecTypes)
    {
        SCOPED_TRACE(eType);
        ASSERT_EQ(pAdapter->Run(10, eType, nullptr, 0), ERR_NOERROR);
        tQueueItem oItem;
        // Popping inside the loop takes out what this run queued. A run that queued nothing fails
        // here, under the activation type named by the trace.
        ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
        EXPECT_EQ(oItem.eKind, tQueueItem::Trigger);
        EXPECT_EQ(oItem.nStreamIndex, 1u);
        // A trigger carries no type and no sample, so the stream item inside the queue item stays
        // undefined. Code that handles a trigger must go by the kind and the index.
        EXPECT_EQ(oItem.oItem.GetType(), streaming::ant::IStreamItem::Undefined);
    }
}

TEST(QueueAdapterTest, ClearLeavesQueuedItemsAndPopIsRefused)
{
    cQueue oQueue;
    auto pAdapter = dava::ant::make_object_ptr<cQueueAdapter>(oQueue, 0);
    ASSERT_EQ(pAdapter->Run(0, IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    // The queue serves streams by index, so it may hold items that are not this adapter's. The
    // trigger queued before Clear must still be there for the last pop of this test.
    pAdapter->Clear();
    streaming::ant::cStreamItem oOut;
    EXPECT_EQ(pAdapter->Pop(oOut), ERR_NOT_SUPPORTED);
    tQueueItem oItem;
    EXPECT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
}

TEST(SerializationInPinTest, NamesTheCopySerializationUntilConfiguredOtherwise)
{
    // The pin is configured through the property sample_serialization_cid, which is read once as
    // it starts out and once after a change.
    auto pPin = dava::ant::make_object_ptr<cSerializationInPin>("video");
    std::string strName;
    pPin->GetName(base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "video");
    vexo::base::ant::IConfiguration& oConfiguration = *pPin;
    dava::ant::object_ptr<base::ant::IProperties> pProperties;
    ASSERT_EQ(oConfiguration.GetProperties(pProperties), ERR_NOERROR);
    EXPECT_EQ(std::string(base::ant::get_property<vexo_util::cString>(*pProperties, "sample_serialization_cid")
                              .GetPtr()),
              "sample_copy_serialization.serialization.vexo.cid");
    ASSERT_EQ(base::ant::set_property<vexo_util::cString>(oConfiguration, "sample_serialization_cid",
                                                          "sample_copy_serialization_ns.serialization.vexo.cid"),
              ERR_NOERROR);
    // The properties are the object fetched before the change. Reading the new value from it shows
    // that it is the pin's live configuration, not a snapshot.
    EXPECT_EQ(std::string(base::ant::get_property<vexo_util::cString>(*pProperties, "sample_serialization_cid")
                              .GetPtr()),
              "sample_copy_serialization_ns.serialization.vexo.cid");
}

} // namespace
