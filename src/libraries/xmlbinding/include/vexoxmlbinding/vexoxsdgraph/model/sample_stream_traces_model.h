// The root model of the sample-stream traces: it holds the list of trace
// models that its user makes with this model as owner and hands over with
// SetTraces. Bound to an in-memory record, never to the graph file; made
// from a name it owns a record of its own.
//
//   auto pRoot = std::make_shared<cSampleStreamTracesModel>(std::string(), nullptr);
//   pRoot->SetTraces(std::make_shared<ant::cModelPropertyList<ISampleStreamTraceModel>>(
//       "traces", pRoot.get()));
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACES_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACES_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/graph_records.h>
#include <vexoxmlbinding/vexoxsdgraph/model/record_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_trace_model.h>

#include <cstddef>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISampleStreamTracesModel : public virtual IModel,
                                 public ant::cPropertyStatics<ISampleStreamTracesModel>
{
public:
    typedef ant::IEventObjectList<ISampleStreamTraceModel> tTraceList;

    /// "SampleStreamTraces".
    virtual std::string GetName() const = 0;
    /// Stores nothing; marks the model dirty.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list handed over with SetTraces; empty before.
    virtual std::shared_ptr<tTraceList> GetTraces() const = 0;

    /// "Name".
    static const ant::cIndexedProperties<ISampleStreamTracesModel>& GetPropertyTable();
    /// "sample_stream_traces".
    static std::string GetMetaTypeStatic();

protected:
    ~ISampleStreamTracesModel() = default;
};

/// Object name: its name, or "Unnamed_SampleStreamTraces" when no record is
/// bound. SetData rebinds to another record without owning it; the record
/// made at construction stays owned by the model.
class cSampleStreamTracesModel final
    : public ant::cRecordModel<ISampleStreamTracesModel, vexo::xsd::graph::Sample_stream_traces>
{
public:
    /// Views @p pElement, a Sample_stream_traces that someone else owns.
    explicit cSampleStreamTracesModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    /// Makes, owns and binds a record of its own; the name is not kept.
    cSampleStreamTracesModel(const std::string& strName, IModel* pParent);
    /// A name given as a literal is a name, never a record to view.
    template <std::size_t N>
    cSampleStreamTracesModel(const tChar (&strName)[N], IModel* pParent)
        : cSampleStreamTracesModel(std::string(strName), pParent)
    {
    }
    ~cSampleStreamTracesModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<tTraceList> GetTraces() const override;
    /// Replaces the held list; does not mark the model dirty.
    tVoid SetTraces(const std::shared_ptr<tTraceList>& pTraces);

private:
    std::shared_ptr<tTraceList> m_pTraces;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACES_MODEL_H
