// Keys of sample-information entries: CityHash32 of the name, and the keys
// of the older format's numbered entries.
#include <vexo_file/sample_info_keys.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

using vexo_file::createSampleInfoHashKey;
using vexo_file::createVexo2SampleInfoHashKey;

TEST(SampleInfoKeysTest, HashKeysOfNames)
{
    struct Case
    {
        std::string name;
        uint32_t key;
    };
    const Case cases[] = {
        {"", 0xdc56d17aU},
        {"ahov", 0x47c4344fU},
        {"DeviceOriginalTime", 1851393682U},
        {"Counter", 1660111993U},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(createSampleInfoHashKey(sample.name), sample.key);
    }
}

// A zero byte inside a name is one of its bytes: the key is not that of
// the part before it.
TEST(SampleInfoKeysTest, ZeroBytesInANameCount)
{
    const std::string names[] = {std::string("Counter\0", 8), std::string("Counter\0b", 9),
                                 std::string("\0", 1), std::string("a\0\0", 3)};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_NE(createSampleInfoHashKey(name), createSampleInfoHashKey(name.c_str()));
    }
    EXPECT_NE(createSampleInfoHashKey(names[0]), createSampleInfoHashKey(names[1]));
}

TEST(SampleInfoKeysTest, KeysOfTheOlderFormatsEntries)
{
    struct Case
    {
        uint32_t index;
        uint32_t key;
    };
    const Case cases[] = {
        {0, 1851393682U},
        {1, 1660111993U},
        {2, createSampleInfoHashKey("vexo2_index_2")},
        {10, createSampleInfoHashKey("vexo2_index_10")},
        {4294967295U, createSampleInfoHashKey("vexo2_index_4294967295")},
    };
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.index);
        EXPECT_EQ(createVexo2SampleInfoHashKey(sample.index), sample.key);
    }
    // The fixed keys are not the hashes of their numbered names.
    EXPECT_NE(createVexo2SampleInfoHashKey(0), createSampleInfoHashKey("vexo2_index_0"));
    EXPECT_NE(createVexo2SampleInfoHashKey(2), createVexo2SampleInfoHashKey(3));
}

} // namespace
