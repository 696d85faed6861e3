// Objects that hand out strong pointers to themselves.
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::enable_object_ptr_from_this;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// The third base carries the optional counter through which the tests see an object end. The class
// itself only records what the self pointer looks like during construction.
class cSelfAware : public vexo::dava::catwo::object<IAlpha>,
                   public enable_object_ptr_from_this<cSelfAware>,
                   public cLifeTracked
{
public:
    // The flag is computed in the initializer list, before any object_ptr can refer to the new
    // object, so object_ptr_from_this() has nothing to share yet and must come back empty. Storing
    // the answer lets a test check it afterwards.
    explicit cSelfAware(std::atomic<tInt32>* i_pEnds = nullptr)
        : cLifeTracked(i_pEnds), m_bEmptyWhileConstructed(!object_ptr_from_this())
    {
    }

    // The flag is evaluated again rather than copied from i_oOther. It would turn false if copying
    // the enable_object_ptr_from_this base carried over the original's self reference.
    cSelfAware(const cSelfAware& i_oOther)
        : vexo::dava::catwo::object<IAlpha>(),
          enable_object_ptr_from_this<cSelfAware>(i_oOther),
          cLifeTracked(i_oOther),
          m_bEmptyWhileConstructed(!object_ptr_from_this())
    {
    }

    tInt32 GetAlpha() const override
    {
        return 0;
    }

    const tBool m_bEmptyWhileConstructed;
};

class EnableObjectPtrFromThisTest : public cLiveObjectsTest
{
};

TEST_F(EnableObjectPtrFromThisTest, HandsOutPointersThatShareTheCounter)
{
    std::atomic<tInt32> nEnds(0);
    object_ptr<cSelfAware> pObject = make_object_ptr<cSelfAware>(&nEnds);
    ASSERT_TRUE(pObject);
    EXPECT_TRUE(pObject->m_bEmptyWhileConstructed);

    object_ptr<cSelfAware> pSelf = pObject->object_ptr_from_this();
    EXPECT_EQ(pSelf.Get(), pObject.Get());
    EXPECT_EQ(pSelf.GetObjPtrRef(), pObject.GetObjPtrRef());

    const cSelfAware& oConst = *pObject;
    const object_ptr<const cSelfAware> pConstSelf = oConst.object_ptr_from_this();
    EXPECT_EQ(pConstSelf.Get(), pObject.Get());

    // pSelf and pConstSelf still hold the object, so dropping the first pointer must not end it
    // and the counter stays at 0.
    pObject.Reset();
    EXPECT_EQ(nEnds, 0);
    EXPECT_EQ(pSelf->GetAlpha(), 0);
}

TEST_F(EnableObjectPtrFromThisTest, SelfReferenceDoesNotKeepTheObject)
{
    std::atomic<tInt32> nEnds(0);
    // No pointer is requested from the object here. A self reference that counted as an owner
    // would leave nEnds at 0 after the reset.
    object_ptr<IAlpha> pObject = make_object_ptr<cSelfAware>(&nEnds);
    pObject.Reset();
    EXPECT_EQ(nEnds, 1);
}

TEST_F(EnableObjectPtrFromThisTest, CopyOfAnObjectRefersToItself)
{
    const object_ptr<cSelfAware> pOriginal = make_object_ptr<cSelfAware>();
    const object_ptr<cSelfAware> pCopy = make_object_ptr<cSelfAware>(*pOriginal);
    ASSERT_TRUE(pCopy);
    EXPECT_TRUE(pCopy->m_bEmptyWhileConstructed);
    EXPECT_EQ(pCopy->object_ptr_from_this().Get(), pCopy.Get());
    EXPECT_EQ(pOriginal->object_ptr_from_this().Get(), pOriginal.Get());
}

} // namespace
} // namespace pointer_test
