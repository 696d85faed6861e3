/*
 * Connects a pin to one sample stream and tells its registered streamers when streaming begins and
 * ends. cPin holds raw streamer pointers, the stream and the active flag; pin_base puts a wrapper
 * around each public reader or writer and keeps it alive while cPin points to it. Streamers are
 * called with the lock held and may register or unregister from inside those calls. Connecting,
 * disconnecting and registering need an inactive pin, so SetInactive comes before any such change.
 */
#include <vexostreaming3/pin_core.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using dava::ant::iobject_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

// Loops run over this copy because a streamer may change the list from inside its callback, which
// could invalidate the iterators of the real one.
std::vector<flash::ISampleStreamer*> cPin::Snapshot() const
{
    return std::vector<flash::ISampleStreamer*>(m_oSampleStreamer.begin(), m_oSampleStreamer.end());
}

// Compares addresses and calls nothing on the streamer. Loops over a snapshot ask this before each
// call, to pass over a streamer that an earlier callback removed.
tBool cPin::IsRegistered(const flash::ISampleStreamer& oStreamer) const
{
    return std::find(m_oSampleStreamer.begin(), m_oSampleStreamer.end(), &oStreamer) !=
           m_oSampleStreamer.end();
}

// Does nothing more when a derived destructor has already disconnected, because the stream is then
// gone.
cPin::~cPin()
{
    SetInactive();
    Disconnect();
}

tResult cPin::Connect(const iobject_ptr<ant::ISampleStream>& pStream, const ant::IPin& oPin)
{
    if (!pStream.Get())
    {
        return ERR_POINTER;
    }
    if (m_bActivated)
    {
        return ERR_INVALID_STATE;
    }
    // A connected pin is not switched over: the caller must Disconnect first, even to connect the
    // same stream again.
    if (IsConnected())
    {
        std::string strName;
        static_cast<const ant::INamedGraphObject&>(oPin).GetName(base::ant::vexo_string<std::string>(&strName));
        return tResult(ERR_RESOURCE_IN_USE,
                       vexo_util::cString::Format("Pin '%s' will disconnect and reconnect to another stream",
                                                  strName.c_str())
                           .GetPtr(),
                       __LINE__, __FILE__, "Connect");
    }

    // The mutex is recursive because a streamer may call RegisterStreamer or UnregisterStreamer
    // from its callback on this same thread; a plain mutex would deadlock there.
    std::lock_guard<std::recursive_mutex> oLock(m_oLockSampleStreamer);
    // Stored first: a streamer that registers or unregisters a streamer of
    // this pin from its BeginStreaming sees the pin connected, so the
    // newcomer begins and the leaver ends.
    m_pSampleStream.Reset(pStream);
    // A streamer that joins during the loop is missing from this copy, but RegisterStreamer has
    // already begun it, as the stream is set.
    const std::vector<flash::ISampleStreamer*> vecStreamers = Snapshot();
    // A failed connect leaves nothing open: every streamer still registered
    // that began (not the failing one, nor those after it) is ended again.
    auto fnFail = [this, &vecStreamers](std::size_t nFailed, const tResult& oError) {
        // The stream is taken out first, so a streamer that unregisters from its EndStreaming
        // finds no stream and is not ended twice.
        dava::ant::object_ptr<ant::ISampleStream> pDropped;
        pDropped.Swap(m_pSampleStream);
        for (flash::ISampleStreamer* pBegun : Snapshot())
        {
            // With A, B, C in the snapshot and B failing, nFailed is 1, so B and C are skipped and
            // A is ended. A streamer D that joined during the loop is not in the snapshot, has
            // begun, and is ended too.
            if (std::find(vecStreamers.begin() + nFailed, vecStreamers.end(), pBegun) != vecStreamers.end() ||
                !IsRegistered(*pBegun))
            {
                continue;
            }
            try
            {
                pBegun->EndStreaming();
            }
            catch (...)
            {
                // Ending is best effort.
            }
        }
        return oError;
    };
    for (std::size_t nStreamer = 0; nStreamer < vecStreamers.size(); ++nStreamer)
    {
        flash::ISampleStreamer* pStreamer = vecStreamers[nStreamer];
        // An earlier BeginStreaming may have unregistered this one, which must then not begin.
        if (!IsRegistered(*pStreamer))
        {
            continue;
        }
        try
        {
            tResult oResult = pStreamer->BeginStreaming(*pStream.Get());
            if (oResult.IsFailed())
            {
                return fnFail(nStreamer, annotate_result(oResult, __FILE__, __LINE__, "Connect", ""));
            }
        }
        catch (...)
        {
            // An exception from BeginStreaming is rolled back just like a failed result.
            return fnFail(nStreamer, current_exception_to_result(__FILE__, __LINE__, "Connect"));
        }
    }
    return ERR_NOERROR;
}

tResult cPin::Disconnect()
{
    if (m_bActivated)
    {
        return ERR_INVALID_STATE;
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oLockSampleStreamer);
    // Dropped before the streamers are ended: one that unregisters from its
    // EndStreaming is then not ended a second time.
    dava::ant::object_ptr<ant::ISampleStream> pStream;
    pStream.Swap(m_pSampleStream);
    // Without a stream there is nothing to end, so a repeated Disconnect returns ERR_NOERROR and
    // calls no streamer.
    if (pStream)
    {
        for (flash::ISampleStreamer* pStreamer : Snapshot())
        {
            if (!IsRegistered(*pStreamer))
            {
                continue;
            }
            try
            {
                pStreamer->EndStreaming();
            }
            catch (...)
            {
                // Every streamer is ended, whatever the others do.
            }
        }
    }
    return ERR_NOERROR;
}

tBool cPin::IsConnected() const
{
    return m_pSampleStream.Get() != nullptr;
}

tResult cPin::GetSampleStream(iobject_ptr<ant::ISampleStream>& pStream) const
{
    if (!IsConnected())
    {
        return ERR_INVALID_STATE;
    }
    pStream.Reset(m_pSampleStream);
    return ERR_NOERROR;
}

// The first streamer in registration order that answers wins: if the first fails and the second
// succeeds, pType comes from the second. With no streamer, or none that succeeds, the result is
// ERR_NOT_INITIALIZED.
tResult cPin::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLockSampleStreamer);
    for (const flash::ISampleStreamer* pStreamer : Snapshot())
    {
        if (!IsRegistered(*pStreamer))
        {
            continue;
        }
        try
        {
            if (pStreamer->GetType(pType).IsOk())
            {
                return ERR_NOERROR;
            }
        }
        catch (...)
        {
            // An earlier streamer's failure does not end the search.
        }
    }
    return ERR_NOT_INITIALIZED;
}

tResult cPin::SetActive()
{
    // While this is set, Connect, Disconnect and RegisterStreamer refuse to work;
    // UnregisterStreamer does not look at it. No streamer is told about the change.
    m_bActivated = true;
    return ERR_NOERROR;
}

tResult cPin::SetInactive()
{
    m_bActivated = false;
    return ERR_NOERROR;
}

tResult cPin::RegisterStreamer(flash::ISampleStreamer& oStreamer)
{
    if (m_bActivated)
    {
        return ERR_INVALID_STATE;
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oLockSampleStreamer);
    // Registering the same address again succeeds without a second BeginStreaming.
    if (IsRegistered(oStreamer))
    {
        return ERR_NOERROR;
    }
    try
    {
        // On a connected pin the newcomer begins before it joins the list, so one that fails to
        // begin is not registered. Without a stream it just joins and begins with the next
        // Connect.
        if (m_pSampleStream)
        {
            tResult oResult = oStreamer.BeginStreaming(*m_pSampleStream.Get());
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "RegisterStreamer", "");
            }
        }
        m_oSampleStreamer.push_back(&oStreamer);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "RegisterStreamer");
    }
    return ERR_NOERROR;
}

tResult cPin::UnregisterStreamer(flash::ISampleStreamer& oStreamer)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLockSampleStreamer);
    auto itStreamer = std::find(m_oSampleStreamer.begin(), m_oSampleStreamer.end(), &oStreamer);
    if (itStreamer == m_oSampleStreamer.end())
    {
        return ERR_NOT_FOUND;
    }
    // Removed before it is ended: a streamer that unregisters itself from
    // its EndStreaming would otherwise be ended again and again.
    m_oSampleStreamer.erase(itStreamer);
    if (m_pSampleStream)
    {
        try
        {
            oStreamer.EndStreaming();
        }
        catch (...)
        {
            // Ending is best effort; the streamer goes regardless.
        }
    }
    return ERR_NOERROR;
}

} // namespace private_implementations

namespace ant
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

pin_base::~pin_base()
{
    // The core's own destructor would run after the adapters are gone.
    SetInactive();
    Disconnect();
}

// The wrapper adapts the public interface to the streamer type of cPin. cPin stores just its
// address, so m_oWrappers has to own it for as long as it is registered.
template <typename T>
tResult pin_base::RegisterWrapped(T& oStreamer)
{
    try
    {
        std::shared_ptr<cStreamerWrapper> pWrapper =
            std::make_shared<streamer_wrapper_implementation<T>>(oStreamer);
        tResult oResult = RegisterStreamer(*pWrapper);
        // On failure the wrapper is not stored and dies with this call.
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Register", "");
        }
        m_oWrappers.push_back(pWrapper);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Register");
    }
    return ERR_NOERROR;
}

tResult pin_base::Register(ISampleReader& oStreamer)
{
    return RegisterWrapped(oStreamer);
}

tResult pin_base::Register(ISampleWriter& oStreamer)
{
    return RegisterWrapped(oStreamer);
}

tResult pin_base::Unregister(ant::ISampleStreamer& oStreamer)
{
    // Callers know their own streamer and not the wrapper, so the entry is found by the interface
    // address the wrapper holds.
    auto itWrapper = std::find_if(m_oWrappers.begin(), m_oWrappers.end(),
                                  [&oStreamer](const std::shared_ptr<cStreamerWrapper>& pWrapper)
                                  { return pWrapper->GetInterface() == &oStreamer; });
    if (itWrapper == m_oWrappers.end())
    {
        return ERR_NOT_FOUND;
    }
    // Kept alive here: the streamer's EndStreaming may unregister again.
    std::shared_ptr<cStreamerWrapper> pWrapper = *itWrapper;
    try
    {
        // cPin erases the wrapper before ending it. A nested Unregister for the same streamer
        // therefore gets ERR_NOT_FOUND here and returns early, leaving the removal below to the
        // outer call.
        tResult oResult = UnregisterStreamer(*pWrapper);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Unregister", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Unregister");
    }
    // Removing by value needs no iterator from before the callback, and an entry that is already
    // gone is no error.
    m_oWrappers.remove(pWrapper);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
