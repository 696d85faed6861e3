// The graph object that produces substreams on demand: a reader downstream
// asks an output made with CreateRequestableOutputPin for one substream,
// and the object is told to start (EnableSubStream) or stop
// (DisableSubStream) producing it:
//
//     m_pOut = CreateRequestableOutputPin<cWriterWithRequestProxy>("out", oSubStreams);
//     tResult EnableSubStream(ISampleWriter* pWriter, tUInt32 nId, const IProperties*) override;
//
// The calls come on the thread that makes or drops the request. They wait
// for a default processing step running meanwhile, then run outside the
// processing lock; an override guards its own state.
#ifndef VEXOFILTERSDK_SUBSTREAM_GRAPH_OBJECT_H
#define VEXOFILTERSDK_SUBSTREAM_GRAPH_OBJECT_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/stream_type_helper.h>

#include <vexobase/properties_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>
#include <vector>

namespace vexo
{
namespace filter
{
namespace hollow
{

class cGraphObject : public flash::cGraphObject
{
public:
    typedef flash::cStreamTypeHelper cStreamTypeHelper;

    cGraphObject();
    /// The requestable writers call back no more once this part is gone.
    ~cGraphObject() override;

    /// ERR_NOT_IMPL "The 'EnableSubStream' method is not implemented".
    virtual tResult EnableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId,
                                    const base::ant::IProperties* pRequestProperties);
    /// Does nothing.
    virtual tVoid DisableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId);

    /// EnableSubStream once a running default processing step has ended; its
    /// result is dropped, the requester is not told.
    tVoid LockedCallEnableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId,
                                    const base::ant::IProperties* pRequestProperties);
    tVoid LockedCallDisableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId);

    /// "#__help_link"; throws.
    tVoid SetHelpLink(const tChar* strUrl);
    using flash::cGraphObject::SetDescription;
    /// The description of one item (pin, runner, property); throws.
    tVoid SetDescription(const tChar* strItem, const tChar* strText);

    /// An output over a writer class with SetCallbacks(enable, disable),
    /// whose broker's requests reach EnableSubStream and DisableSubStream.
    template <typename T>
    T* CreateRequestableOutputPin(const tChar* strName, const cStreamTypeHelper& oType)
    {
        std::shared_ptr<T> pWriter = CreateWriter<T>(strName, oType);
        CreateOutputPin(std::shared_ptr<ISampleWriter>(pWriter));
        T* const pPlain = pWriter.get();
        pPlain->SetCallbacks(
            [this, pPlain](tUInt32 nSubStreamId, const base::ant::IProperties* pProperties)
            { LockedCallEnableSubStream(pPlain, nSubStreamId, pProperties); },
            [this, pPlain](tUInt32 nSubStreamId)
            { LockedCallDisableSubStream(pPlain, nSubStreamId); });
        // The writer lives in the base part, longer than this one.
        m_vecCallbackReleases.push_back([pPlain]() { pPlain->SetCallbacks({}, {}); });
        return pPlain;
    }

private:
    std::vector<std::function<tVoid()>> m_vecCallbackReleases;
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SUBSTREAM_GRAPH_OBJECT_H
