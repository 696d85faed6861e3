// tRecordHolder: the in-memory record that a model over one of the graph
// file's plain records (a trace, the trace list, the dock) makes for
// itself and owns. Models derive from it before their bound base, so the
// record exists when the base binds it.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_HOLDER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_HOLDER_H

#include <memory>

namespace vexo
{
namespace model
{
namespace graph_detail
{

template <typename TRecord>
struct tRecordHolder
{
    /// @param bOwn false for a model that views a record someone else owns
    explicit tRecordHolder(bool bOwn = true)
        : m_pRecord(bOwn ? std::make_shared<TRecord>() : nullptr)
    {
    }

    std::shared_ptr<TRecord> m_pRecord;
};

} // namespace graph_detail
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RECORD_HOLDER_H
