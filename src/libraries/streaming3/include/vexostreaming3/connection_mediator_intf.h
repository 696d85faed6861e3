// The rule for connecting one kind of source graph object to one kind of
// destination: a mediator recognises its pair by the interfaces the two
// objects expose, tells the category of a connection and makes and breaks
// it. Mediators are stateless; one instance serves every connection of its
// pair.
//
// Not a component interface (no identifier, no IObject base). The slot
// order is called across deliverables and must never change.
#ifndef VEXOSTREAMING3_CONNECTION_MEDIATOR_INTF_H
#define VEXOSTREAMING3_CONNECTION_MEDIATOR_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class IConnectionMediator
{
public:
    /// Whether @p pSource is of the mediator's source kind.
    virtual tBool Supports(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource) const = 0;
    /// Whether both ends are of the mediator's kinds; the destination is
    /// looked at only when the source is.
    virtual tBool Supports(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                           const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination) const = 0;
    /// The plural label of the destination kind, such as "Input Pins".
    virtual const tChar* GetSupportedDestinationObjects() const = 0;
    /// An IFilterGraphConnection::eCategory value; the names are connector
    /// names.
    virtual tUInt32 GetCategory(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                                const tChar* strSourceName,
                                const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                                const tChar* strDestName) const = 0;
    /// With @p bConnectRunner the destination also becomes a sub-item of
    /// the source's trigger pipe.
    virtual tResult Connect(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                            const tChar* strSourceConnectorName,
                            const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                            const tChar* strDestName,
                            tBool bConnectRunner) const = 0;
    /// @p bConnectRunner must be the value the connection was made with.
    virtual tResult Disconnect(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                               const tChar* strSourceConnectorName,
                               const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                               const tChar* strDestName,
                               tBool bConnectRunner) const = 0;

    // Behind the six operations: whoever owns a mediator destroys it
    // through this interface.
    virtual ~IConnectionMediator() = default;

protected:
    IConnectionMediator() = default;
    IConnectionMediator(const IConnectionMediator&) = default;
    IConnectionMediator& operator=(const IConnectionMediator&) = default;
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_CONNECTION_MEDIATOR_INTF_H
