/*
 * Fills a sample with 100 bytes, sets it again from a pointer into its own buffer and checks that
 * the 60 chosen bytes arrive unchanged.
 */
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_default_allocate.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/memory.h>
#include <gtest/gtest.h>
#include <vector>
#include <cstring>

using namespace vexo::streaming::ant;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;

// Keeping the tail of a sample's own bytes: Set with data that lie inside
// the sample's buffer.
TEST(SampleOwnBytes, SetFromASubRangeOfTheSamplesOwnBytes)
{
    object_ptr<cSample> pSample = make_object_ptr<cSample>();
    std::vector<tUInt8> vecBytes(100);
    // A byte equals its index, so a wrong offset shows in the value.
    for (size_t i = 0; i < vecBytes.size(); ++i) vecBytes[i] = static_cast<tUInt8>(i);
    ASSERT_TRUE(pSample->Set(tTimeStamp(1), vecBytes.data(), vecBytes.size(), 0).IsOk());
    const tVoid* pOwn = nullptr;
    {
        // The lock ends with this block, before the second Set; the raw address outlives it.
        object_ptr_shared_locked<const ISampleBuffer> pBuffer;
        ASSERT_TRUE(pSample->Lock(pBuffer).IsOk());
        pOwn = pBuffer->GetPtr();
    }
    // Takes bytes 10 to 69, which may overlap their new place at 0 to 59.
    ASSERT_TRUE(pSample->Set(tTimeStamp(2), static_cast<const tUInt8*>(pOwn) + 10, 60, 0).IsOk());
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    ASSERT_TRUE(pSample->Lock(pBuffer).IsOk());
    ASSERT_EQ(pBuffer->GetSize(), 60u);
    const tUInt8* p = static_cast<const tUInt8*>(pBuffer->GetPtr());
    for (int i = 0; i < 60; ++i) ASSERT_EQ(p[i], i + 10) << i;
}
