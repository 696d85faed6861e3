// A copy whose target changes the source container while it is filled.
#include <vexo_dava/object_list.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <gtest/gtest.h>
#include <list>
#include <vector>
using namespace vexo::dava::ant;

namespace
{
class cItem : public vexo::dava::catwo::object<IObject>
{
};

// A target whose PushObject empties the enumeration that is being copied
// from (for example an owner that drops its list when it is notified).
template <typename SOURCE>
class cClearingTarget : public iobject_enum<IObject>
{
public:
    explicit cClearingTarget(SOURCE& i_oSource) : m_oSource(i_oSource) {}
    virtual ~cClearingTarget() = default;
    tResult PushObject(value_type const&) override
    {
        ++m_nPushed;
        m_oSource.Clear();
        return ERR_NOERROR;
    }
    tResult GetObjects(iobject_enum<IObject>&) const override { return ERR_NOERROR; }
    tSize GetSize() const override { return 0; }
    SOURCE& m_oSource;
    int m_nPushed = 0;
};

template <typename ENUM>
void RunClearingCopy()
{
    ENUM oSource;
    for (int n = 0; n < 3; ++n)
    {
        oSource.PushBack(make_object_ptr<cItem>());
    }
    cClearingTarget<ENUM> oTarget(oSource);
    EXPECT_TRUE(oSource.GetObjects(oTarget).IsOk());
    // Under ASan: no access to removed items. Each item is offered once at most.
    EXPECT_GE(oTarget.m_nPushed, 1);
    EXPECT_LE(oTarget.m_nPushed, 3);
}
} // namespace

TEST(ObjectEnumReentry, SourceClearedWhileCopyingList)
{
    RunClearingCopy<object_enum<IObject, IObject, std::list>>();
}

TEST(ObjectEnumReentry, SourceClearedWhileCopyingVector)
{
    RunClearingCopy<object_enum<IObject, IObject, std::vector>>();
}
