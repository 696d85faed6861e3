// Output sample data: the sample it hands out, the bytes it locks, misuse
// after Release, and a sample never released, which is discarded.
#include <vexostreaming3/output_sample_data.h>

#include "sample_test_support.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/sample.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

// Global to the test program, so tests compare it with a value taken beforehand and do not expect
// an absolute count.
std::atomic<int> g_nLiveSamples{0};

/// The runtime's sample class, counting the samples alive.
class cCountedSample : public ant::cSample
{
public:
    // The class id is what ties this class to output_sample_data: the runtime creates samples by
    // that id, so a factory registered under it decides which class is made. With another id the
    // counter would not move.
    VEXO_DAVA_CLASS_INFO(cCountedSample, "sample.streaming.vexo.cid", "Counted Sample");
    cCountedSample() { ++g_nLiveSamples; }
    ~cCountedSample() override { --g_nLiveSamples; }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own runtime, and the
// factory is registered before the test body makes its first sample.
class OutputSampleData : public ::testing::Test
{
protected:
    OutputSampleData()
    {
        m_oRuntime.Runtime().RegisterClassFactory(
            object_ptr<const vexo::dava::ant::IClassFactory>(
                make_object_ptr<vexo::dava::ant::class_factory<cCountedSample>>()),
            0);
    }

    static tSize buffer_size(const ant::ISample& oSample)
    {
        // The read lock lasts as long as pBuffer, so it is given back when the function returns.
        object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
        EXPECT_EQ(code(oSample.Lock(pBuffer)), 0);
        return pBuffer->GetSize();
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
};

// The value is compared as raw bytes, so the sample must hold the double itself and not a
// converted number.
TEST_F(OutputSampleData, HandsOutTheSampleWithTimeIdAndValueBits)
{
    const tNanoSeconds tmTime(123456789);
    flash::output_sample_data<double> oData(tmTime, 1.5, 3);
    const object_ptr<ant::ISample> pSample = oData.Release();
    // Fatal, because the pointer is dereferenced from here on.
    ASSERT_TRUE(pSample);
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ant::ISample>(pSample)).nCount, 123456789);
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(*pSample.Get()), 3u);
    object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
    ASSERT_EQ(code(pSample->Lock(pBuffer)), 0);
    ASSERT_EQ(pBuffer->GetSize(), 8u);
    const double fExpected = 1.5;
    EXPECT_EQ(std::memcmp(pBuffer->GetPtr(), &fExpected, sizeof(double)), 0);
}

TEST_F(OutputSampleData, AnInt32WithItsIdIsInvalidOnceReleased)
{
    flash::output_sample_data<std::int32_t> oData(tNanoSeconds(5000), 7, 3);
    const object_ptr<ant::ISample> pSample = oData.Release();
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ant::ISample>(pSample)).nCount, 5000);
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(*pSample.Get()), 3u);
    object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
    ASSERT_EQ(code(pSample->Lock(pBuffer)), 0);
    ASSERT_EQ(pBuffer->GetSize(), 4u);
    EXPECT_EQ(*static_cast<const std::int32_t*>(pBuffer->GetPtr()), 7);
    // Release() hands the sample over, and the data object gives no more access to it, although
    // the sample itself lives on in pSample.
    EXPECT_THROW(oData.GetDataPtr(), tResult);
}

TEST_F(OutputSampleData, TheOtherFormsLeaveTheSubStreamIdAtItsDefault)
{
    flash::output_sample_data<std::int32_t> oValue(tNanoSeconds(7), 7);
    const object_ptr<ant::ISample> pValue = oValue.Release();
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(*pValue.Get()), 0u);
    object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
    ASSERT_EQ(code(pValue->Lock(pBuffer)), 0);
    EXPECT_EQ(*static_cast<const std::int32_t*>(pBuffer->GetPtr()), 7);

    // Without a value in the constructor, the caller writes it through GetDataPtr(), which has to
    // happen before Release().
    flash::output_sample_data<std::int32_t> oTimeOnly(tNanoSeconds(8));
    *oTimeOnly.GetDataPtr() = -2;
    const object_ptr<ant::ISample> pTimeOnly = oTimeOnly.Release();
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(*pTimeOnly.Get()), 0u);
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ant::ISample>(pTimeOnly)).nCount, 8);
}

TEST_F(OutputSampleData, LocksExactlyOneValue)
{
    const struct
    {
        const char* strType;
        // Each case instantiates another template, but Release() returns the same pointer type for
        // all of them, so they fit into one table.
        std::function<object_ptr<ant::ISample>()> fnMake;
        // The 8 for unsigned long holds where that type has 64 bits, as on 64-bit Linux; where it
        // has 32 the size would be 4.
        tSize nSize;
    } aCases[] = {
        {"bool", [] { return flash::output_sample_data<bool>(tNanoSeconds(1), true).Release(); }, 1},
        {"signed char",
         [] { return flash::output_sample_data<signed char>(tNanoSeconds(1), -1).Release(); }, 1},
        {"uint16", [] { return flash::output_sample_data<std::uint16_t>(tNanoSeconds(1), 1).Release(); }, 2},
        {"float", [] { return flash::output_sample_data<float>(tNanoSeconds(1), 1.f).Release(); }, 4},
        {"unsigned long",
         [] { return flash::output_sample_data<unsigned long>(tNanoSeconds(1), 1).Release(); }, 8},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strType);
        // The pointer returned by fnMake() is a temporary that lives to the end of the full
        // expression, so the sample outlasts the call that locks it.
        EXPECT_EQ(buffer_size(*sCase.fnMake().Get()), sCase.nSize);
    }
}

TEST_F(OutputSampleData, EveryAccessAfterReleaseThrowsInvalidState)
{
    const char* strMessage = "This output_sample_data instance is not valid. Maybe you tried to "
                             "access it after you called Release()";
    // The first Release() must succeed; its result is dropped at once, and the cases below then
    // work on an object that has nothing left to give.
    flash::output_sample_data<std::int32_t> oData(tNanoSeconds(1), 7, 3);
    oData.Release();
    const struct
    {
        // The function named in the error is not always the one called: GetData() reports
        // GetDataPtr. The cast in the last case selects the const overload, which must refuse in
        // the same way.
        const char* strFunction;
        std::function<void()> fnAccess;
    } aCases[] = {{"Release", [&] { oData.Release(); }},
                  {"GetDataPtr", [&] { oData.GetData(); }},
                  {"GetDataPtr", [&] { oData.GetDataPtr(); }},
                  {"GetDataPtr",
                   [&] { static_cast<const flash::output_sample_data<std::int32_t>&>(oData).GetDataPtr(); }}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strFunction);
        try
        {
            sCase.fnAccess();
            // Records the failure without throwing, so the handler below does not mistake it for
            // the expected error.
            ADD_FAILURE() << "no exception";
        }
        catch (const tResult& oResult)
        {
            EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
            EXPECT_EQ(first_message(oResult), strMessage);
            EXPECT_STREQ(oResult.GetFunction(), sCase.strFunction);
        }
    }
}

TEST_F(OutputSampleData, ASampleNeverReleasedIsDiscarded)
{
    const int nBefore = g_nLiveSamples;
    {
        // The constructor creates exactly one sample. As Release() is not called, the end of this
        // block must destroy it, which brings the count back to nBefore.
        flash::output_sample_data<std::int64_t> oData(tNanoSeconds(1), 5, 1);
        EXPECT_EQ(g_nLiveSamples, nBefore + 1);
    }
    EXPECT_EQ(g_nLiveSamples, nBefore);
}

/// A runtime sample class that speaks the first sample interface only.
class cAntOnlyRuntimeSample : public sample_test::cAntOnlySample
{
public:
    // Uses the runtime's sample class id too, so output_sample_data gets this class once its
    // factory is registered. Setting a substream id then fails for want of the hollow sample
    // interface.
    VEXO_DAVA_CLASS_INFO(cAntOnlyRuntimeSample, "sample.streaming.vexo.cid", "Ant Only Sample");
};

/// A runtime sample class that refuses to lock its buffer for writing.
class cUnlockableSample : public ant::cSample
{
public:
    VEXO_DAVA_CLASS_INFO(cUnlockableSample, "sample.streaming.vexo.cid", "Unlockable Sample");
    // Fails whatever size is asked for. The error names WriteLock as its function, which lets the
    // test tell it from the outer one added later.
    tResult WriteLock(vexo::dava::ant::iobject_ptr_locked<ant::ISampleBuffer>&, std::size_t) override
    {
        return tResult(ERR_DEVICE_IN_USE, "locked elsewhere", __LINE__, __FILE__, "WriteLock");
    }
};

// Returns the interface pointer, so that factories for different sample classes can stand in one
// column of a table.
template <typename SAMPLE>
object_ptr<const vexo::dava::ant::IClassFactory> factory_of()
{
    return make_object_ptr<vexo::dava::ant::class_factory<SAMPLE>>();
}

// A plain TEST with a suite name of its own: the fixture would already have registered
// cCountedSample under the same class id, and GoogleTest does not allow TEST and TEST_F in one
// suite.
TEST(OutputSampleDataFailures, AllocationAndLockFailuresAreThrownAnnotated)
{
    const struct
    {
        const char* strCase;
        object_ptr<const vexo::dava::ant::IClassFactory> pFactory;
        std::function<void()> fnMake;
        tInt32 nCode;
        const char* strMessage;
    } aCases[] = {
        {"no substream ids", factory_of<cAntOnlyRuntimeSample>(),
         [] { flash::output_sample_data<bool>(tNanoSeconds(1), true, 2); }, code(ERR_NO_INTERFACE),
         "Object does not implement interface 'sample.hollow.streaming.vexo.iid'."},
        {"no write lock", factory_of<cUnlockableSample>(),
         [] { flash::output_sample_data<bool>(tNanoSeconds(1)); }, code(ERR_DEVICE_IN_USE),
         "locked elsewhere"},
        {"no write lock with an id", factory_of<cUnlockableSample>(),
         [] { flash::output_sample_data<bool>(tNanoSeconds(1), true, 2); },
         code(ERR_DEVICE_IN_USE), "locked elsewhere"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A new runtime for each case, so that the factory of the case before is not found again
        // under the shared class id.
        vexo_streaming_test::cFakeRuntime oRuntime;
        oRuntime.Runtime().RegisterClassFactory(sCase.pFactory, 0);
        try
        {
            sCase.fnMake();
            ADD_FAILURE() << "no exception";
        }
        catch (const tResult& oResult)
        {
            EXPECT_EQ(code(oResult), sCase.nCode);
            // The first message stays that of the original failure, while the function checked
            // next is output_sample_data: the error gains an outer entry on its way up and keeps
            // the inner one.
            EXPECT_EQ(first_message(oResult), sCase.strMessage);
            EXPECT_STREQ(oResult.GetFunction(), "output_sample_data");
        }
    }
}

TEST_F(OutputSampleData, SetsTheSubStreamIdOfAHeldSample)
{
    // Made without an id, so the sample starts at 0 and the 9 read back can come from the setter
    // alone.
    object_ptr<ant::ISample> pSample = flash::output_sample_data<bool>(tNanoSeconds(1), true).Release();
    vexo::streaming::hollow::set_sample_substream_id(pSample, 9);
    EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(*pSample.Get()), 9u);
}

} // namespace
