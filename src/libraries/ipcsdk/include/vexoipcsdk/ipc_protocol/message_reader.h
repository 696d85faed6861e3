// The reading side of the IPC message protocol: one message at a time from
// the input stream of a connection, decoded with the DAT file layer's
// deserializers and handed to a receiver, which binds the streams to pins:
//
//     class cMyReceiver : public IMessageReceiver { ... };
//     cMyReceiver oReceiver;
//     cMessageReader oReader(oReceiver);
//     tResult r = oReader.ReadMessage(*pInput);   // after WaitForData
//
// Each welcome message rebuilds the reader's stream table; messages 1 to 4
// name a stream by its index in that table, and an index that is not below
// its size (also before any welcome) fails the message. Each handler returns
// its first failure; what the file layer throws becomes ERR_FAILED with the
// exception's text. The rest of a failed message stays unread.
// One thread reads; the reader has no lock.
#ifndef VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_READER_H
#define VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_READER_H

#include <vexo_file/serializers.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

/// What the reader delivers; a failed result fails the message.
class IMessageReceiver
{
public:
    /// A welcome message begins; the stream table is empty now.
    virtual tResult OnWelcome() = 0;
    /// Stream @p nIndex of the welcome, with its type when it has one (else
    /// empty). On failure the stream is not added and the welcome ends.
    virtual tResult OnStream(tSize nIndex, const std::string& strName,
                             const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) = 0;
    /// A new type for stream @p nIndex (message 1 or 4).
    virtual tResult OnStreamType(tSize nIndex, const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) = 0;
    /// A sample message begins: nothing of it is read yet.
    virtual tVoid OnSampleBegin() = 0;
    virtual tResult OnSample(tSize nIndex, const dava::ant::object_ptr<streaming::ant::ISample>& pSample) = 0;
    virtual tResult OnTrigger(tSize nIndex) = 0;

protected:
    virtual ~IMessageReceiver() = default;
};

class cMessageReader
{
public:
    /// @p oReceiver outlives the reader.
    explicit cMessageReader(IMessageReceiver& oReceiver);
    ~cMessageReader();

    cMessageReader(const cMessageReader&) = delete;
    cMessageReader& operator=(const cMessageReader&) = delete;

    /// The u32 id, then its handler; ERR_UNKNOWN_FORMAT "Received
    /// unsupported message: %d" for an id above 4.
    tResult ReadMessage(const dava::ant::IInputStream& oStream);

    /// The handlers of messages 0 to 4, after the id.
    tResult ReadStreams(const dava::ant::IInputStream& oStream);
    tResult ReadStreamType(const dava::ant::IInputStream& oStream);
    tResult ReadSample(const dava::ant::IInputStream& oStream);
    tResult ReadTrigger(const dava::ant::IInputStream& oStream);
    tResult ReadVEXO2MediaType(const dava::ant::IInputStream& oStream);

    /// The streams of the last welcome message that were read whole.
    tSize GetStreamCount() const;

private:
    struct tStream
    {
        std::shared_ptr<vexo_file::SampleDeserializer> pDeserializer;
    };

    IMessageReceiver& m_oReceiver;
    std::vector<tStream> m_vecStreams;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_PROTOCOL_MESSAGE_READER_H
