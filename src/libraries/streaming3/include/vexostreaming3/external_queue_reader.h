// A push-mode sample reader that keeps no items itself: every stream type
// and sample it receives goes, on the delivering thread and in delivery
// order, to each queue registered with it.
//
//     flash::cExternalQueueSampleReader oReader;
//     oReader.RegisterExternalQueue(&oMyQueue);   // before streaming begins
//     oReader.BeginStreaming(*pStream);
//     ...
//     oReader.EndStreaming();                     // before oMyQueue goes
//
// The set of queues takes no lock: change it only while the reader does not
// stream. The queues are not owned.
#ifndef VEXOSTREAMING3_EXTERNAL_QUEUE_READER_H
#define VEXOSTREAMING3_EXTERNAL_QUEUE_READER_H

#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <set>

namespace vexo
{
namespace streaming
{
namespace flash
{

/// The registration of external queues at a reader.
class IExternalReaderQueues
{
public:
    virtual ~IExternalReaderQueues() = default;
    /// A queue registered twice is held once.
    virtual tVoid RegisterExternalQueue(ant::ISampleReaderQueue* pQueue) = 0;
    /// An unknown queue is no error.
    virtual tVoid UnregisterExternalQueue(ant::ISampleReaderQueue* pQueue) = 0;
};

/// A reader queue that hands every item on to the registered queues, in
/// the order of their addresses, and keeps none.
class cExternalQueuesWrapper : public ant::ISampleReaderQueue
{
public:
    tVoid RegisterExternalQueue(ant::ISampleReaderQueue* pQueue);
    tVoid UnregisterExternalQueue(ant::ISampleReaderQueue* pQueue);

    /// The first queue that fails (or throws) ends the round; the queues
    /// after it do not get the item.
    tResult Push(const ant::IStreamItem& oItem, tTimeStamp tmTime) override;
    tVoid Clear() override;
    /// Always ERR_EMPTY.
    tResult Pop(ant::IStreamItem& oItem) override;
    virtual ~cExternalQueuesWrapper() = default;

private:
    std::set<ant::ISampleReaderQueue*> m_setQueues;
};

class cExternalQueueSampleReader
    : public sample_reader<cExternalQueuesWrapper, false, ant::ISampleStreamAccess::Push>,
      public IExternalReaderQueues
{
public:
    tVoid RegisterExternalQueue(ant::ISampleReaderQueue* pQueue) override;
    tVoid UnregisterExternalQueue(ant::ISampleReaderQueue* pQueue) override;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_EXTERNAL_QUEUE_READER_H
