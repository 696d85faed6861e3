// The set of streams with data since their last trigger, on both sides of
// the border between its table and its ordered set.
#include <vexorecorder/stream_id_set.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using vexo::recorder::cStreamIdSet;

// Erase is both the removal and the query: its result is what tells whether the id was in the set.
TEST(StreamIdSet, EraseTellsWhetherTheIdWasInserted)
{
    struct tCase
    {
        const char* strName;
        std::vector<uint32_t> vecInserted;
        uint32_t nErased;
        bool bWasIn;
    };
    // The border lies between 4095, the last id in the table, and 4096, the first in the ordered
    // set. Inserting 5 twice still takes a single erase to remove it.
    const tCase aCases[] = {
        {"empty", {}, 1, false},
        {"zero", {0}, 0, true},
        {"one of several", {1, 2, 3}, 2, true},
        {"above the highest inserted", {1, 2}, 9, false},
        {"inserted twice, erased once", {5, 5}, 5, true},
        {"last in the table", {4095}, 4095, true},
        {"first beyond the table", {4096}, 4096, true},
        {"beyond the table, not inserted", {4096}, 4097, false},
        {"largest id", {0xffffffffu}, 0xffffffffu, true},
        {"table id, only a large one inserted", {70000}, 7, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cStreamIdSet oSet;
        for (uint32_t nId : sCase.vecInserted)
        {
            oSet.Insert(nId);
        }
        EXPECT_EQ(oSet.Erase(sCase.nErased), sCase.bWasIn);
        // Once erased, it is gone.
        EXPECT_FALSE(oSet.Erase(sCase.nErased));
    }
}

// Neighbouring ids must not share a fate: the second is still found after the first is erased, and
// erasing the second does not bring the first back.
TEST(StreamIdSet, EraseLeavesTheOthers)
{
    // 1 and 2 fall into the table, 5000 and 5001 beyond it.
    for (uint32_t nBase : {1u, 5000u})
    {
        SCOPED_TRACE(nBase);
        cStreamIdSet oSet;
        oSet.Insert(nBase);
        oSet.Insert(nBase + 1);
        EXPECT_TRUE(oSet.Erase(nBase));
        EXPECT_TRUE(oSet.Erase(nBase + 1));
        EXPECT_FALSE(oSet.Erase(nBase));
    }
}

TEST(StreamIdSet, ClearEmptiesBothParts)
{
    cStreamIdSet oSet;
    oSet.Insert(3);
    // 3 is held in the table and 9000 in the ordered set, so a Clear that forgot either one would
    // let an Erase below return true.
    oSet.Insert(9000);
    oSet.Clear();
    EXPECT_FALSE(oSet.Erase(3));
    EXPECT_FALSE(oSet.Erase(9000));
    // Usable again after the clear.
    oSet.Insert(3);
    EXPECT_TRUE(oSet.Erase(3));
}

} // namespace
