// The registry of connection rules: one stateless mediator for each
// supported ordered pair of kinds of graph objects, 34 in a fixed order.
// Every request goes to the first mediator that accepts the pair, so the
// specific pairs (ports) come before the general ones they also fit:
//
//     cConnectionMediators::IsSupported(pStream, "", pFilter, "video");
//     cConnectionMediators::GetCategory(...);   // throws when unsupported
//     cConnectionMediators::Connect(pStream, "", pFilter, "video", bSync);
//
// Built once, on first use (guarded, so concurrent first uses build one
// instance), and read-only until process exit.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATORS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATORS_H

#include <vexostreaming3/connection_mediator_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cConnectionMediators
{
public:
    typedef dava::ant::iobject_ptr<ant::INamedGraphObject> tGraphObjectPtr;

    /// ERR_NOT_SUPPORTED "The source can only be connected with objects of
    /// the following types:\n" and the labels of what the source accepts,
    /// one "  - <label>" per line, when no mediator takes the pair.
    static tResult IsSupported(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                               const tGraphObjectPtr& pDest, const tChar* strDestName);
    /// An IFilterGraphConnection::eCategory value. Throws a failed tResult:
    /// ERR_NOT_SUPPORTED "The connection between %s and %s is not
    /// supported." or what the mediator throws.
    static tUInt32 GetCategory(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                               const tGraphObjectPtr& pDest, const tChar* strDestName);
    /// ERR_NOT_SUPPORTED "cannot connect %s with %s" when unsupported.
    static tResult Connect(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                           const tGraphObjectPtr& pDest, const tChar* strDestName,
                           tBool bConnectRunner);
    /// ERR_NOT_SUPPORTED "cannot disconnect %s with %s" when unsupported.
    static tResult Disconnect(const tGraphObjectPtr& pSource, const tChar* strSourceName,
                              const tGraphObjectPtr& pDest, const tChar* strDestName,
                              tBool bConnectRunner);

    ~cConnectionMediators();
    cConnectionMediators(const cConnectionMediators&) = delete;
    cConnectionMediators& operator=(const cConnectionMediators&) = delete;

private:
    // Tests ask which mediator serves a pair and which instance is in use.
    friend struct cConnectionMediatorsInspection;

    cConnectionMediators();

    static const cConnectionMediators& GetConnectionMediators();
    /// The first mediator whose Supports holds for both; null for none.
    const IConnectionMediator* FindConnectionMediator(const tGraphObjectPtr& pSource,
                                                      const tGraphObjectPtr& pDest) const;

    typedef tResult (IConnectionMediator::*tLinkStep)(const tGraphObjectPtr&, const tChar*,
                                                      const tGraphObjectPtr&, const tChar*,
                                                      tBool) const;
    /// @p fnStep of the serving mediator; without one ERR_NOT_SUPPORTED with
    /// @p strRefusal filled with both objects' names.
    static tResult Link(tLinkStep fnStep, const tChar* strRefusal, const tChar* strFunction,
                        const tGraphObjectPtr& pSource, const tChar* strSourceName,
                        const tGraphObjectPtr& pDest, const tChar* strDestName,
                        tBool bConnectRunner);

    std::vector<std::unique_ptr<IConnectionMediator>> m_oConnectionMediators;
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATORS_H
