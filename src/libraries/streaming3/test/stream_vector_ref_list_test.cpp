/*
 * Checks that a list of plain pointers keeps insertion order, allows duplicates and gives up one
 * entry for each removal. A small subclass exposes the stored pointers, and stub reader ends
 * supply distinct addresses to store.
 */
#include <vexostreaming3/stream_vector_ref_list.h>

#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// Does no streaming: the list needs only objects of a suitable type.
class cEnd : public vexo::dava::catwo::object<ISampleInStream>
{
public:
    ISampleStreamAccess::tMode GetMode() const override { return ISampleStreamAccess::PushRead; }
    tResult SetStreamError(const tResult&) override { return ERR_NOERROR; }
    tResult Read(IStreamItem&, tTimeStamp) const override { return ERR_EMPTY; }
};

class cList : public stream_vector_ref_list<cEnd, ISampleInStream>
{
public:
    // Returns a copy, so a later removal cannot change a result already taken.
    std::vector<cEnd*> Entries() const { return m_oEntries; }
};

TEST(StreamVectorRefList, AddsInOrderAndRemovesFirstMatchOnly)
{
    object_ptr<cEnd> pA = make_object_ptr<cEnd>();
    object_ptr<cEnd> pB = make_object_ptr<cEnd>();
    object_ptr<cEnd> pStranger = make_object_ptr<cEnd>();
    cList oList;
    oList.AddRef(pA.Get());
    oList.AddRef(pB.Get());
    oList.AddRef(pA.Get());
    EXPECT_EQ(oList.Entries(), (std::vector<cEnd*>{pA.Get(), pB.Get(), pA.Get()}));

    oList.RemoveRef(pStranger.Get());
    // Neither an unknown pointer nor null is an error; the list stays as it was.
    oList.RemoveRef(nullptr);
    EXPECT_EQ(oList.Entries(), (std::vector<cEnd*>{pA.Get(), pB.Get(), pA.Get()}));

    oList.RemoveRef(pA.Get());
    EXPECT_EQ(oList.Entries(), (std::vector<cEnd*>{pB.Get(), pA.Get()}));
    // A was added twice, so it takes a second removal to be gone.
    oList.RemoveRef(pA.Get());
    EXPECT_EQ(oList.Entries(), (std::vector<cEnd*>{pB.Get()}));
}

} // namespace
