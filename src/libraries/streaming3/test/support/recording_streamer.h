// Streamers that record what a pin does with them into one shared journal,
// so that a test sees the order of the calls across several streamers. Each
// call can be made to fail.
//
//     cStreamerJournal oJournal;
//     cRecordingStreamer oReader("r1", oJournal);
//     oReader.m_oBeginResult = ERR_FAILED;
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMER_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMER_H

#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

/// One line per call: "<name>:begin:<stream name>", "<name>:end", "<name>:type".
struct cStreamerJournal
{
    std::vector<std::string> m_oCalls;

    tVoid Add(const std::string& strCall) { m_oCalls.push_back(strCall); }
    tVoid Clear() { m_oCalls.clear(); }
};

namespace detail
{

/// What the streamers of both generations share.
class cRecordingCalls
{
public:
    cRecordingCalls(const char* strName, cStreamerJournal& oJournal) : m_strName(strName), m_oJournal(oJournal) {}

    tResult Begin(vexo::streaming::ant::ISampleStream& oStream)
    {
        std::string strStream;
        oStream.GetName(vexo::base::ant::vexo_string<std::string>(&strStream));
        m_oJournal.Add(m_strName + ":begin:" + strStream);
        ++m_nStreaming;
        if (m_fnOnBegin)
        {
            m_fnOnBegin();
        }
        if (m_oBeginResult.IsFailed())
        {
            --m_nStreaming;
        }
        return m_oBeginResult;
    }

    tResult End()
    {
        m_oJournal.Add(m_strName + ":end");
        if (m_nStreaming > 0)
        {
            --m_nStreaming;
        }
        if (m_fnOnEnd)
        {
            m_fnOnEnd();
        }
        return m_oEndResult;
    }

    tResult Type(vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) const
    {
        m_oJournal.Add(m_strName + ":type");
        if (m_oTypeResult.IsFailed())
        {
            return m_oTypeResult;
        }
        return pType.Reset(m_pType);
    }

    std::string m_strName;
    cStreamerJournal& m_oJournal;
    tResult m_oBeginResult;
    tResult m_oEndResult;
    tResult m_oTypeResult = ERR_NOT_INITIALIZED;
    vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> m_pType;
    /// Number of begun streamings not yet ended.
    int m_nStreaming = 0;
    /// Called inside BeginStreaming / EndStreaming, e.g. to re-enter the pin.
    std::function<void()> m_fnOnBegin;
    std::function<void()> m_fnOnEnd;
};

} // namespace detail

/// A newer streamer; SetStreamerPin registers it the way the filter-side
/// readers and writers do.
class cRecordingStreamer : public vexo::streaming::flash::ISampleStreamer, public detail::cRecordingCalls
{
public:
    cRecordingStreamer(const char* strName, cStreamerJournal& oJournal) : cRecordingCalls(strName, oJournal) {}
    ~cRecordingStreamer() override
    {
        if (m_pPin)
        {
            m_pPin->UnregisterStreamer(*this);
        }
    }

    tVoid SetName(const tChar* strName) override { m_strName = strName; }
    tResult GetName(vexo::base::ant::IString&& strName) override { return strName.Set(m_strName.c_str()); }
    tResult SetType(const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) override
    {
        m_pType = pType;
        return ERR_NOERROR;
    }
    tResult GetType(vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) const override
    {
        return Type(pType);
    }
    tResult BeginStreaming(vexo::streaming::ant::ISampleStream& oStream) override { return Begin(oStream); }
    tResult EndStreaming() override { return End(); }
    tResult SetStreamerPin(const vexo::dava::ant::iobject_ptr<vexo::streaming::flash::IStreamerPin>& pPin) override
    {
        if (m_pPin)
        {
            m_pPin->UnregisterStreamer(*this);
        }
        m_pPin = pPin;
        if (m_pPin)
        {
            m_pPin->RegisterStreamer(*this);
        }
        return ERR_NOERROR;
    }

private:
    vexo::dava::ant::object_ptr<vexo::streaming::flash::IStreamerPin> m_pPin;
};

/// An older reader or writer (T is ISampleReader or ISampleWriter).
template <typename T>
class cRecordingOldStreamer : public T, public detail::cRecordingCalls
{
public:
    cRecordingOldStreamer(const char* strName, cStreamerJournal& oJournal) : cRecordingCalls(strName, oJournal) {}
    virtual ~cRecordingOldStreamer() = default;

    tResult EndStreaming() override { return End(); }
    tResult GetType(vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>& pType) const override
    {
        return Type(pType);
    }
    tResult BeginStreaming(vexo::streaming::ant::ISampleStream& oStream) override { return Begin(oStream); }
};

typedef cRecordingOldStreamer<vexo::streaming::ant::ISampleReader> cRecordingReader;
typedef cRecordingOldStreamer<vexo::streaming::ant::ISampleWriter> cRecordingWriter;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_STREAMER_H
