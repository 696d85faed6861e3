// The model of a streaming port of a filter graph; its object name is its name only.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamingPortModel : public virtual IModel, public ant::cPropertyStatics<IStreamingPortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetPortname() const = 0;
    virtual tVoid SetPortname(const std::string& strPortname) = 0;

    /// "Name", "Portname".
    static const ant::cIndexedProperties<IStreamingPortModel>& GetPropertyTable();
    /// "streaming_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingPortModel() = default;
};

/// Object name: its name, or "Unnamed_StreamingPort" when that is empty or no
/// element is bound.
class cStreamingPortModel final
    : public ant::cNamedElementModel<IStreamingPortModel, vexo::xsd::graph::Streaming_port>
{
public:
    cStreamingPortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetPortname() const override;
    tVoid SetPortname(const std::string& strPortname) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H
