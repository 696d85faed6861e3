// Sync2ref channels of each generation that record their calls (as
// "us(device)", "us(stream,device)", "ns(device)", "ns(stream,device)",
// "reset") and answer fixed times, and a method that makes one of them per
// request. Shared by the tests of the adapters and of the reference clock.
#ifndef VEXOCLOCK_TEST_SUPPORT_RECORDING_CHANNELS_H
#define VEXOCLOCK_TEST_SUPPORT_RECORDING_CHANNELS_H

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/make_counted.h>
#include <vexo_util/core/result.h>

#include <string>
#include <vector>

namespace clock_test
{

/// The answers: 5 us, 6 us, 7 ns, 8 ns.
class cRecordingCalls
{
public:
    // Calls through different overloads land here in call order, so one comparison checks both
    // arguments and sequence. No lock guards the vector, so calls and reads must not overlap
    // between threads.
    std::vector<std::string> m_vecCalls;

protected:
    // Each form answers a different number, so the result alone shows which one was reached. The
    // argument is logged as received, which makes an adapter's rounding visible: 1999 ns sent
    // through the ant wrapper appears as "us(1)".
    tTimeStamp Us(tTimeStamp tmDevice)
    {
        m_vecCalls.push_back("us(" + std::to_string(tmDevice) + ")");
        return 5;
    }
    // Stream time comes first in the text, as in the parameter list, so swapped arguments show up
    // in the log.
    tTimeStamp Us(tTimeStamp tmStream, tTimeStamp tmDevice)
    {
        m_vecCalls.push_back("us(" + std::to_string(tmStream) + "," + std::to_string(tmDevice) +
                             ")");
        return 6;
    }
    vexo::base::flash::tNanoSeconds Ns(vexo::base::flash::tNanoSeconds tmDevice)
    {
        m_vecCalls.push_back("ns(" + std::to_string(tmDevice.nCount) + ")");
        return vexo::base::flash::tNanoSeconds(7);
    }
    vexo::base::flash::tNanoSeconds Ns(vexo::base::flash::tNanoSeconds tmStream,
                                       vexo::base::flash::tNanoSeconds tmDevice)
    {
        m_vecCalls.push_back("ns(" + std::to_string(tmStream.nCount) + "," +
                             std::to_string(tmDevice.nCount) + ")");
        return vexo::base::flash::tNanoSeconds(8);
    }
};

// Has no reset entry of its own: a reset sent through the ant wrapper is logged as a "us(...)"
// call with the largest 64-bit value.
class cAntRecordingChannel
    : public vexo::dava::catwo::object<vexo::services::ant::IReferenceClock::ISync2RefChannel>,
      public cRecordingCalls
{
public:
    tTimeStamp Sync2RefTime(tTimeStamp tmDevice) override { return Us(tmDevice); }
    tTimeStamp Sync2RefTime(tTimeStamp tmStream, tTimeStamp tmDevice) override
    {
        return Us(tmStream, tmDevice);
    }
};

/// A channel with the nanosecond forms, over @p Interfaces.
template <typename... Interfaces>
class cNanosecondRecordingChannel : public vexo::dava::catwo::object<Interfaces...>,
                                    public cRecordingCalls
{
public:
    // One definition overrides this signature in every interface of the pack that declares it, so
    // calls through different interfaces share one log.
    tTimeStamp Sync2RefTime(tTimeStamp tmDevice) override { return Us(tmDevice); }
    tTimeStamp Sync2RefTime(tTimeStamp tmStream, tTimeStamp tmDevice) override
    {
        return Us(tmStream, tmDevice);
    }
    vexo::base::flash::tNanoSeconds Sync2RefTime(vexo::base::flash::tNanoSeconds tmDevice) override
    {
        return Ns(tmDevice);
    }
    vexo::base::flash::tNanoSeconds Sync2RefTime(vexo::base::flash::tNanoSeconds tmStream,
                                                 vexo::base::flash::tNanoSeconds tmDevice) override
    {
        return Ns(tmStream, tmDevice);
    }
};

typedef cNanosecondRecordingChannel<vexo::services::ant::IReferenceClock::ISync2RefChannel,
                                    vexo::services::flash::IReferenceClock::ISync2RefChannel>
    cFlashRecordingChannel;

class cGiantRecordingChannel
    : public cNanosecondRecordingChannel<vexo::services::ant::IReferenceClock::ISync2RefChannel,
                                         vexo::services::flash::IReferenceClock::ISync2RefChannel,
                                         vexo::services::giant::IReferenceClock::ISync2RefChannel>
{
public:
    // Logged directly rather than through a helper, as there is no time to record or answer.
    tVoid SyncReset() override { m_vecCalls.push_back("reset"); }
};

/// A method named @p strName whose channels are CHANNELs; it keeps the last.
template <typename CHANNEL>
class cRecordingMethod : public vexo::dava::catwo::object<
                             vexo::services::ant::IReferenceClock::ISync2RefChannelFactory>
{
public:
    // A failing @p oAnswer makes every channel request fail with it; GetName still works.
    explicit cRecordingMethod(const char* strName, tResult oAnswer = ERR_NOERROR)
        : m_strName(strName), m_oAnswer(oAnswer)
    {
    }

    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strName.c_str());
    }

    tResult GetSync2RefChannel(
        vexo::dava::ant::iobject_ptr<vexo::services::ant::IReferenceClock::ISync2RefChannel>&
            pChannel,
        const tChar* strChannelName) override
    {
        // A std::string cannot be built from a null pointer, so null is stored as the text
        // "(null)". The name is kept before the failure check, so refused requests are recorded
        // too.
        m_strLastChannelName = strChannelName != nullptr ? strChannelName : "(null)";
        // On failure neither pChannel nor m_pLast is touched; m_pLast still holds the channel of
        // the last successful request, if there was one.
        if (m_oAnswer.IsFailed())
        {
            return m_oAnswer;
        }
        // Keeping the concrete type lets a test read m_vecCalls, even after the requester has
        // released its channel. The next successful request replaces this reference.
        m_pLast = vexo::dava::ant::make_counted<CHANNEL>();
        return pChannel.Reset(
            vexo::dava::ant::object_ptr<vexo::services::ant::IReferenceClock::ISync2RefChannel>(
                m_pLast));
    }

    // Empty until a request succeeds.
    vexo::dava::ant::object_ptr<CHANNEL> m_pLast;
    std::string m_strLastChannelName;

private:
    std::string m_strName;
    tResult m_oAnswer;
};

} // namespace clock_test

#endif // VEXOCLOCK_TEST_SUPPORT_RECORDING_CHANNELS_H
