// Sample-info values as variants on sample infos and on samples: round
// trips with their types, defaults for samples without info and unknown
// keys, refused values and samples that give no writable info.
#include <vexostreaming3/sampleinfo_variant.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/sampleinfo.h>

#include "sample_test_support.h"

#include <vexobase/hashedvaluemap_variant.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <stdexcept>

using sample_test::cAntOnlySample;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::create_sample_info_hash_key;
using vexo::streaming::ant::cSample;
using vexo::streaming::ant::get_default_sample_info;
using vexo::streaming::ant::get_sample_info;
using vexo::streaming::ant::ISampleInfo;
using vexo::streaming::ant::set_sample_info;
using vexo_util::cVariant;

namespace
{

/// A sample whose writable sample info is refused with an exception.
class cThrowingSample : public cAntOnlySample
{
public:
    // The const overload serves reads: get_sample_info has to turn this exception into the
    // caller's default.
    tResult GetSampleInfo(iobject_ptr<const ISampleInfo>&) const override
    {
        throw std::runtime_error("no info");
    }
    // The mutable overload serves writes: set_sample_info has to report a failed result instead of
    // letting the exception out.
    tResult GetSampleInfo(iobject_ptr<ISampleInfo>&) override
    {
        throw std::runtime_error("no info");
    }
};

TEST(SampleInfoVariant, KeysAreThoseOfTheHashedValueMap)
{
    EXPECT_EQ(create_sample_info_hash_key(ISampleInfo::SAI_Counter_String),
              ISampleInfo::SAI_Counter);
    EXPECT_EQ(create_sample_info_hash_key(ISampleInfo::SAI_DeviceOriginalTime_String),
              ISampleInfo::SAI_DeviceOriginalTime);
    // An arbitrary name shows that the agreement is not limited to the well-known keys.
    EXPECT_EQ(create_sample_info_hash_key("x"), vexo::base::ant::create_hash_value_key("x"));
}

// Uses one unsigned and one signed 64-bit value, the latter negative, so a lost sign or a changed
// type would show.
TEST(SampleInfoVariant, ValuesSetOnASampleComeBackWithTheirType)
{
    const object_ptr<cSample> pSample = make_object_ptr<cSample>();
    ASSERT_TRUE(set_sample_info(*pSample, ISampleInfo::SAI_Counter, cVariant(tUInt64(41))).IsOk());
    ASSERT_TRUE(set_sample_info(*pSample, ISampleInfo::SAI_DeviceOriginalTime, cVariant(tInt64(-7)))
                    .IsOk());

    // Reading through a const reference selects the sample's const access, separate from the one
    // used for writing.
    const cSample& oConst = *pSample;
    const cVariant oCounter = get_sample_info(oConst, ISampleInfo::SAI_Counter);
    EXPECT_EQ(oCounter.GetType(), vexo_util::VT_UInt64);
    EXPECT_EQ(oCounter.GetUInt64(), 41u);
    EXPECT_EQ(get_sample_info(oConst, ISampleInfo::SAI_DeviceOriginalTime).GetInt64(), -7);
    // Key 12345 was never set, so the result is an empty variant, or the caller's default with its
    // own type when one is passed.
    EXPECT_EQ(get_sample_info(oConst, 12345).GetType(), vexo_util::VT_Empty);
    EXPECT_EQ(get_sample_info(oConst, 12345, cVariant(tInt16(3))).GetInt16(), 3);
}

TEST(SampleInfoVariant, OnASampleInfoDirectly)
{
    const object_ptr<ISampleInfo> pInfo = get_default_sample_info();
    ASSERT_TRUE(pInfo);
    ASSERT_TRUE(set_sample_info(*pInfo, 5, cVariant(true)).IsOk());
    EXPECT_TRUE(get_sample_info(*pInfo, 5).GetBool());
    EXPECT_EQ(get_sample_info(*pInfo, 6).GetType(), vexo_util::VT_Empty);
    // The text is refused for a key that holds a bool, and the read after it shows that the stored
    // true survives the failed write.
    EXPECT_EQ(set_sample_info(*pInfo, 5, cVariant("text")), ERR_INVALID_TYPE);
    EXPECT_TRUE(get_sample_info(*pInfo, 5).GetBool());
}

// Covers two ways of having no info: a sample whose access reports ERR_NOT_IMPL and one whose
// access throws. Reads fall back to the default in both cases, writes fail in both.
TEST(SampleInfoVariant, SamplesWithoutInfoGiveTheDefaultAndRefuseWrites)
{
    const object_ptr<cAntOnlySample> pSample = make_object_ptr<cAntOnlySample>();
    const cAntOnlySample& oConst = *pSample;
    EXPECT_EQ(get_sample_info(oConst, 1, cVariant(tUInt8(9))).GetUInt8(), 9);
    EXPECT_EQ(get_sample_info(oConst, 1).GetType(), vexo_util::VT_Empty);
    EXPECT_EQ(set_sample_info(*pSample, 1, cVariant(tUInt8(9))), ERR_NOT_IMPL);
    // The refused write must leave the sample's own time untouched.
    EXPECT_EQ(pSample->m_tmTime, 0);

    const object_ptr<cThrowingSample> pThrowing = make_object_ptr<cThrowingSample>();
    const cThrowingSample& oConstThrowing = *pThrowing;
    EXPECT_EQ(get_sample_info(oConstThrowing, 1, cVariant(tInt32(4))).GetInt32(), 4);
    // Only failure is required here, because the test fixes no particular code for a caught
    // exception.
    EXPECT_TRUE(set_sample_info(*pThrowing, 1, cVariant(tInt32(4))).IsFailed());
}

} // namespace
