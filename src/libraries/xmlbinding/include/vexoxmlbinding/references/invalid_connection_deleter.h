// cInvalidConnectionDeleter removes the connections whose ends were not
// resolved: a missing component, a missing connector of a filter, streaming
// service or dock whose path names one, or a subgraph whose graph lacks the
// named inner port. Only the connection judged goes; another connection of
// the same name stays until it is judged itself.
#ifndef VEXOXMLBINDING_REFERENCES_INVALID_CONNECTION_DELETER_H
#define VEXOXMLBINDING_REFERENCES_INVALID_CONNECTION_DELETER_H

#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cInvalidConnectionDeleter final : public virtual IInvalidObjectDeleter
{
public:
    /// True for a connection.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// False after removing an invalid connection from its list; true for a
    /// valid one, for any other model and when the connection is in no list.
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

    /// Takes exactly @p pConnection out of the list that holds it.
    /// @return whether it went
    tBool remove_connection(const std::shared_ptr<IConnectionModel>& pConnection);
    /// Whether the subgraph's linked graph holds an element named @p strName.
    tBool has_connector(ISubgraphModel& oSubgraph, const std::string& strName);

private:
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_INVALID_CONNECTION_DELETER_H
