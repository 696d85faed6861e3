/*
 * Routes one port to another by attaching the target to the source once both ends are set, and
 * detaching it when either end changes. ResetFrom and ResetTo store the ends and call Route, which
 * attaches them and records the outcome in m_bRouted. Attaching and detaching share one guarded
 * call that ignores incomplete pairs and turns exceptions into results.
 */
#include <vexostreaming3/port_router.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

using dava::ant::iobject_ptr;

namespace
{

// One text for both kinds of router.
constexpr const tChar* s_strFromInUse = "This port is already connected to a sample stream / binding proxy.";

} // namespace

// Detaches while both ends are still held; after the resets there would be nothing left to call.
template <typename FROM, typename TO>
port_router<FROM, TO>::~port_router()
{
    DisconnectRouting(m_pFrom, m_pTo);
    m_pTo.Reset();
    m_pFrom.Reset();
}

// A set source must be cleared before it is replaced: with A set, B gives ERR_DEVICE_IN_USE, while
// null followed by B works.
template <typename FROM, typename TO>
tResult port_router<FROM, TO>::ResetFrom(const iobject_ptr<FROM>& pFrom)
{
    if (pFrom.Get() == m_pFrom.Get())
    {
        // Setting a pair whose attach failed once more tries it again.
        return m_pFrom && m_pTo && !m_bRouted ? Route("ResetFrom") : tResult(ERR_NOERROR);
    }
    if (m_pFrom)
    {
        if (pFrom.Get() != nullptr)
        {
            return tResult(ERR_DEVICE_IN_USE, s_strFromInUse, __LINE__, __FILE__, "ResetFrom");
        }
        // Also after a failed attach: its result is dropped either way.
        DisconnectRouting(m_pFrom, m_pTo);
        m_bRouted = false;
    }
    m_pFrom = pFrom;
    // The new source is kept even if the attach fails, which is what lets the same call try again.
    return m_pFrom && m_pTo ? Route("ResetFrom") : tResult(ERR_NOERROR);
}

// Unlike the source, the target may be replaced directly: the old pair is detached and the new one
// attached in one call.
template <typename FROM, typename TO>
tResult port_router<FROM, TO>::ResetTo(const iobject_ptr<TO>& pTo)
{
    if (pTo.Get() == m_pTo.Get())
    {
        return m_pFrom && m_pTo && !m_bRouted ? Route("ResetTo") : tResult(ERR_NOERROR);
    }
    // Uses the old target, so it must run before m_pTo is overwritten. With either end missing it
    // does nothing.
    DisconnectRouting(m_pFrom, m_pTo);
    m_bRouted = false;
    m_pTo = pTo;
    return m_pFrom && m_pTo ? Route("ResetTo") : tResult(ERR_NOERROR);
}

template <typename FROM, typename TO>
tResult port_router<FROM, TO>::ConnectRouting(const iobject_ptr<FROM>& pFrom,
                                              const iobject_ptr<TO>& pTo)
{
    return Call(&FROM::AttachRouting, pFrom, pTo, "ConnectRouting");
}

template <typename FROM, typename TO>
tResult port_router<FROM, TO>::DisconnectRouting(const iobject_ptr<FROM>& pFrom,
                                                 const iobject_ptr<TO>& pTo)
{
    return Call(&FROM::DetachRouting, pFrom, pTo, "DisconnectRouting");
}

// fnRouting selects AttachRouting or DetachRouting of the source. A missing end counts as success,
// so callers need no null checks of their own.
template <typename FROM, typename TO>
tResult port_router<FROM, TO>::Call(tResult (FROM::*fnRouting)(const iobject_ptr<TO>&),
                                    const iobject_ptr<FROM>& pFrom, const iobject_ptr<TO>& pTo,
                                    const tChar* strFunction)
{
    if (pFrom.Get() == nullptr || pTo.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    try
    {
        return (pFrom.Get()->*fnRouting)(pTo);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, strFunction);
    }
}

template <typename FROM, typename TO>
tResult port_router<FROM, TO>::Route(const tChar* strFunction)
{
    const tResult nResult = ConnectRouting(m_pFrom, m_pTo);
    // Cleared on failure, so that setting the same port again leads back here.
    m_bRouted = nResult.IsOk();
    if (nResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, strFunction, "");
    }
    return ERR_NOERROR;
}

// The member bodies are in a source file, so other sources can link just the types instantiated
// here; a further port type needs its own line.
template class port_router<ISampleStream, ISampleStream>;
template class port_router<IBindingProxy, IBindingProxy>;

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
