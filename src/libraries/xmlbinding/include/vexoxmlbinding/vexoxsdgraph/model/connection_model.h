// The model of a connection, with its two connector paths as the single
// children "source_connector_path" and "destination_connector_path".
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IConnectionModel : public virtual IModel, public ant::cPropertyStatics<IConnectionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual tInt32 GetPriority() const = 0;
    virtual tVoid SetPriority(tInt32 i32Priority) = 0;
    /// The element's "deactivated"; false when it has none.
    virtual tBool GetDeactivated() const = 0;
    /// The element's "sync"; false when it has none.
    virtual tBool GetSync() const = 0;
    /// The single child "source_connector_path".
    virtual std::shared_ptr<IConnectorPathModel> GetSourceConnectorPath() const = 0;
    /// The single child "destination_connector_path".
    virtual std::shared_ptr<IConnectorPathModel> GetDestinationConnectorPath() const = 0;

    /// "Name".
    static const ant::cIndexedProperties<IConnectionModel>& GetPropertyTable();
    /// "connection".
    static std::string GetMetaTypeStatic();

protected:
    ~IConnectionModel() = default;
};

/// Object name: its name, or "Unnamed_Connection" when that is empty or no
/// element is bound.
/// Bound to another element it rebinds its own children to that element's
/// members (mending its optional containers first); unbound, its lists are
/// empty and its single children unbound.
class cConnectionModel final : public ant::cBoundElementModel<IConnectionModel, vexo::xsd::graph::Connection>
{
public:
    cConnectionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cConnectionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tInt32 GetPriority() const override;
    tVoid SetPriority(tInt32 i32Priority) override;
    tBool GetDeactivated() const override;
    tBool GetSync() const override;
    std::shared_ptr<IConnectorPathModel> GetSourceConnectorPath() const override;
    std::shared_ptr<IConnectorPathModel> GetDestinationConnectorPath() const override;

private:
    tVoid Rebound(vexo::xsd::graph::Connection* pOld, vexo::xsd::graph::Connection* pNew) override;

    class cConnectionModelPrivate;
    vexo_util::d_ptr<cConnectionModel, cConnectionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H
