// The per-type cache: one computation per dynamic type, the right value for
// each type however the walk alternates between them.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using vexo::model::IModel;
using vexo::model::ant::cPerTypeCache;
using vexo::model::test::cFakeModel;

namespace
{

class cMarkedModel : public cFakeModel
{
public:
    using cFakeModel::cFakeModel;
};

class cOtherMarkedModel final : public cMarkedModel
{
public:
    using cMarkedModel::cMarkedModel;
};

} // namespace

TEST(ModelPerTypeCache, ComputesOncePerDynamicTypeAndKeepsEachTypesValue)
{
    cFakeModel oPlain("plain");
    cMarkedModel oMarked("marked");
    cOtherMarkedModel oOther("other");
    cFakeModel oSecondPlain("plain too");
    std::vector<const IModel*> vecComputed;
    cPerTypeCache<int> oCache;
    const auto fnMark = [&vecComputed](const IModel& oModel) -> int
    {
        vecComputed.push_back(&oModel);
        if (dynamic_cast<const cOtherMarkedModel*>(&oModel) != nullptr)
        {
            return 2;
        }
        return dynamic_cast<const cMarkedModel*>(&oModel) != nullptr ? 1 : 0;
    };

    // Through the static type IModel&: the dynamic type decides.
    const std::vector<std::pair<IModel*, int>> vecWalk = {
        {&oPlain, 0}, {&oMarked, 1},      {&oMarked, 1}, {&oOther, 2},
        {&oPlain, 0}, {&oSecondPlain, 0}, {&oOther, 2},  {&oMarked, 1}};
    for (size_t nStep = 0; nStep < vecWalk.size(); ++nStep)
    {
        EXPECT_EQ(oCache.Get(*vecWalk[nStep].first, fnMark), vecWalk[nStep].second)
            << "step " << nStep;
    }
    EXPECT_EQ(vecComputed, (std::vector<const IModel*>{&oPlain, &oMarked, &oOther}));

    // A copy answers alike without computing again.
    cPerTypeCache<int> oCopy = oCache;
    EXPECT_EQ(oCopy.Get(oOther, fnMark), 2);
    EXPECT_EQ(oCopy.Get(oPlain, fnMark), 0);
    EXPECT_EQ(vecComputed.size(), 3u);
}
