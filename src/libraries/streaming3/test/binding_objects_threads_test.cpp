// A weak binding server whose object is released on another thread while
// it binds: the bind either hands the proxy a living object, which the
// proxy then keeps alive, or fails with ERR_INVALID_STATE; the object is
// released exactly once, never while the proxy holds it.
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/weak_binding_server.h>

#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

class cServed : public vexo::dava::catwo::object<>
{
public:
    explicit cServed(std::atomic<int>& nDestroyed) : m_nDestroyed(nDestroyed) {}
    ~cServed() override { ++m_nDestroyed; }

private:
    std::atomic<int>& m_nDestroyed;
};

TEST(BindingObjectsThreadsTest, AWeakServersObjectReleasedDuringBindIsBoundAliveOrRefused)
{
    constexpr int s_nRounds = 1000;
    const object_ptr<const vexo::streaming::ant::IBindingType> pType =
        make_object_ptr<vexo::streaming::ant::cBindingType>("service.test.vexo.iid", "");
    int nBound = 0;
    int nRefused = 0;
    for (int nRound = 0; nRound < s_nRounds; ++nRound)
    {
        std::atomic<int> nDestroyed{0};
        object_ptr<IObject> pServed = make_object_ptr<cServed>(nDestroyed);
        auto pWeak = make_object_ptr<vexo::streaming::elasto::cWeakBindingServer>("weak", pType,
                                                                                pServed);
        const object_ptr<vexo::streaming::ant::IBindingProxy> pProxy =
            make_object_ptr<vexo::streaming::ant::cDefaultBindingProxy>("proxy");
        std::atomic<bool> bGo{false};
        std::thread oReleaser(
            [&]
            {
                while (!bGo.load())
                {
                }
                pServed.Reset();
            });
        bGo.store(true);
        const tResult oBound = pWeak->Bind(pProxy);
        oReleaser.join();

        object_ptr<IObject> pHeld;
        if (oBound.IsOk())
        {
            ++nBound;
            // The proxy keeps the object alive until the server unbinds.
            EXPECT_EQ(nDestroyed.load(), 0);
            ASSERT_EQ(code(pProxy->GetServerObject(pHeld)), 0);
            pHeld.Reset();
            ASSERT_EQ(code(pWeak->Unbind()), 0);
        }
        else
        {
            ++nRefused;
            ASSERT_EQ(code(oBound), code(ERR_INVALID_STATE));
            EXPECT_EQ(code(pProxy->GetServerObject(pHeld)), code(ERR_INVALID_STATE));
        }
        EXPECT_EQ(nDestroyed.load(), 1);
    }
    EXPECT_EQ(nBound + nRefused, s_nRounds);
}

} // namespace
