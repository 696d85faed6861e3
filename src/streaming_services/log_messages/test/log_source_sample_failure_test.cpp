// Entries whose sample cannot be made or whose buffer cannot be locked are
// dropped: nothing is written, nothing triggered. The samples come from the
// class that the runtime has for "sample.streaming.vexo.cid", as a sample
// pool offers one. A runtime without that class once is never asked again
// in the whole program, so this program is of its own and every runtime in
// it has the class.
#include <vexologmessages/log_source.h>

#include "support/log_source_setup.h"
#include "support/result_code.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

namespace vexo_log_messages_test
{
namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
namespace ant = vexo::streaming::ant;

/// Buffers that can never be had.
class cNoBuffers : public vexo::dava::catwo::object<ant::ISampleBufferFactory>
{
public:
    tResult GetBuffer(iobject_ptr<ant::ISampleBuffer>&, tSize) override
    {
        return tResult(ERR_MEMORY, "no buffer for the test", __LINE__, __FILE__, "GetBuffer");
    }
};

/// A runtime whose sample class makes plain samples, samples that cannot
/// be locked for writing, or none.
class cSampleRuntime : public vexo::dava::ant::detail::runtime<5>
{
public:
    enum eSamples
    {
        Plain,
        LockFails,
        NoSample
    };

    tResult CreateInstance(const tChar* strCID, iobject_ptr<IObject>& o_pObject,
                           const tChar* strName) const override
    {
        if (strCID == nullptr || std::strcmp(strCID, "sample.streaming.vexo.cid") != 0)
        {
            return runtime<5>::CreateInstance(strCID, o_pObject, strName);
        }
        ++m_nMade;
        switch (m_eSamples.load())
        {
        case NoSample:
            return tResult(ERR_MEMORY, "no sample for the test", __LINE__, __FILE__,
                           "CreateInstance");
        case LockFails:
            return o_pObject.Reset(object_ptr<IObject>(
                object_ptr<ant::ISample>(ant::cSample::MakeObjectPtr(m_pNoBuffers))));
        case Plain:
            break;
        }
        return o_pObject.Reset(
            object_ptr<IObject>(object_ptr<ant::ISample>(ant::cSample::MakeObjectPtr())));
    }

    std::atomic<eSamples> m_eSamples{Plain};
    mutable std::atomic<int> m_nMade{0};

private:
    object_ptr<ant::ISampleBufferFactory> m_pNoBuffers =
        object_ptr<ant::ISampleBufferFactory>(make_object_ptr<cNoBuffers>());
};

TEST(LogSourceSampleFailure, AnEntryWithoutItsSampleIsDropped)
{
    const struct
    {
        const char* strCase;
        cSampleRuntime::eSamples eSamples;
        std::size_t szNewSamples; // written and triggered
    } aCases[] = {
        {"a plain sample", cSampleRuntime::Plain, 1},
        {"the buffer cannot be locked", cSampleRuntime::LockFails, 0},
        {"no sample", cSampleRuntime::NoSample, 0},
        {"a plain sample again", cSampleRuntime::Plain, 1},
    };
    cLogSourceSetUp<cSampleRuntime> oSetUp;
    ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        oSetUp.Runtime().m_eSamples = sCase.eSamples;
        const std::size_t szSamples = oSetUp.Probe().Samples().size();
        const std::size_t szTriggers = oSetUp.Probe().Triggers().size();
        const int nMade = oSetUp.Runtime().m_nMade.load();
        oSetUp.Log(30, sCase.strCase, "test");
        EXPECT_EQ(oSetUp.Runtime().m_nMade.load(), nMade + 1)
            << "the runtime's sample class is used";
        EXPECT_EQ(oSetUp.Probe().Samples().size(), szSamples + sCase.szNewSamples);
        EXPECT_EQ(oSetUp.Probe().Triggers().size(), szTriggers + sCase.szNewSamples);
    }
    EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"),
              (tTexts{"a plain sample", "a plain sample again"}));
    EXPECT_EQ(oSetUp.Console().MessagesFrom({"test"}).size(), 4u);
}

} // namespace
} // namespace vexo_log_messages_test
