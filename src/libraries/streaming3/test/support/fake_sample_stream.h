// A stand-in sample stream for tests of what connects to streams (pins,
// readers, writers): a named graph object that records its runs and
// sub-item calls and opens no ends.
//
//     auto pStream = vexo::dava::ant::make_object_ptr<cFakeSampleStream>("s1");
//     pPin->Connect(pStream);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAKE_SAMPLE_STREAM_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAKE_SAMPLE_STREAM_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <vector>

namespace vexo_streaming_test
{

class cFakeSampleStream
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::ISampleStream>
{
public:
    typedef vexo::streaming::ant::ITriggerPipeItem ITriggerPipeItem;
    typedef vexo::streaming::ant::IStreamType IStreamType;

    struct tRun
    {
        tTimeStamp tmTime;
        tActivationType eType;
    };

    cFakeSampleStream() = default;
    explicit cFakeSampleStream(const char* i_strName) { SetName(i_strName); }

    tResult Run(tTimeStamp tmTime, tActivationType eType, const tVoid*, tSize) override
    {
        m_oRuns.push_back({tmTime, eType});
        return ERR_NOERROR;
    }

    tResult RegisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>& pItem,
                            tPriority) override
    {
        if (m_oRegisterResult.IsFailed())
        {
            return m_oRegisterResult;
        }
        m_oSubItems.push_back(pItem.Get());
        return ERR_NOERROR;
    }
    tResult UnregisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>&) override
    {
        return ERR_NOERROR;
    }
    tResult ChangePriority(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>&, tPriority) override
    {
        return ERR_NOERROR;
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const ITriggerPipeItem>&) const override
    {
        return ERR_NOERROR;
    }

    /// The type set with SetType; ERR_NOT_INITIALIZED while there is none.
    tResult GetType(vexo::dava::ant::iobject_ptr<const IStreamType>& pType) const override
    {
        if (!m_pType)
        {
            return ERR_NOT_INITIALIZED;
        }
        return pType.Reset(m_pType);
    }
    tTimeStamp GetTime() const override { return -1; }
    tResult SetStreamError(const tResult& oError) override
    {
        m_oErrors.push_back(oError);
        return ERR_NOERROR;
    }
    tResult AttachRouting(const vexo::dava::ant::iobject_ptr<ISampleStream>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult DetachRouting(const vexo::dava::ant::iobject_ptr<ISampleStream>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult Open(const tChar*, vexo::dava::ant::iobject_ptr<vexo::streaming::ant::ISampleInStream>&,
                 const vexo::dava::ant::iobject_ptr<const IStreamType>&, IPushReadEventSink*&,
                 vexo::streaming::ant::ISampleStreamAccess::tMode, std::size_t) override
    {
        return ERR_NOT_IMPL;
    }
    tResult Open(const tChar*, vexo::dava::ant::iobject_ptr<vexo::streaming::ant::ISampleOutStream>&,
                 vexo::streaming::ant::ISampleStreamAccess::tMode, std::size_t) override
    {
        return ERR_NOT_IMPL;
    }

    tVoid SetType(const vexo::dava::ant::iobject_ptr<const IStreamType>& pType) { m_pType = pType; }

    std::vector<tRun> m_oRuns;
    std::vector<const ITriggerPipeItem*> m_oSubItems;
    std::vector<tResult> m_oErrors;
    /// What RegisterSubItem returns; a failure registers nothing.
    tResult m_oRegisterResult;

private:
    vexo::dava::ant::object_ptr<const IStreamType> m_pType;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAKE_SAMPLE_STREAM_H
