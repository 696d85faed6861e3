// The two-ended element of a graph port: it holds the object connected on
// one side of the port (from, where data or a service comes from) and the
// object connected on the other side (to, where it goes), and keeps the
// routing between them with one AttachRouting on the from object while both
// are set and one DetachRouting when either changes or the router ends:
//
//     port_router<ISampleStream, ISampleStream> m_oRouter;
//     m_oRouter.ResetFrom(pOuterStream);   // nothing routed yet
//     m_oRouter.ResetTo(pInnerStream);     // pOuterStream->AttachRouting(pInnerStream)
//
// The from side is exclusive (a second object is refused until it is
// cleared), the to side is replaced at any time. Built for ISampleStream and
// for IBindingProxy. No lock: one thread at a time, the one that changes the
// graph.
#ifndef VEXOSTREAMING3_PORT_ROUTER_H
#define VEXOSTREAMING3_PORT_ROUTER_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

template <typename FROM, typename TO>
class port_router
{
public:
    port_router() = default;
    /// Detaches the routing of a stored pair (result dropped), then releases
    /// the to and the from object.
    ~port_router();
    port_router(const port_router&) = delete;
    port_router& operator=(const port_router&) = delete;

    /**
     * Sets the from side; an empty reference clears it (detaching a stored
     * pair). ERR_DEVICE_IN_USE while another object is stored. The object
     * already stored changes nothing, unless the last attach of the pair
     * failed: then the attach is tried again and its result returned.
     * A failed attach is returned annotated; the new object stays stored.
     */
    tResult ResetFrom(const dava::ant::iobject_ptr<FROM>& pFrom);
    /// Sets the to side, never refused: a new object replaces the stored one,
    /// whose routing is detached first. Otherwise as ResetFrom.
    tResult ResetTo(const dava::ant::iobject_ptr<TO>& pTo);

    /// @p pFrom's AttachRouting(@p pTo) when both are set, else nothing. A
    /// thrown failure comes back as a result.
    tResult ConnectRouting(const dava::ant::iobject_ptr<FROM>& pFrom,
                           const dava::ant::iobject_ptr<TO>& pTo);
    /// The same with DetachRouting.
    tResult DisconnectRouting(const dava::ant::iobject_ptr<FROM>& pFrom,
                              const dava::ant::iobject_ptr<TO>& pTo);

    const dava::ant::object_ptr<FROM>& GetFrom() const { return m_pFrom; }
    const dava::ant::object_ptr<TO>& GetTo() const { return m_pTo; }

private:
    /// @p fnRouting of @p pFrom with @p pTo when both are set.
    static tResult Call(tResult (FROM::*fnRouting)(const dava::ant::iobject_ptr<TO>&),
                        const dava::ant::iobject_ptr<FROM>& pFrom,
                        const dava::ant::iobject_ptr<TO>& pTo, const tChar* strFunction);
    /// Both sides are set now: attaches them and records the outcome.
    tResult Route(const tChar* strFunction);

    dava::ant::object_ptr<FROM> m_pFrom;
    dava::ant::object_ptr<TO> m_pTo;
    /// The stored pair is routed: its attach succeeded.
    tBool m_bRouted = false;
};

extern template class port_router<ISampleStream, ISampleStream>;
extern template class port_router<IBindingProxy, IBindingProxy>;

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PORT_ROUTER_H
