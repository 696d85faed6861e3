// Sinks that unregister themselves or others while an event is delivered.
#include <vexo_dava/event_source.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vexo::dava::ant::cEventSource;
using vexo::dava::ant::IEventSink;
using vexo::dava::ant::IEventSource;

namespace
{
class cSink : public IEventSink
{
public:
    cSink(std::string n, std::vector<std::string>& log) : m_strName(std::move(n)), m_oLog(log) {}
    virtual ~cSink() = default;
    tResult HandleEvent(const IEventSource&, const tVoid*) override
    {
        m_oLog.push_back(m_strName);
        return m_fcAction ? m_fcAction() : tResult(ERR_NOERROR);
    }
    std::string m_strName;
    std::vector<std::string>& m_oLog;
    std::function<tResult()> m_fcAction;
};
} // namespace

// A sink that unregisters itself while it is called must not make the
// source skip the next, still registered sink.
TEST(EventSourceReentry, SelfUnregisteringSinkDoesNotSkipTheNext)
{
    std::vector<std::string> oLog;
    cSink oA("A", oLog), oB("B", oLog), oC("C", oLog);
    cEventSource oSource;
    oA.m_fcAction = [&]() -> tResult { return oSource.UnregisterEventSink(oA); };
    oSource.RegisterEventSink(oA);
    oSource.RegisterEventSink(oB);
    oSource.RegisterEventSink(oC);
    EXPECT_TRUE(oSource.FireEvent(nullptr).IsOk());
    EXPECT_EQ(oLog, (std::vector<std::string>{"A", "B", "C"}));
}

// A sink that unregisters an earlier sink (here: the first) while it is
// called must not make the source skip the one after itself.
TEST(EventSourceReentry, UnregisteringAnEarlierSinkDoesNotSkipTheNext)
{
    std::vector<std::string> oLog;
    cSink oA("A", oLog), oB("B", oLog), oC("C", oLog);
    cEventSource oSource;
    oB.m_fcAction = [&]() -> tResult { return oSource.UnregisterEventSink(oA); };
    oSource.RegisterEventSink(oA);
    oSource.RegisterEventSink(oB);
    oSource.RegisterEventSink(oC);
    EXPECT_TRUE(oSource.FireEvent(nullptr).IsOk());
    EXPECT_EQ(oLog, (std::vector<std::string>{"A", "B", "C"}));
}
