// The shared stand-ins of the streaming tests do what their users rely on.
#include "support/fake_runtime.h"
#include "support/log_capture.h"

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

namespace test_support_test
{
namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// Two loggers are stacked here: a counting one outside and the capture inside, so the counter
// shows where each entry went.
TEST(TestSupportTest, LogCaptureCollectsEntriesAndRestoresTheLogger)
{
    int nOuter = 0;
    vexo_util::log::set_logger([&nOuter](const vexo_util::log::tLogEntry&) { ++nOuter; });
    {
        vexo_streaming_test::cLogCapture oLog;
        vexo_util::log::add_entry(10, "There is no graph object with the name 'x'.", "src(1)");
        // A null message and a null source still make an entry of their own, which is why the size
        // below is 2.
        vexo_util::log::add_entry(40, nullptr, nullptr);
        ASSERT_EQ(oLog.Entries().size(), 2u);
        EXPECT_EQ(oLog.Entries()[0].strSource, "src(1)");
        EXPECT_TRUE(oLog.Contains(10, "no graph object"));
        // The level must match as well as the text: the entry was added with 10, so asking for 20
        // finds nothing.
        EXPECT_FALSE(oLog.Contains(20, "no graph object"));
        oLog.Clear();
        EXPECT_TRUE(oLog.Entries().empty());
    }
    EXPECT_EQ(nOuter, 0);
    vexo_util::log::add_entry(30, "after", "");
    EXPECT_EQ(nOuter, 1);
    // The counting lambda refers to the local nOuter, so it must be replaced before the test
    // returns, or a later entry would write to a dead variable.
    vexo_util::log::set_logger(vexo_util::log::default_logger);
}

class IProbe : public IObject
{
public:
    VEXO_DAVA_IID(IProbe, "probe.test_support_test.vexo.iid");

protected:
    ~IProbe() = default;
};

class cProbe : public vexo::dava::catwo::object<IProbe>
{
};

TEST(TestSupportTest, FakeRuntimeIsTheProcessRuntimeWhileItLives)
{
    // The earlier pointer is kept and compared at the end, so the test holds whether or not a
    // runtime was already set.
    vexo::dava::ant::IRuntime* pBefore = _runtime;
    {
        vexo_streaming_test::cFakeRuntime oRuntime;
        EXPECT_EQ(_runtime, &oRuntime.Runtime());
        object_ptr<IObject> pProbe = make_object_ptr<cProbe>();
        ASSERT_EQ(oRuntime.AddObject(pProbe, "probe"), ERR_NOERROR);
        object_ptr<IObject> pFound;
        ASSERT_EQ(_runtime->GetObject(pFound, "probe"), ERR_NOERROR);
        EXPECT_EQ(pFound.Get(), pProbe.Get());
    }
    EXPECT_EQ(_runtime, pBefore);
}

} // namespace
} // namespace test_support_test
