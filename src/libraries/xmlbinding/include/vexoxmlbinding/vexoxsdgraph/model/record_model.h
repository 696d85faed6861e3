// cRecordModel: what the models over the graph file's in-memory records
// share (the traces, the trace list, the dock): made without a record, the
// model makes one for itself and owns it; made over a record, it views one
// that someone else owns. SetData rebinds to another record without owning
// it; the record made at construction stays owned by the model.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace graph_detail
{

/// Made before the bound model, so the record exists when it is bound.
template <typename TRecord>
struct tRecordHolder
{
    explicit tRecordHolder(bool bOwn) : m_pRecord(bOwn ? std::make_shared<TRecord>() : nullptr) {}

    std::shared_ptr<TRecord> m_pRecord;
};

} // namespace graph_detail

namespace ant
{

template <typename TInterface, typename TRecord>
class cRecordModel : private graph_detail::tRecordHolder<TRecord>,
                     public cBoundElementModel<TInterface, TRecord>
{
protected:
    /// Views @p pRecord, a TRecord that someone else owns.
    cRecordModel(tVoid* pRecord, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                 const tChar* strSource)
        : graph_detail::tRecordHolder<TRecord>(false), cBoundElementModel<TInterface, TRecord>(
                                                           pRecord, pParent, pRepository, strKind,
                                                           strSource)
    {
    }

    /// Makes, owns and binds a record of its own.
    cRecordModel(IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository,
                 const tChar* strKind, const tChar* strSource)
        : graph_detail::tRecordHolder<TRecord>(true), cBoundElementModel<TInterface, TRecord>(
                                                          this->m_pRecord.get(), pParent,
                                                          pRepository, strKind, strSource)
    {
    }

    ~cRecordModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_MODEL_H
