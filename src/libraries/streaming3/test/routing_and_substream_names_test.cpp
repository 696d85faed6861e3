/*
 * Exercises two edge cases of the streaming library: looking up a substream id by a string that is
 * not its plain name, and changing a proxy's routing while a bind call is passing through it. The
 * first test builds a type with one substream and expects the lookup to throw a failed result for
 * the other strings. The second routes proxy A to B and C, lets B detach itself from A in the
 * middle of the bind, and expects C to hold a server object afterwards.
 */
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/rezurede_streamtype.h>
#include "support/result_code.h"
#include "streamtype_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <gtest/gtest.h>

using namespace streamtype_test;
using vexo::dava::ant::IObject;
using vexo::streaming::ant::cBindingType;
using vexo::streaming::ant::cDefaultBindingProxy;
using vexo::streaming::ant::IBindingProxy;
using vexo::streaming::ant::IBindingType;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::stream_meta_type;
using vexo::streaming::hollow::cSubStreamTypes;
using vexo::streaming::hollow::stream_meta_type_substreams;
using vexo_streaming_test::code;

namespace {
class cServer : public vexo::dava::catwo::object<> {};

// A routed proxy that, when a binding reaches it, detaches itself from the
// proxy that forwards to it (as a port that tears its route down would).
class cSelfDetaching : public cDefaultBindingProxy
{
public:
    // Not owned. Null means disarmed, so binds that arrive before the test sets it leave the
    // routing alone.
    IBindingProxy* m_pFrom = nullptr;
    // Owning reference to the object itself, because DetachRouting takes an object_ptr. It forms a
    // cycle, so the object lives until somebody resets this member.
    object_ptr<IBindingProxy> m_pSelf;
    tResult BindServerObject(const vexo::dava::ant::iobject_ptr<IObject>& s,
                             const vexo::dava::ant::iobject_ptr<const IBindingType>& t) override
    {
        tResult r = cDefaultBindingProxy::BindServerObject(s, t);
        // m_pFrom is cleared before the call, so a bind that re-enters this method cannot detach a
        // second time; the local copy keeps the target.
        if (m_pFrom) { IBindingProxy* p = m_pFrom; m_pFrom = nullptr; p->DetachRouting(m_pSelf); }
        return r;
    }
};
}


TEST(SubStreamNames, APathNameIsNotFound)
{
    object_ptr<const IStreamMetaType> pMeta = make_object_ptr<stream_meta_type<stream_meta_type_substreams>>();
    cSubStreamTypes oBuilder(pMeta);
    object_ptr<const IStreamType> pAudio = make_object_ptr<cStreamType>(audio_type());
    oBuilder.SetSubStream("a", 7, pAudio);
    object_ptr<IStreamType> pType = oBuilder.GetStreamType();
    EXPECT_EQ(stream_meta_type_substreams::GetSubStreamId(*pType, "a"), 7u);
    for (const char* strName : {"a/type", "", "a/request", "/a"})
    {
        SCOPED_TRACE(strName);
        bool bThrown = false;
        // A value other than the real id 7, so the failure message shows whether the lookup
        // assigned anything.
        tUInt32 nId = 12345;
        try { nId = stream_meta_type_substreams::GetSubStreamId(*pType, strName); }
        catch (const tResult& o) { bThrown = true; EXPECT_TRUE(o.IsFailed()); }
        EXPECT_TRUE(bThrown) << "id " << nId;
    }
}

TEST(BindingProxyRouting, RoutedProxyDetachingItselfWhileBeingBound)
{
    object_ptr<cDefaultBindingProxy> pA = make_object_ptr<cDefaultBindingProxy>("a");
    object_ptr<cSelfDetaching> pB = make_object_ptr<cSelfDetaching>();
    object_ptr<cDefaultBindingProxy> pC = make_object_ptr<cDefaultBindingProxy>("c");
    pB->m_pSelf = pB;
    ASSERT_EQ(code(pA->AttachRouting(object_ptr<IBindingProxy>(pB))), code(ERR_NOERROR));
    ASSERT_EQ(code(pA->AttachRouting(object_ptr<IBindingProxy>(pC))), code(ERR_NOERROR));
    // Armed after both routes exist, so the detach happens inside the bind below and leaves C as
    // the remaining route.
    pB->m_pFrom = pA.Get();
    object_ptr<IObject> pServer = make_object_ptr<cServer>();
    object_ptr<const IBindingType> pType = make_object_ptr<cBindingType>("abc", "");
    EXPECT_EQ(code(pA->BindServerObject(pServer, pType)), code(ERR_NOERROR));
    object_ptr<IObject> pGot;
    EXPECT_EQ(code(pC->GetServerObject(pGot)), code(ERR_NOERROR));
    // Breaks the reference cycle; without this B would never be released.
    pB->m_pSelf.Reset();
    pA->UnbindServerObject(pServer);
}
